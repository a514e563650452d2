#include "quran/SearchText.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace SearchText {

namespace {

constexpr char16_t kAlef = 0x0627, kHamza = 0x0621, kWaw = 0x0648, kYa = 0x064A, kAlefMaqsura = 0x0649,
                   kTaaMarbuta = 0x0629, kHa = 0x0647, kTatweel = 0x0640, kDaggerAlef = 0x0670,
                   kHamzaAbove = 0x0654, kHamzaBelow = 0x0655, kSmallWaw = 0x06E5, kSmallYa = 0x06E6,
                   kSmallHighYa = 0x06E7, kSmallHighNoon = 0x06E8, kRoundedZero = 0x06DF, kWasla = 0x0671;

bool isDropped(char16_t u)
{
    return (u >= 0x0610 && u <= 0x061A)     // honorific and small signs above letters
        || u == 0x061C                      // Arabic letter mark
        || u == kTatweel
        || (u >= 0x064B && u <= 0x065F)     // harakat, tanwin, shadda, sukun, madda, hamza signs
        || u == kDaggerAlef                 // ordinary text: the alef it stands for is not written
        || (u >= 0x06D6 && u <= 0x06ED)     // Quranic annotation, pause and small letters
        || (u >= 0x08D3 && u <= 0x08FF)     // extended Quranic marks
        || u == 0xFD3E || u == 0xFD3F       // ornate parentheses around a verse
        || u == 0xFEFF;
}

char16_t folded(char16_t u)
{
    switch (u) {
    case 0x0622: case 0x0623: case 0x0625: case kWasla: case 0x0672: case 0x0673: case 0x0675:
        return kAlef;                       // alef forms -> bare alef
    case kAlefMaqsura: case 0x06CC: case 0x0626:
        return kYa;                         // alef maqsura, Persian ye, hamza on ya -> ya
    case kTaaMarbuta: case 0x06C3:
        return kHa;                         // taa marbuta -> ha
    case 0x0624:
        return kWaw;                        // hamza on waw -> waw
    case 0x06A9:
        return 0x0643;                      // Persian keheh -> kaf
    default:
        return u;
    }
}

// ---- Uthmani script to ordinary spelling -------------------------------------------------------
// Text with vowel or Quranic marks (a verse pasted in the Uthmani script, or vocalised typing) is
// brought to ordinary spelling before folding, so a copied verse finds itself. Undiacritised text
// never passes through here.

bool hasMarks(const QString& s)
{
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u == kWasla || (u >= 0x064B && u <= 0x065F) || u == kDaggerAlef || (u >= 0x06D6 && u <= 0x06ED))
            return true;
    }
    return false;
}

struct Letter {
    char16_t base;
    QString marks;
    bool has(char16_t m) const { return marks.contains(QChar(m)); }
};

bool attaches(QChar c)
{
    const char16_t u = c.unicode();
    return c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_Enclosing
        || u == kSmallWaw || u == kSmallYa;
}

enum Vowel { None, Fatha, Damma, Kasra };

Vowel vowelOf(const Letter& l)
{
    for (const QChar m : l.marks) {
        switch (m.unicode()) {
        case 0x0650: case 0x064D: return Kasra;
        case 0x064F: case 0x064C: return Damma;
        case 0x064E: case 0x064B: return Fatha;
        default: break;
        }
    }
    return None;
}

// The letters before position i are only conjunctions, prepositions or the article, so a hamza at
// i begins the word as far as its seat goes.
bool startsWord(const QList<Letter>& w, int i)
{
    QString before;
    for (int k = 0; k < i; ++k)
        if (w[k].base != kTatweel) before += QChar(folded(w[k].base));
    static const QStringList lead = {
        QString(), QStringLiteral("و"), QStringLiteral("ف"), QStringLiteral("ب"), QStringLiteral("ل"),
        QStringLiteral("ك"), QStringLiteral("ا"), QStringLiteral("ال"), QStringLiteral("وال"),
        QStringLiteral("فال"), QStringLiteral("بال"), QStringLiteral("كال"), QStringLiteral("لل"),
        QStringLiteral("ولل"), QStringLiteral("فلل"), QStringLiteral("وب"), QStringLiteral("فب"),
        QStringLiteral("ول"), QStringLiteral("فل"), QStringLiteral("اف"), QStringLiteral("او")};
    return lead.contains(before);
}

char16_t nextBase(const QList<Letter>& w, int i)
{
    for (int k = i + 1; k < w.size(); ++k) {
        if (w[k].base != kTatweel) return w[k].base;
        if (w[k].has(kDaggerAlef)) return kAlef;
    }
    return 0;
}

bool isAlefLike(char16_t u) { return u == kAlef || u == 0x0622 || u == 0x0623 || u == kWasla; }

// A hamza merges with a following bare alef into آ; before أ it keeps its own alef (أأنتم).
bool mergesWithHamza(char16_t u) { return u == kAlef || u == 0x0622; }

bool isLast(const QList<Letter>& w, int i) { return i + 1 >= w.size() || (i + 2 == w.size() && w[i + 1].base == kTatweel && w[i + 1].marks.isEmpty()); }

// The letter before i is a long vowel or an alef: a hamza after it sits on the line.
bool afterLongVowel(const QList<Letter>& w, int i)
{
    if (i == 0) return false;
    const Letter& p = w[i - 1];
    if (p.has(kDaggerAlef) || isAlefLike(p.base)) return true;
    return (p.base == kWaw || p.base == kYa) && (p.has(0x0652) || p.has(kRoundedZero) || p.marks.isEmpty());
}

bool hasFathatan(const Letter& l) { return l.has(0x064B); }

// Seat of a hamza written on a bare kursi (tatweel): the ordinary rules of the hamza's own vowel
// and the vowel before it; hamza before a long alef merges with it (آ).
QString hamzaSeat(const QList<Letter>& w, int i)
{
    const char16_t next = nextBase(w, i);
    if (startsWord(w, i)) return mergesWithHamza(next) ? QString() : QStringLiteral("ا");
    const Vowel h = vowelOf(w[i]);
    const Letter& prev = w[i - 1];
    const Vowel p = vowelOf(prev);
    if (afterLongVowel(w, i) && prev.base != kYa) return h == Kasra ? QStringLiteral("ي") : QStringLiteral("ء");
    if (h == Kasra || p == Kasra || prev.base == kYa || prev.base == kAlefMaqsura) return QStringLiteral("ي");
    if (h == Damma) return next == kWaw ? QStringLiteral("ي") : QStringLiteral("و");
    if (p == Damma) return QStringLiteral("و");
    return mergesWithHamza(next) && !hasFathatan(w[i]) ? QString() : QStringLiteral("ا");
}

QString ordinaryWord(const QList<Letter>& w)
{
    QString out;
    const int n = int(w.size());
    int i = 0;
    // Vocative يا and ها are written joined to the next word: ordinary spelling parts them.
    const int lead = (n > 2 && (w[0].base == kWaw || w[0].base == 0x0641)) ? 1 : 0;
    if (n > lead + 2 && (w[lead].base == kYa || w[lead].base == kHa) && w[lead + 1].base == kTatweel
        && w[lead + 1].has(kDaggerAlef) && (w[lead].base == kYa || isAlefLike(nextBase(w, lead + 1)))) {
        if (lead) out += QChar(w[0].base);
        out += QChar(w[lead].base);
        out += QStringLiteral("ا ");
        QList<Letter> rest = w.mid(lead + 2);
        if (!rest.isEmpty() && rest[0].base == kTatweel) rest[0].marks.remove(QChar(kDaggerAlef));
        return out + ordinaryWord(rest);
    }
    for (; i < n; ++i) {
        const Letter& l = w[i];
        const char16_t next = nextBase(w, i);
        const bool last = (next == 0);
        if (l.base == kTatweel) {
            if (l.has(kHamzaAbove) || l.has(kHamzaBelow)) {
                const QString seat = hamzaSeat(w, i);
                out += seat;
                // خطأ: no tanwin alef after a hamza on alef
                if (seat == QStringLiteral("ا") && hasFathatan(l) && i + 1 < n && w[i + 1].base == kAlef && isLast(w, i + 1)) ++i;
            }
            if (l.has(kDaggerAlef)) out += QChar(kAlef);
        } else if (l.base == kHamza) {
            const bool before = i + 1 < n && mergesWithHamza(w[i + 1].base);
            const bool finalAlef = before && isLast(w, i + 1);
            if (l.has(kDaggerAlef)) {
                out += QChar(kAlef);                            // ءٰ is آ (سوءٰتهما)
            } else if (finalAlef && hasFathatan(l)) {
                out += QChar(kHamza);                           // tanwin alef after the hamza
            } else if (finalAlef) {
                out += afterLongVowel(w, i) ? QChar(kHamza) : QChar(kAlef); // رءا is رأى
                out += QChar(kYa);
                ++i;
            } else if (before) {
                // ءا is آ
            } else if (startsWord(w, i)) {
                out += QChar(kAlef);
            } else if (last || afterLongVowel(w, i)) {
                out += vowelOf(l) == Kasra && !last ? QChar(kYa) : QChar(kHamza); // إسرائيل, جاءو
            } else {
                const Vowel h = vowelOf(l), p = vowelOf(w[i - 1]);
                if (h == Kasra || p == Kasra) out += QChar(kYa);
                else if (h == Damma) out += QChar(kHamza);
                else if (p == Damma) out += QChar(kWaw);
                else out += QChar(kAlef);
            }
        } else if (l.base == 0x0624 && i + 1 < n && w[i + 1].base == kAlef && w[i + 1].has(kRoundedZero)
                   && i + 2 == n) {
            // Final ؤا: the hamza of a long vowel ending (شركاؤا) sits on the line, else on alef.
            const bool afterLong = i > 0 && (w[i - 1].has(kDaggerAlef) || isAlefLike(w[i - 1].base));
            out += afterLong ? QChar(kHamza) : QChar(kAlef);
            break;
        } else if (l.base == kWaw && last && i > 0 && w[i - 1].base == kHamza) {
            out += QStringLiteral("وا");                        // جاءو: the plural alef
        } else if (l.base == 0x0626 && last && i > 0 && (isAlefLike(w[i - 1].base) || w[i - 1].has(kDaggerAlef))) {
            out += QChar(kHamza);                               // إيتائ: final hamza after alef
        } else if (l.has(kRoundedZero) && l.base == kAlef && !(i > 0 && (w[i - 1].base == kWaw || w[i - 1].base == 0x0645))) {
            // silent alef that ordinary spelling leaves out (لأاذبحنه, سلاسلا, ثمودا)
        } else if (l.has(kRoundedZero) && l.base == kYa) {
            // silent ya (بأييد, أفإين)
        } else {
            out += l.base;
            if (l.has(kDaggerAlef)) {
                if (l.base == kWaw && next == kTaaMarbuta) out[out.size() - 1] = QChar(kAlef); // صلوٰة
                else if (l.base == kAlefMaqsura) { if (!last) out[out.size() - 1] = QChar(kAlef); } // هدىٰهم
                else if (!isAlefLike(l.base)) out += QChar(kAlef);                                   // أٰ is آ
            }
        }
        // small waw and ya after the pronoun ه only lengthen its vowel; elsewhere they are letters
        if (l.base != kHa) {
            if (l.has(kSmallWaw)) out += QChar(kWaw);
            if (l.has(kSmallYa) || l.has(kSmallHighYa)) out += QChar(kYa);
        }
        if (l.has(kSmallHighNoon)) out += QChar(0x0646);
    }
    return out;
}

QString uthmaniToOrdinary(const QString& s)
{
    QString out;
    QList<Letter> word;
    auto flush = [&] {
        if (!word.isEmpty()) out += ordinaryWord(word);
        word.clear();
    };
    for (const QChar c : s) {
        if (c.isSpace()) {
            flush();
            out += QLatin1Char(' ');
        } else if (attaches(c) && !word.isEmpty()) {
            word.last().marks += c;
        } else if (!attaches(c)) {
            word.append({c.unicode(), QString()});
        }
    }
    flush();
    return out;
}

// ---- Word corrections ----------------------------------------------------------------------------

// Words that come out with an alef for the dagger alef, in the form ordinary spelling gives them.
// Keys and values are folded when the table is built.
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
            // the article before a word that starts with lam is written out in ordinary spelling
            {"اليل", "الليل"}, {"الاتي", "اللاتي"}, {"الايي", "اللائي"}, {"الااي", "اللائي"},
            {"الذان", "اللذان"},
            // vocalised ordinary text that writes the dagger alef
            {"اللاه", "الله"}, {"للاه", "لله"}, {"اللاهم", "اللهم"},
            // Uthmani spellings ordinary text writes otherwise
            {"اولوا", "أولو"}, {"يدعوا", "يدعو"}, {"ندعوا", "ندعو"}, {"يتلوا", "يتلو"},
            {"نتلوا", "نتلو"}, {"يرجوا", "يرجو"}, {"فسال", "فاسأل"}, {"وسال", "واسأل"},
            {"فسالوا", "فاسألوا"}, {"وسالوا", "واسألوا"}, {"ساوريكم", "سأريكم"}, {"اقصا", "أقصى"},
            {"استييسوا", "استيأسوا"}, {"استييس", "استيأس"}, {"يييس", "ييأس"}, {"الربواا", "الربا"},
            {"لدا", "لدى"}, {"طغا", "طغى"}, {"تترا", "تترى"}, {"الزني", "الزنا"}, {"ويلتي", "ويلتا"},
            {"صلواتك", "صلاتك"}, {"يحي", "يحيي"}, {"نحي", "نحيي"}, {"تحي", "تحيي"}, {"احي", "أحيي"},
            {"محي", "محيي"},
            // a spelling ordinary text also uses
            {"السموات", "السماوات"}, {"سموات", "سماوات"},
        };
        QHash<QString, QString> t;
        auto plain = [](const char* s) {
            QString out;
            for (const QChar c : QString::fromUtf8(s)) out += QChar(folded(c.unicode()));
            return out;
        };
        for (const auto& p : pairs) t.insert(plain(p[0]), plain(p[1]));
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
    QString n = text.normalized(QString::NormalizationForm_KC);
    if (hasMarks(n)) n = uthmaniToOrdinary(n).normalized(QString::NormalizationForm_KC);
    QString out;
    out.reserve(n.size());
    for (const QChar c : n) {
        const char16_t u = c.unicode();
        if (isDropped(u) || c.category() == QChar::Other_Format) continue;
        out += c.isSpace() ? QChar(u' ') : QChar(folded(u));
    }
    // Hamza before waw is written on the line in the older spelling and on waw in the newer one
    // (رءوف / رؤوف, يقرءون / يقرؤون): both become waw.
    out.replace(QStringLiteral("ءو"), QStringLiteral("وو"));
    // word corrections, blanks left as they are
    QString result;
    result.reserve(out.size());
    int start = 0;
    for (int i = 0; i <= out.size(); ++i) {
        if (i == out.size() || out.at(i) == QLatin1Char(' ')) {
            result += correctedWord(out.mid(start, i - start));
            if (i < out.size()) result += QLatin1Char(' ');
            start = i + 1;
        }
    }
    return result;
}

QString indexForm(const QString& simpleVerse)
{
    return QLatin1Char(' ') + fold(simpleVerse).simplified() + QLatin1Char(' ');
}

QString likePattern(const QString& typed, bool wholeWord)
{
    const QString t = fold(typed).simplified();
    return wholeWord ? QStringLiteral("% ") + t + QStringLiteral(" %") : QLatin1Char('%') + t + QLatin1Char('%');
}

} // namespace SearchText
