#include "reminder/day/CityIndex.h"

#include "common/ArabicLetters.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace nudgewell::day {

namespace {

// Bidi controls and the like: libgeonames' Arabic names carry stray U+200E.
bool isInvisible(char16_t c)
{
    return c == 0x200E || c == 0x200F || c == 0x061C || c == 0xFEFF || (c >= 0x202A && c <= 0x202E)
           || (c >= 0x2066 && c <= 0x2069);
}

// Apostrophe-like letters and quotes vanish, so "Khor'fakkan" and "Khorfakkan" meet.
bool isApostrophe(char16_t c)
{
    switch (c) {
    case u'\'': case u'`': case 0x00B4: case 0x02B9: case 0x02BB: case 0x02BC: case 0x02BE:
    case 0x02BF: case 0x2018: case 0x2019: case 0x201B: case 0x2032:
        return true;
    default:
        return false;
    }
}

// One letter to its matching form; 0 drops it. On top of the suite's letter folding, names
// drop the hamza on the line (a seat a name may or may not write) and meet the Persian and
// Urdu letters. The Arabic hamza forms are mapped here rather than decomposed, which keeps
// Arabic text off the slow decomposition path.
char16_t foldLetter(char16_t c)
{
    switch (c) {
    case 0x0621: case 0x0640: return 0;                                // lone hamza, tatweel
    case 0x06D3: case 0x06D2: case 0x0678: return 0x064A;              // ۓ ے
    case 0x06C0: case 0x06C1: case 0x06C2: case 0x06D5: return 0x0647; // Persian/Urdu he
    case 0x06AF: return 0x0643;                                        // گ
    case 0x06A4: return 0x0641;                                        // ڤ, the Maghrebi g
    // Latin letters without a decomposition.
    case 0x0131: return u'i';
    case 0x0142: return u'l';
    case 0x00F8: return u'o';
    case 0x0111: case 0x00F0: return u'd';
    case 0x0127: return u'h';
    case 0x01DD: case 0x0259: return u'e';
    default: return suite::arabic::baseLetter(c);
    }
}

bool isArabicLetter(QChar c) { return c.unicode() >= 0x0620 && c.unicode() <= 0x06FF; }

// A folded name with the long vowels ا and ي left out inside each word, where Arabic spellings
// of one name differ most (جاكرتا / جاكارتا). A word's first letter, the first after the
// article and its last letter stay, so the name keeps its outline. Latin text comes out as it is.
QString skeleton(const QString& folded)
{
    QString out;
    out.reserve(folded.size());
    for (qsizetype start = 0; start < folded.size();) {
        qsizetype end = folded.indexOf(u' ', start);
        if (end < 0)
            end = folded.size();
        const bool article = end - start > 3 && folded.at(start) == QChar(0x0627) && folded.at(start + 1) == QChar(0x0644);
        const qsizetype stem = article ? start + 2 : start;
        for (qsizetype i = start; i < end; ++i) {
            const QChar c = folded.at(i);
            const bool inside = i > stem && i + 1 < end;
            if (inside && (c == QChar(0x0627) || c == QChar(0x064A)))
                continue;
            out.append(c);
        }
        if (end < folded.size())
            out.append(u' ');
        start = end + 1;
    }
    return out;
}

bool hasArabic(const QString& s) { return std::any_of(s.cbegin(), s.cend(), isArabicLetter); }

// A folded name without its blanks: أبو ظبي and أبوظبي are one name. Empty when it has none.
QString compact(const QString& folded)
{
    if (!folded.contains(u' '))
        return QString();
    QString out = folded;
    out.remove(u' ');
    return out;
}

template<typename T, typename Make>
T shared(QHash<QByteArray, T>& pool, QByteArrayView raw, Make make)
{
    const QByteArray key = QByteArray::fromRawData(raw.data(), raw.size());
    auto it = pool.constFind(key);
    if (it == pool.constEnd())
        it = pool.insert(raw.toByteArray(), make(raw));
    return it.value();
}

// 0 whole name, 1 a word (or the word after the article "ال") starts with the query,
// 2 anywhere, 3 no match.
int matchRank(const QString& name, const QString& query)
{
    if (name.isEmpty())
        return 3;
    qsizetype at = name.indexOf(query);
    if (at < 0)
        return 3;
    if (at == 0 && name.size() == query.size())
        return 0;
    for (; at >= 0; at = name.indexOf(query, at + 1)) {
        if (at == 0 || name.at(at - 1) == u' ')
            return 1;
        if (at >= 2 && name.at(at - 2) == QChar(0x0627) && name.at(at - 1) == QChar(0x0644)
            && (at == 2 || name.at(at - 3) == u' '))
            return 1;
    }
    return 2;
}

} // namespace

Location City::location() const
{
    Location l;
    l.name = label();
    l.latitude = latitude;
    l.longitude = longitude;
    l.zone = zone;
    l.countryCode = countryCode;
    l.guessed = false;
    return l;
}

QString City::label() const
{
    return country.isEmpty() ? arabic : arabic + QStringLiteral("، ") + country;
}

QString CityIndex::builtInPath() { return QStringLiteral(":/nudgewell/day/cities.tsv"); }

const CityIndex& CityIndex::builtIn()
{
    static const CityIndex index(builtInPath());
    return index;
}

CityIndex::CityIndex(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray data = file.readAll();
    const qsizetype lines = data.count('\n') + 1;
    m_cities.reserve(lines);
    m_latinFolded.reserve(lines);
    m_arabicFolded.reserve(lines);
    QHash<QByteArray, QByteArray> zones;
    QHash<QByteArray, QString> countries, codes;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0)
            end = data.size();
        qsizetype stop = end;
        if (stop > start && data.at(stop - 1) == '\r')
            --stop;
        const QByteArrayView line(data.constData() + start, stop - start);
        start = end + 1;
        // The ninth field, other names, may be missing.
        QByteArrayView f[9];
        int fields = 0;
        for (qsizetype from = 0; fields <= 9; ++fields) {
            const qsizetype tab = line.indexOf('\t', from);
            if (fields < 9)
                f[fields] = line.sliced(from, (tab < 0 ? line.size() : tab) - from);
            if (tab < 0) {
                ++fields;
                break;
            }
            from = tab + 1;
        }
        if (fields != 8 && fields != 9)
            continue;
        City c;
        bool latOk = false, lonOk = false, popOk = false;
        c.latitude = f[5].toDouble(&latOk);
        c.longitude = f[6].toDouble(&lonOk);
        c.population = f[7].trimmed().toUInt(&popOk);
        c.zone = shared(zones, f[4].trimmed(), [](QByteArrayView v) { return v.toByteArray(); });
        if (c.zone.isEmpty() || !latOk || !lonOk || !popOk || !std::isfinite(c.latitude)
            || !std::isfinite(c.longitude) || std::abs(c.latitude) > 90 || std::abs(c.longitude) > 180)
            continue;
        c.latin = clean(QString::fromUtf8(f[1]));
        // Most cities have no Arabic name and carry the Latin one twice: keep one copy.
        c.arabic = f[0] == f[1] ? c.latin : clean(QString::fromUtf8(f[0]));
        if (c.arabic.isEmpty())
            c.arabic = c.latin;
        if (c.arabic.isEmpty())
            continue;
        // A few hundred countries and zones among 24,000 cities: one string each.
        c.country = shared(countries, f[2], [](QByteArrayView v) { return clean(QString::fromUtf8(v)); });
        c.countryCode = shared(codes, f[3].trimmed(), [](QByteArrayView v) { return QString::fromLatin1(v); });
        m_latinFolded.append(fold(c.latin));
        // Scanning the same folded text twice would only cost time.
        QString arabicFolded = c.arabic.isSharedWith(c.latin) ? QString() : fold(c.arabic);
        if (arabicFolded == m_latinFolded.constLast())
            arabicFolded.clear();
        m_arabicFolded.append(arabicFolded);
        m_latinJoined.append(compact(m_latinFolded.constLast()));
        m_arabicJoined.append(compact(arabicFolded));
        const QString& shownFolded = arabicFolded.isEmpty() ? m_latinFolded.constLast() : arabicFolded;
        QString skel = hasArabic(shownFolded) ? skeleton(shownFolded) : QString();
        m_arabicSkeleton.append(skel == shownFolded ? shownFolded : skel);
        if (fields == 9 && !f[8].isEmpty()) {
            QStringList others;
            for (QByteArrayView name : QByteArray::fromRawData(f[8].data(), f[8].size()).split('|')) {
                const QString folded = fold(QString::fromUtf8(name));
                if (folded.isEmpty())
                    continue;
                others.append(folded);
            }
            if (!others.isEmpty())
                m_others.insert(int(m_cities.size()), others);
        }
        m_cities.append(std::move(c));
    }
}

QVector<int> CityIndex::search(const QString& query, int limit) const
{
    QVector<int> out;
    for (const Hit& hit : ranked(fold(query), limit))
        out.append(hit.index);
    return out;
}

int CityIndex::named(const QString& text) const
{
    // A whole name, or one apart only by a long vowel or blanks; never a part of one.
    const QVector<Hit> best = ranked(fold(text), 1);
    return !best.isEmpty() && best.first().rank <= 1 ? best.first().index : -1;
}

QVector<CityIndex::Hit> CityIndex::ranked(const QString& q, int limit) const
{
    if (q.isEmpty() || limit <= 0)
        return {};
    // The skeleton counts for a whole name, and for a word's start once the query has four
    // letters left: inside words, or as the start of one, a few consonants match too much.
    const QString qs = hasArabic(q) ? skeleton(q) : QString();
    const bool bySkeleton = qs.size() >= 2;
    const int skeletonRanks = qs.size() >= 4 ? 2 : 1;
    // Names apart only by blanks meet as a whole name or at its start, where a blank in the
    // query or in the name makes a difference.
    const QString qc = compact(q);
    const QString& qJoined = qc.isEmpty() ? q : qc;
    const auto joinedRank = [&](const QString& name, const QString& joined) {
        if (qc.isEmpty() && joined.isEmpty())
            return 3;
        const int r = matchRank(joined.isEmpty() ? name : joined, qJoined);
        return r <= 1 ? r : 3;
    };
    std::vector<Hit> found;
    for (int i = 0; i < m_cities.size(); ++i) {
        int rank = 2 * std::min(matchRank(m_arabicFolded.at(i), q), matchRank(m_latinFolded.at(i), q));
        if (bySkeleton && rank > 1) {
            const int r = matchRank(m_arabicSkeleton.at(i), qs);
            if (r < skeletonRanks)
                rank = std::min(rank, 2 * r + 1);
        }
        if (rank > 0 && !m_others.isEmpty()) {
            const auto others = m_others.constFind(i);
            if (others != m_others.constEnd()) {
                for (const QString& other : *others) {
                    rank = std::min(rank, 2 * matchRank(other, q));
                    if (rank > 2)
                        rank = std::min(rank, 2 * joinedRank(other, compact(other)));
                }
            }
        }
        if (rank > 2) {
            rank = std::min({rank, 2 * joinedRank(m_arabicFolded.at(i), m_arabicJoined.at(i)),
                             2 * joinedRank(m_latinFolded.at(i), m_latinJoined.at(i))});
        }
        if (rank < 6)
            found.push_back({rank, i});
    }
    const auto better = [this](const Hit& a, const Hit& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        const quint32 pa = m_cities.at(a.index).population, pb = m_cities.at(b.index).population;
        if (pa != pb)
            return pa > pb;
        return a.index < b.index;
    };
    const auto last = found.begin() + std::min<qsizetype>(limit, qsizetype(found.size()));
    std::partial_sort(found.begin(), last, found.end(), better);
    return QVector<Hit>(found.begin(), last);
}

QString CityIndex::clean(const QString& text)
{
    if (std::none_of(text.cbegin(), text.cend(),
                     [](QChar c) { return isInvisible(c.unicode()) || c.unicode() == 0x0640; }))
        return text.trimmed();
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!isInvisible(c.unicode()) && c.unicode() != 0x0640)
            out.append(c);
    }
    return out.trimmed();
}

QString CityIndex::fold(const QString& text)
{
    // Decomposition splits accented Latin letters (and presentation forms) into a base and
    // marks; it is slow, and the Arabic block needs none beyond the hamza forms mapped here.
    bool decompose = false;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= 0x80 && !(c >= 0x0600 && c <= 0x06FF) && !(c >= 0x2000 && c <= 0x206F)) {
            decompose = true;
            break;
        }
    }
    const QString source = decompose ? text.normalized(QString::NormalizationForm_KD) : text;
    QString out;
    out.reserve(source.size());
    bool space = false;
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar ch = source.at(i);
        char16_t c = ch.unicode();
        if (c < 0x80) {
            if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
            } else if (c >= u'A' && c <= u'Z') {
                c += u'a' - u'A';
            } else {
                if (!isApostrophe(c))
                    space = true;
                continue;
            }
        } else if (ch.isSurrogate()) {
            // Letters beyond the first plane are rare in names; kept as they are.
        } else {
            if (suite::arabic::isMark(c) || isApostrophe(c) || isInvisible(c))
                continue;
            const QChar::Category cat = ch.category();
            if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing
                || cat == QChar::Other_Format)
                continue;
            if (c == 0x00DF) { // ß
                if (space && !out.isEmpty())
                    out.append(u' ');
                space = false;
                out.append(QLatin1String("ss"));
                continue;
            }
            if ((c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9))
                c = u'0' + (c & 0x0F);
            c = foldLetter(QChar(c).toLower().unicode());
            if (c == 0)
                continue;
            if (!QChar(c).isLetterOrNumber()) {
                space = true;
                continue;
            }
        }
        if (space && !out.isEmpty())
            out.append(u' ');
        space = false;
        out.append(QChar(c));
    }
    return out;
}

} // namespace nudgewell::day
