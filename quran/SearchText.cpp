#include "quran/SearchText.h"

#include <QHash>
#include <QStringList>

namespace SearchText {

namespace {

bool isDropped(char16_t u)
{
    return (u >= 0x0610 && u <= 0x061A)     // honorific and small signs above letters
        || u == 0x061C                      // Arabic letter mark
        || u == 0x0640                      // tatweel
        || (u >= 0x064B && u <= 0x065F)     // harakat, tanwin, shadda, sukun, madda, hamza signs
        || u == 0x0670                      // dagger alef: ordinary spelling is settled per word
        || (u >= 0x06D6 && u <= 0x06ED)     // Quranic annotation, pause and small letters
        || (u >= 0x08D3 && u <= 0x08FF)     // extended Quranic marks
        || u == 0xFEFF;
}

char16_t folded(char16_t u)
{
    switch (u) {
    case 0x0622: case 0x0623: case 0x0625: case 0x0671: case 0x0672: case 0x0673: case 0x0675:
        return 0x0627;                      // alef forms -> bare alef
    case 0x0649: case 0x06CC: case 0x0626:
        return 0x064A;                      // alef maqsura, Persian ye, hamza on ya -> ya
    case 0x0629: case 0x06C3:
        return 0x0647;                      // taa marbuta -> ha
    case 0x0624:
        return 0x0648;                      // hamza on waw -> waw
    case 0x06A9:
        return 0x0643;                      // Persian keheh -> kaf
    default:
        return u;
    }
}

// Words the simple-spelling column writes with an alef for the dagger alef, in the form ordinary
// spelling gives them. Keys and values are folded when the table is built.
const QHash<QString, QString>& corrections()
{
    static const QHash<QString, QString> table = [] {
        const char* const pairs[][2] = {
            {"ذالك", "ذلك"}, {"ذالكم", "ذلكم"}, {"ذالكما", "ذلكما"}, {"ذالكن", "ذلكن"},
            {"هاذا", "هذا"}, {"هاذه", "هذه"}, {"هاذان", "هذان"}, {"هاذين", "هذين"},
            {"هاكذا", "هكذا"}, {"هاولاء", "هؤلاء"},
            {"اولايك", "أولئك"}, {"اولايكم", "أولئكم"},
            {"لاكن", "لكن"}, {"لاكنا", "لكنا"}, {"لاكنه", "لكنه"}, {"لاكنهم", "لكنهم"},
            {"لاكني", "لكني"}, {"لاكنكم", "لكنكم"},
            {"الرحمان", "الرحمن"},
            {"الاه", "إله"}, {"الاها", "إلها"}, {"الاهك", "إلهك"}, {"الاهكم", "إلهكم"},
            {"الاهه", "إلهه"}, {"الاهين", "إلهين"}, {"الاهنا", "إلهنا"},
            {"داوود", "داود"},
        };
        QHash<QString, QString> t;
        for (const auto& p : pairs) t.insert(fold(QString::fromUtf8(p[0])), fold(QString::fromUtf8(p[1])));
        return t;
    }();
    return table;
}

// Conjunctions, prepositions and the question alef that join the front of a word.
bool isProclitic(QChar c)
{
    static const QString letters = QStringLiteral("اوفبلك");
    return letters.contains(c);
}

QString correctedWord(const QString& word)
{
    const auto& table = corrections();
    for (int p = 0; p <= 3 && p < word.size(); ++p) {
        if (p > 0 && !isProclitic(word.at(p - 1))) break;
        const auto it = table.constFind(word.mid(p));
        if (it != table.constEnd()) return word.left(p) + *it;
    }
    return word;
}

} // namespace

QString fold(const QString& text)
{
    const QString n = text.normalized(QString::NormalizationForm_KC);
    QString out;
    out.reserve(n.size());
    for (const QChar c : n) {
        const char16_t u = c.unicode();
        if (isDropped(u) || c.category() == QChar::Other_Format) continue;
        out += c.isSpace() ? QChar(u' ') : QChar(folded(u));
    }
    return out;
}

QString indexForm(const QString& simpleVerse)
{
    QStringList words = fold(simpleVerse).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& w : words) w = correctedWord(w);
    return QLatin1Char(' ') + words.join(QLatin1Char(' ')) + QLatin1Char(' ');
}

QString likePattern(const QString& typed, bool wholeWord)
{
    const QString t = fold(typed).simplified();
    return wholeWord ? QStringLiteral("% ") + t + QStringLiteral(" %") : QLatin1Char('%') + t + QLatin1Char('%');
}

} // namespace SearchText
