#include "common/ArabicLetters.h"

namespace suite::arabic {

bool isMark(char16_t u)
{
    return (u >= 0x0610 && u <= 0x061A)     // honorific and small signs above letters
        || (u >= 0x064B && u <= 0x065F)     // harakat, tanwin, shadda, sukun, madda, hamza signs
        || u == 0x0670                      // dagger alef: ordinary spelling does not write it
        || (u >= 0x06D6 && u <= 0x06ED)     // Quranic annotation, pause and small letters
        || (u >= 0x08D3 && u <= 0x08FF);    // extended Quranic marks
}

char16_t baseLetter(char16_t u)
{
    switch (u) {
    case 0x0622: case 0x0623: case 0x0625: case 0x0671: case 0x0672: case 0x0673: case 0x0675:
        return 0x0627;
    case 0x0649: case 0x06CC: case 0x0626:
        return 0x064A;
    case 0x0629: case 0x06C3:
        return 0x0647;
    case 0x0624:
        return 0x0648;
    case 0x06A9:
        return 0x0643;
    default:
        return u;
    }
}

} // namespace suite::arabic
