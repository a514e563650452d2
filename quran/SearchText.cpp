#include "quran/SearchText.h"

// Placeholder until the real spelling rules land: marks removed, letters folded roughly.
namespace SearchText {

QString fold(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const ushort u = c.unicode();
        if ((u >= 0x064B && u <= 0x065F) || u == 0x0670 || (u >= 0x06D6 && u <= 0x06ED) || u == 0x0640) continue;
        if (u == 0x0622 || u == 0x0623 || u == 0x0625 || u == 0x0671) { out += QChar(0x0627); continue; }
        if (u == 0x0649) { out += QChar(0x064A); continue; }
        if (u == 0x0629) { out += QChar(0x0647); continue; }
        out += c;
    }
    return out;
}

QString indexForm(const QString& uthmaniVerse)
{
    return QLatin1Char(' ') + fold(uthmaniVerse).simplified() + QLatin1Char(' ');
}

QString likePattern(const QString& typed, bool wholeWord)
{
    const QString t = fold(typed);
    return wholeWord ? QStringLiteral("% ") + t + QStringLiteral(" %") : QLatin1Char('%') + t + QLatin1Char('%');
}

} // namespace SearchText
