#include "quran/SearchText.h"

#include "common/ArabicLetters.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace quran {

namespace SearchText {

namespace {

constexpr char16_t kAlef = 0x0627, kHamza = 0x0621, kWaw = 0x0648, kYa = 0x064A, kAlefMaqsura = 0x0649,
                   kHamzaOnWaw = 0x0624, kHamzaOnYa = 0x0626,
                   kTaaMarbuta = 0x0629, kHa = 0x0647, kTatweel = 0x0640, kDaggerAlef = 0x0670,
                   kHamzaAbove = 0x0654, kHamzaBelow = 0x0655, kSmallWaw = 0x06E5, kSmallYa = 0x06E6,
                   kSmallHighYa = 0x06E7, kSmallHighNoon = 0x06E8, kRoundedZero = 0x06DF, kWasla = 0x0671;

bool isDropped(char16_t u)
{
    return suite::arabic::isMark(u)
        || u == 0x061C                      // Arabic letter mark
        || u == kTatweel
        || u == 0xFD3E || u == 0xFD3F       // ornate parentheses around a verse
        || u == 0xFEFF;
}

char16_t folded(char16_t u) { return suite::arabic::baseLetter(u); }

// ---- Uthmani script to ordinary spelling -------------------------------------------------------
// Text with vowel or Quranic marks (a verse pasted in the Uthmani script, or vocalised typing) is
// brought to ordinary spelling before folding, so a copied verse finds itself. Undiacritised text
// never passes through here.

bool hasMarks(const QString& s)
{
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        // pause and section marks also stand in plain text: they do not make it Uthmani
        if (u == kWasla || (u >= 0x064B && u <= 0x065F) || u == kDaggerAlef || (u >= 0x06DF && u <= 0x06ED && u != 0x06E9))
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

// a fatha with the small meem of iqlab is a tanwin too
bool hasFathatan(const Letter& l) { return l.has(0x064B) || (l.has(0x064E) && l.has(0x06E2)); }

// Seat of a hamza written on a bare kursi (tatweel): the ordinary rules of the hamza's own vowel
// and the vowel before it; hamza before a long alef merges with it (آ). Seats on waw and ya are
// written with their hamza: folding tells them from a plain waw or ya (before و, at a word's end).
QString hamzaSeat(const QList<Letter>& w, int i)
{
    // a dagger alef on the hamza's own kursi is the alef it merges with (ٱلـَٰٔن is الآن)
    const char16_t next = w[i].has(kDaggerAlef) ? char16_t(kAlef) : nextBase(w, i);
    // a letter with sukun before the hamza belongs to the word, not to a prefix (أفـِٔدة)
    const bool sukunBefore = i > 0 && w[i - 1].has(0x0652) && w[i - 1].base != 0x0644;
    // nothing stands before the word's first letter: its hamza sits on alef whatever its vowel
    if (i == 0 || (startsWord(w, i) && !sukunBefore && vowelOf(w[i]) != Kasra))
        return mergesWithHamza(next) ? QString() : QStringLiteral("ا");
    const Vowel h = vowelOf(w[i]);
    const Letter& prev = w[i - 1];
    const Vowel p = vowelOf(prev);
    // خطـْٔا, وطـْٔا: after a sukun, a hamza with tanwin is seated on ya
    if (p == None && !prev.has(kDaggerAlef) && !isAlefLike(prev.base) && prev.base != kWaw && prev.base != kYa
        && prev.has(0x0652) && hasFathatan(w[i]))
        return QStringLiteral("ئ");
    if (afterLongVowel(w, i) && prev.base != kYa) return h == Kasra ? QStringLiteral("ئ") : QStringLiteral("ء");
    if (h == Kasra || p == Kasra || prev.base == kYa || prev.base == kAlefMaqsura) return QStringLiteral("ئ");
    if (h == Damma) return next == kWaw ? QStringLiteral("ئ") : QStringLiteral("ؤ");
    if (p == Damma) return QStringLiteral("ؤ");
    return mergesWithHamza(next) && !hasFathatan(w[i]) ? QString() : QStringLiteral("ا");
}

QString ordinaryWord(const QList<Letter>& w)
{
    QString out;
    const int n = int(w.size());
    int i = 0;
    // Vocative يا and ها are written joined to the next word: ordinary spelling parts them.
    const int lead = (n > 2 && (w[0].base == kWaw || w[0].base == 0x0641)) ? 1 : 0;
    const bool vocative = n > lead + 1 && (w[lead].base == kYa || w[lead].base == kHa);
    // the dagger alef stands on a tatweel after the particle (يـٰقوم) or on the particle itself (يَٰقوم)
    const int onTatweel = vocative && n > lead + 2 && w[lead + 1].base == kTatweel && w[lead + 1].has(kDaggerAlef) ? 1 : 0;
    if (vocative && (onTatweel || w[lead].has(kDaggerAlef))
        && (w[lead].base == kYa || isAlefLike(nextBase(w, lead + onTatweel)))) {
        if (lead) out += QChar(w[0].base);
        out += QChar(w[lead].base);
        out += QStringLiteral("ا ");
        QList<Letter> rest = w.mid(lead + 1 + onTatweel);
        if (!rest.isEmpty() && rest[0].base == kTatweel) rest[0].marks.remove(QChar(kDaggerAlef));
        return out + ordinaryWord(rest);
    }
    for (; i < n; ++i) {
        const Letter& l = w[i];
        const char16_t next = nextBase(w, i);
        const bool last = (next == 0);
        if (l.base == kTatweel && (l.has(kHamzaAbove) || l.has(kHamzaBelow)) && !hasFathatan(l) && i + 1 < n
            && w[i + 1].base == kAlef && w[i + 1].marks.isEmpty() && isLast(w, i + 1)) {
            out += QStringLiteral("اي");                       // ونـٔا is ونأى
            ++i;
        } else if (l.base == kTatweel) {
            if (l.has(kHamzaAbove) || l.has(kHamzaBelow)) {
                const QString seat = hamzaSeat(w, i);
                out += seat;
                // خطأ: no tanwin alef after a hamza on alef
                if (seat == QStringLiteral("ا") && hasFathatan(l) && i + 1 < n && w[i + 1].base == kAlef && isLast(w, i + 1)) ++i;
            }
            if (l.has(kDaggerAlef)) out += QChar(kAlef);
        } else if (l.base == kHamza && l.marks.isEmpty()) {
            out += QChar(kHamza);                               // vocalised plain text: seat already chosen
        } else if (l.base == kHamza) {
            // an alef with the tasheel sign is a seat of its own (ءا۬عجمي is أأعجمي)
            const bool before = i + 1 < n && mergesWithHamza(nextBase(w, i)) && !w[i + 1].has(0x06EC);
            const bool finalAlef = before && isLast(w, i + 1);
            if (l.has(kDaggerAlef)) {
                out += QChar(kAlef);                            // ءٰ is آ (سوءٰتهما)
            } else if (finalAlef && hasFathatan(l)) {
                out += QChar(kHamza);                           // tanwin alef after the hamza
            } else if (finalAlef && i > 0 && w[i - 1].base == kWaw && w[i - 1].has(0x0651)) {
                out += QChar(kAlef);                            // تبوءا, a dual: تبوآ
                ++i;
            } else if (finalAlef) {
                out += afterLongVowel(w, i) ? QChar(kHamza) : QChar(kAlef); // رءا is رأى
                out += QChar(kYa);
                ++i;
            } else if (before) {
                // ءا is آ
            } else if (startsWord(w, i)) {
                out += QChar(kAlef);
            } else if (last || afterLongVowel(w, i)) {
                out += vowelOf(l) == Kasra && !last ? QChar(kHamzaOnYa) : QChar(kHamza); // إسرائيل, جاءو
            } else {
                const Vowel h = vowelOf(l), p = vowelOf(w[i - 1]);
                if (h == Kasra || p == Kasra) out += QChar(kHamzaOnYa);
                else if (h == Damma) out += QChar(kHamza);
                else if (p == Damma) out += QChar(kHamzaOnWaw);
                else out += QChar(kAlef);
            }
        } else if (l.base == kHamzaOnWaw && i + 1 < n && w[i + 1].base == kAlef && w[i + 1].has(kRoundedZero)
                   && i + 2 == n) {
            // Final ؤا: the hamza of a long vowel ending (شركاؤا) sits on the line, after a damma on
            // waw (امرؤا), else on alef.
            const bool afterLong = i > 0 && (w[i - 1].has(kDaggerAlef) || isAlefLike(w[i - 1].base));
            const bool afterDamma = i > 0 && vowelOf(w[i - 1]) == Damma;
            out += afterLong ? QChar(kHamza) : afterDamma ? QChar(kHamzaOnWaw) : QChar(kAlef);
            break;
        } else if (l.base == kWaw && last && i > 0 && w[i - 1].base == kHamza) {
            out += QStringLiteral("وا");                        // جاءو: the plural alef
        } else if (l.base == kHamzaOnYa && last && i > 0 && (isAlefLike(w[i - 1].base) || w[i - 1].has(kDaggerAlef))) {
            out += QChar(kHamza);                               // إيتائ: final hamza after alef
        } else if (l.base == 0x0625 && i > 0 && !startsWord(w, i) && i + 1 < n
                   && (w[i + 1].base == kYa || w[i + 1].base == kAlefMaqsura)
                   && (w[i + 1].has(kRoundedZero) || w[i + 1].has(0x0652))) {
            // إ with a silent ya: ئ inside the word (ملإيه is ملئه), أ at its end (نبإي is نبأ)
            out += (i + 2 < n) ? QChar(kHamzaOnYa) : QChar(kAlef);
            ++i;
        } else if (l.base == 0x0623 && i > 0 && isLast(w, i) && (w[i - 1].has(0x0653) || afterLongVowel(w, i))) {
            out += QChar(kHamza);                               // تبوأ is تبوء
        } else if (l.base == 0x0635 && l.has(0x06DC)) {
            out += QChar(0x0633);                               // ص with a small seen is read س (يبصط)
        } else if (l.has(kRoundedZero) && l.base == kAlef && !(i > 0 && (w[i - 1].base == kWaw || w[i - 1].base == 0x0645))) {
            // silent alef that ordinary spelling leaves out (لأاذبحنه, سلاسلا, ثمودا)
        } else if ((l.base == kYa || l.base == kAlefMaqsura)
                   && (l.has(kRoundedZero) || (l.has(0x0652) && i > 0 && w[i - 1].base == 0x0625))) {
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
    // the dual ٱلَّذَيْنِ is written with one lam, like the plural ٱلَّذِينَ: ordinary spelling writes two
    const bool lladhina = out.endsWith(QStringLiteral("لذين")) && out.size() >= 5 && isAlefLike(out.at(out.size() - 5).unicode());
    for (int k = 0; lladhina && k + 1 < n; ++k) {
        if (w[k].base == 0x0630 && vowelOf(w[k]) == Fatha && w[k + 1].base == kYa) {
            out.insert(out.size() - 3, QChar(0x0644));
            break;
        }
    }
    // A spelling that is also a word of its own is corrected only here, where the vowels tell the
    // two apart: لَدَا (12:25) is لدى written with alef, while لُدًّا (19:97), like لدا typed without
    // marks, is the word لدا.
    static const QStringList alefForYa = {QStringLiteral("لدا")};
    if (n >= 2 && alefForYa.contains(out) && w[n - 1].base == kAlef && w[n - 1].marks.isEmpty()
        && vowelOf(w[n - 2]) == Fatha && !hasFathatan(w[n - 2]))
        out[out.size() - 1] = QChar(kAlefMaqsura);
    return out;
}

// Some Uthmani prints write the sukun as U+06E1 and mark silent letters with U+0652, and write the
// open tanwin with other signs; they are brought to the marks the rules below read.
QString commonMarks(const QString& s)
{
    const bool jazmSukun = s.contains(QChar(0x06E1));
    QString out = s;
    for (QChar& c : out) {
        switch (c.unicode()) {
        case 0x0652: if (jazmSukun) c = QChar(kRoundedZero); break;
        case 0x06E1: c = QChar(0x0652); break;
        case 0x0657: case 0x08F0: c = QChar(0x064B); break;
        case 0x065E: case 0x08F1: c = QChar(0x064C); break;
        case 0x0656: case 0x08F2: c = QChar(0x064D); break;
        default: break;
        }
    }
    return out;
}

QString uthmaniToOrdinary(const QString& text)
{
    const QString s = commonMarks(text);
    QString out;
    QList<Letter> word;
    auto flush = [&] {
        if (!word.isEmpty()) out += ordinaryWord(word);
        word.clear();
    };
    for (int k = 0; k < s.size(); ++k) {
        const QChar c = s.at(k);
        if (c.unicode() == 0x06DE || c.unicode() == 0x06E9) {
            flush();                                            // a section mark glued to a word
        } else if (c.isSpace()) {
            flush();
            out += QLatin1Char(' ');
        } else if (attaches(c) && !word.isEmpty()) {
            Letter& l = word.last();
            const char16_t u = c.unicode();
            // a letter with a hamza sign is the hamza seat (يٕ is ئ), a bare alef's sukun a silent sign
            if ((u == kHamzaAbove || u == kHamzaBelow) && (l.base == kYa || l.base == kAlefMaqsura)) l.base = kHamzaOnYa;
            else if ((u == kHamzaAbove || u == kHamzaBelow) && l.base == kWaw) l.base = kHamzaOnWaw; // ٱللُّؤۡلُوِٕ
            else if (u == kHamzaAbove && l.base == kAlef) l.base = 0x0623;
            else if (u == kHamzaBelow && l.base == kAlef) l.base = 0x0625;
            else if (u == 0x0652 && l.base == kAlef) l.marks += QChar(kRoundedZero);
            else l.marks += c;
        } else if (!attaches(c)) {
            word.append({c.unicode(), QString()});
        }
    }
    flush();
    return out;
}

// ---- Letters ---------------------------------------------------------------------------------------

// Text in ordinary spelling with its marks dropped, its letter variants folded and its hamza seats
// settled, words apart as they were.
QString letterForm(const QString& text)
{
    QString t;
    t.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (isDropped(u) || c.category() == QChar::Other_Format) continue;
        t += c.isSpace() ? QChar(u' ') : c;
    }
    // A hamza before waw sits on the line, on waw, on ya or on alef, by script and age (رءوف / رؤوف,
    // يقرءون / يقرؤون / يقرأون, مسئول / مسؤول, فادرءوا / فادرأوا): every seat becomes the alef
    // that أ folds to, so they all meet, and meet the alef typed without the hamza (تأويل / تاويل).
    for (const QString& seat : {QStringLiteral("ءو"), QStringLiteral("ؤو"), QStringLiteral("ئو")})
        t.replace(seat, QStringLiteral("او"));
    QString out;
    out.reserve(t.size());
    int start = 0;
    for (int i = 0; i <= t.size(); ++i) {
        if (i < t.size() && t.at(i) != QLatin1Char(' ')) continue;
        QString word = t.mid(start, i - start);
        // ؤ ending a word (before a tanwin alef too) is the hamza alone, as ء: folded to و it would
        // meet a different word with a plain waw once the alef after a final و is dropped (لؤلؤا
        // and لولوا, امرؤ and أمروا). Inside a word it stays the waw readers type for it (يومنون).
        if (word.endsWith(QStringLiteral("ؤا"))) word.chop(1);
        if (word.endsWith(QChar(kHamzaOnWaw))) word[word.size() - 1] = QChar(kHamza);
        for (const QChar c : word) out += QChar(folded(c.unicode()));
        if (i < t.size()) out += QLatin1Char(' ');
        start = i + 1;
    }
    // a seat letter folded just now (ؤ is و) can meet a hamza written before it
    out.replace(QStringLiteral("ءو"), QStringLiteral("او"));
    return out;
}

// ---- Word corrections ----------------------------------------------------------------------------

// Scripts differ on the alef after a final waw (تتلوا / تتلو, ملاقوا / ملاقو, عتوا / عتو): it is
// dropped on both sides, so they meet.
QString settledWord(QString word)
{
    if (word.size() >= 3 && word.endsWith(QStringLiteral("وا"))) word.chop(1);
    return word;
}

struct Correction {
    QString to;
    bool prefixed;  // also after و ف ب ل ك, the article and their combinations
    bool suffixed;  // also before a pronoun suffix
};

// Words that come out with an alef for the dagger alef, or in another script's spelling, in the
// form ordinary spelling gives them. Keys and values are folded when the table is built.
const QHash<QString, Correction>& corrections()
{
    static const QHash<QString, Correction> table = [] {
        enum { Whole = 0, Prefixed = 1, Suffixed = 2, Both = 3 };
        struct Row {
            const char* from;
            const char* to;
            int how;
        };
        const Row rows[] = {
            {"ذالك", "ذلك", Prefixed}, {"ذالكم", "ذلكم", Prefixed}, {"ذالكما", "ذلكما", Prefixed},
            {"ذالكن", "ذلكن", Prefixed}, {"هاذا", "هذا", Prefixed}, {"هاذه", "هذه", Prefixed},
            {"هاذان", "هذان", Prefixed}, {"هاذين", "هذين", Prefixed}, {"هاكذا", "هكذا", Prefixed},
            {"هاولاء", "هؤلاء", Prefixed}, {"اولايك", "أولئك", Prefixed}, {"اولايكم", "أولئكم", Prefixed},
            {"لاكن", "لكن", Both}, {"لاكنا", "لكنا", Prefixed},
            {"الرحمان", "الرحمن", Prefixed},
            {"الاه", "إله", Both}, {"الاها", "إلها", Prefixed}, {"الاهين", "إلهين", Prefixed},
            {"داوود", "داود", Prefixed},
            // the article before a word that starts with lam is written out in ordinary spelling
            {"اليل", "الليل", Prefixed}, {"الاتي", "اللاتي", Prefixed}, {"الايي", "اللائي", Prefixed},
            {"الااي", "اللائي", Prefixed}, {"الذان", "اللذان", Prefixed},
            // vocalised ordinary text that writes the dagger alef
            {"اللاه", "الله", Prefixed}, {"للاه", "لله", Prefixed}, {"اللاهم", "اللهم", Prefixed},
            // Uthmani spellings ordinary text writes otherwise
            {"فسال", "فاسأل", Whole}, {"وسال", "واسأل", Whole}, {"فسالوا", "فاسألوا", Whole},
            {"وسالوا", "واسألوا", Whole}, {"فسالهم", "فاسألهم", Whole}, {"وسالهم", "واسألهم", Whole},
            {"فساله", "فاسأله", Whole}, {"فسالوهم", "فاسألوهم", Whole}, {"فسالوهن", "فاسألوهن", Whole},
            {"ساوريكم", "سأريكم", Prefixed}, {"اقصا", "أقصى", Prefixed},
            {"استييسوا", "استيأسوا", Prefixed}, {"استييس", "استيأس", Prefixed}, {"يييس", "ييأس", Prefixed},
            {"الربواا", "الربا", Prefixed}, {"طغا", "طغى", Prefixed}, {"تترا", "تترى", Prefixed},
            {"الزني", "الزنا", Prefixed}, {"ويلتي", "ويلتا", Prefixed}, {"حسرتي", "حسرتا", Prefixed},
            {"صلواتك", "صلاتك", Prefixed}, {"يحي", "يحيي", Prefixed}, {"نحي", "نحيي", Prefixed},
            {"تحي", "تحيي", Prefixed}, {"احي", "أحيي", Prefixed}, {"محي", "محيي", Prefixed},
            {"يبنوم", "يا ابن أم", Whole}, {"لتخذت", "لاتخذت", Whole}, {"لايكه", "الأيكة", Whole},
            {"ااالهتنا", "أآلهتنا", Whole},
            {"تييسوا", "تيأسوا", Prefixed}, {"المسيطرون", "المصيطرون", Prefixed},
            {"ليسئوا", "ليسوءوا", Whole}, {"تووي", "تؤوي", Both},
            // words one print joins that ordinary spelling writes apart
            {"والو", "وأن لو", Whole}, {"لوما", "لو ما", Whole}, {"مامنا", "ما منا", Prefixed},
            {"مالي", "ما لي", Prefixed},
            // a spelling ordinary text also uses
            {"السموات", "السماوات", Prefixed}, {"سموات", "سماوات", Prefixed},
        };
        QHash<QString, Correction> t;
        auto plain = [](const char* s) {
            QStringList words = letterForm(QString::fromUtf8(s)).split(QLatin1Char(' '));
            for (QString& w : words) w = settledWord(w);
            return words.join(QLatin1Char(' '));
        };
        for (const Row& r : rows) t.insert(plain(r.from), {plain(r.to), (r.how & Prefixed) != 0, (r.how & Suffixed) != 0});
        return t;
    }();
    return table;
}

// What may stand before a word: conjunctions, prepositions, the question alef and the article,
// longest first. "لل" is ل before the article, whose alef is then not written.
const QStringList& prefixes()
{
    static const QStringList list = {
        QStringLiteral("وبال"), QStringLiteral("فبال"), QStringLiteral("وكال"), QStringLiteral("فكال"),
        QStringLiteral("ولل"), QStringLiteral("فلل"), QStringLiteral("وال"), QStringLiteral("فال"),
        QStringLiteral("بال"), QStringLiteral("كال"), QStringLiteral("افب"), QStringLiteral("افل"),
        QStringLiteral("اوب"), QStringLiteral("اول"), QStringLiteral("اف"), QStringLiteral("او"),
        QStringLiteral("وب"), QStringLiteral("فب"), QStringLiteral("ول"), QStringLiteral("فل"),
        QStringLiteral("وك"), QStringLiteral("فك"), QStringLiteral("لل"), QStringLiteral("ال"),
        QStringLiteral("و"), QStringLiteral("ف"), QStringLiteral("ب"), QStringLiteral("ل"),
        QStringLiteral("ك"), QStringLiteral("ا"), QString()};
    return list;
}

const QStringList& suffixes()
{
    static const QStringList list = {
        QStringLiteral("كما"), QStringLiteral("هما"), QStringLiteral("هم"), QStringLiteral("هن"),
        QStringLiteral("كم"), QStringLiteral("كن"), QStringLiteral("نا"), QStringLiteral("ها"),
        QStringLiteral("ه"), QStringLiteral("ك"), QStringLiteral("ي")};
    return list;
}

// The corrected form of a whole word: the word itself, or a table word with what may stand
// before and after it. A table word inside another word is left alone.
QString correctedWord(const QString& word)
{
    const auto& table = corrections();
    for (const QString& pre : prefixes()) {
        if (!word.startsWith(pre) || word.size() <= pre.size()) continue;
        // after "لل" the article's alef is not written: لل + رحمان is ل + الرحمان
        const bool lil = pre.endsWith(QStringLiteral("لل"));
        const QString stem = lil ? QStringLiteral("ال") + word.mid(pre.size()) : word.mid(pre.size());
        auto joined = [&](const QString& to) {
            if (lil) return to.startsWith(QStringLiteral("ال")) ? pre + to.mid(2) : QString();
            // the article is only written once
            if (pre.endsWith(QStringLiteral("ال")) && to.startsWith(QStringLiteral("ال"))) return QString();
            return pre + to;
        };
        auto it = table.constFind(stem);
        if (it != table.constEnd() && (pre.isEmpty() || it->prefixed)) {
            const QString w = joined(it->to);
            if (!w.isEmpty()) return w;
        }
        for (const QString& suf : suffixes()) {
            if (stem.size() <= suf.size() + 1 || !stem.endsWith(suf)) continue;
            it = table.constFind(stem.chopped(suf.size()));
            if (it != table.constEnd() && it->suffixed && (pre.isEmpty() || it->prefixed)) {
                const QString w = joined(it->to + suf);
                if (!w.isEmpty()) return w;
            }
        }
    }
    return word;
}

} // namespace

QString fold(const QString& text)
{
    // A thin space before marks stands inside a word (one print writes فادّٰر ٰٔتم so).
    QString t = text;
    for (int k = int(t.size()) - 2; k >= 0; --k) {
        const char16_t u = t.at(k).unicode();
        if ((u == 0x2009 || u == 0x200A || u == 0x202F) && attaches(t.at(k + 1))) t.remove(k, 1);
    }
    QString n = t.normalized(QString::NormalizationForm_KC);
    if (hasMarks(n)) n = uthmaniToOrdinary(n).normalized(QString::NormalizationForm_KC);
    const QString out = letterForm(n);
    // word corrections, blanks left as they are
    QString result;
    result.reserve(out.size());
    int start = 0;
    for (int i = 0; i <= out.size(); ++i) {
        if (i == out.size() || out.at(i) == QLatin1Char(' ')) {
            result += correctedWord(settledWord(out.mid(start, i - start)));
            if (i < out.size()) result += QLatin1Char(' ');
            start = i + 1;
        }
    }
    return result;
}

QString indexForm(const QString& verse)
{
    return QLatin1Char(' ') + fold(verse).simplified() + QLatin1Char(' ');
}

QString likePattern(const QString& typed, bool wholeWord)
{
    const QString t = fold(typed).simplified();
    // Marks alone fold to nothing: "%%" would list the whole book.
    if (t.isEmpty()) return QString();
    return wholeWord ? QStringLiteral("% ") + t + QStringLiteral(" %") : QLatin1Char('%') + t + QLatin1Char('%');
}

} // namespace SearchText

} // namespace quran
