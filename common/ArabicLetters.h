#pragma once
// The letter folding every Arabic search of the suite starts from: the marks a reader does not
// count as letters, and the variants of one letter brought to one form. Each search adds its own
// rules on top (the Quran's hamza seats and word corrections, the city list's spelling
// tolerance).
#include <QtGlobal>

namespace suite::arabic {

// Harakat, tanwin, shadda, sukun, madda and hamza signs, the dagger alef, the small signs above
// letters and the Quranic annotation, pause and small-letter marks.
bool isMark(char16_t u);

// The bare letter a variant is read as:
//   أ إ آ ٱ (and the rarer alef forms)  -> ا
//   ى ي ی ئ                             -> ي
//   ة ۃ                                 -> ه
//   ؤ                                   -> و
//   ک                                   -> ك
// Anything else is returned as it is.
char16_t baseLetter(char16_t u);

} // namespace suite::arabic
