#include "quran/SearchColumn.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringMatcher>
#include <QVariant>
#include <algorithm>

namespace quran {

namespace {

// Far below SQLite's limit of 50000 bytes even at three UTF-8 bytes a character; longer patterns
// go to SQLite, which fails them the way it does.
constexpr qsizetype kLongestPattern = 10000;

} // namespace

QString LikePattern::foldCase(QString text)
{
    const auto capital = [](QChar c) { return c.unicode() >= u'A' && c.unicode() <= u'Z'; };
    // Most texts have none: they are left as they are, not copied.
    if (std::none_of(text.cbegin(), text.cend(), capital)) return text;
    for (QChar& c : text)
        if (capital(c)) c = QChar(c.unicode() + (u'a' - u'A'));
    return text;
}

LikePattern::LikePattern(const QString& pattern) : m_folded(foldCase(pattern))
{
    // A null string is bound as NULL, which matches nothing.
    m_supported = !pattern.isNull() && m_folded.size() <= kLongestPattern;
    for (const QChar c : m_folded)
        if (c.isSurrogate() || c.isNull()) m_supported = false;

    const QStringView all(m_folded);
    qsizetype from = 0;
    for (;;) {
        const qsizetype percent = all.indexOf(u'%', from);
        const QStringView piece = all.mid(from, (percent < 0 ? all.size() : percent) - from);
        // Empty pieces between two "%" change nothing; the first and the last are anchors.
        if (!piece.isEmpty() || m_segments.empty() || percent < 0) m_segments.push_back(piece);
        if (percent < 0) break;
        from = percent + 1;
    }
    for (const QStringView segment : m_segments) {
        qsizetype start = 0;
        for (qsizetype i = 0; i <= segment.size(); ++i) {
            if (i < segment.size() && segment[i] != u'_') continue;
            if (i - start > m_longest.size()) m_longest = segment.mid(start, i - start);
            start = i + 1;
        }
    }
    m_plainContains = m_segments.size() == 3 && m_segments[0].isEmpty() && m_segments[2].isEmpty()
        && m_longest.size() == m_segments[1].size();
}

bool LikePattern::segmentAt(QStringView text, qsizetype at, QStringView segment) const
{
    for (qsizetype k = 0; k < segment.size(); ++k)
        if (segment[k] != u'_' && segment[k] != text[at + k]) return false;
    return true;
}

qsizetype LikePattern::findSegment(QStringView text, qsizetype from, qsizetype to, QStringView segment) const
{
    if (!segment.contains(u'_')) return text.first(to).indexOf(segment, from);
    for (qsizetype at = from; at + segment.size() <= to; ++at)
        if (segmentAt(text, at, segment)) return at;
    return -1;
}

bool LikePattern::matches(QStringView text) const
{
    const qsizetype n = text.size();
    if (m_segments.size() == 1) return n == m_segments[0].size() && segmentAt(text, 0, m_segments[0]);
    // The first piece is pinned to the start, the last to the end, and each piece between them
    // is taken where it first fits: with only "%" between the pieces, an earlier place never
    // leaves less room for the rest.
    const QStringView first = m_segments.front(), last = m_segments.back();
    if (n < first.size() + last.size()) return false;
    if (!segmentAt(text, 0, first) || !segmentAt(text, n - last.size(), last)) return false;
    qsizetype pos = first.size();
    const qsizetype end = n - last.size();
    for (size_t i = 1; i + 1 < m_segments.size(); ++i) {
        const qsizetype at = findSegment(text, pos, end, m_segments[i]);
        if (at < 0) return false;
        pos = at + m_segments[i].size();
    }
    return true;
}

bool SearchColumn::load(const QSqlDatabase& db, QString* error)
{
    m_verses.clear();
    m_text.clear();
    m_start.clear();
    m_plain = true;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT ID, soraano, ayaano, AyaaIndex FROM Ayat ORDER BY ID"))) {
        if (error) *error = q.lastError().text();
        return false;
    }
    // Sura and verse numbers repeat: one shared string for each.
    std::vector<QString> numbers;
    const auto asText = [&numbers](const QVariant& v) {
        const qlonglong n = v.toLongLong();
        if (v.typeId() != QMetaType::LongLong || n < 0 || n > 1000) return v.toString();
        if (size_t(n) >= numbers.size()) numbers.resize(size_t(n) + 1);
        QString& s = numbers[size_t(n)];
        if (s.isNull()) s = QString::number(n);
        return s;
    };
    // The forms are gathered first and joined once, into a buffer of the right size.
    std::vector<QString> forms;
    qsizetype length = 0;
    while (q.next()) {
        m_verses.push_back({q.value(0).toInt(), asText(q.value(1)), asText(q.value(2))});
        const QVariant index = q.value(3);
        // NULL and blobs meet LIKE in ways of their own: SQLite answers for them.
        if (q.isNull(3) || index.typeId() != QMetaType::QString) m_plain = false;
        forms.push_back(index.toString());
        length += forms.back().size() + 1;
    }
    if (q.lastError().isValid()) {
        if (error) *error = q.lastError().text();
        return false;
    }
    m_text.reserve(length);
    m_start.reserve(forms.size() + 1);
    for (const QString& form : forms) {
        for (const QChar c : form)
            if (c.isSurrogate() || c.isNull()) m_plain = false;
        m_start.push_back(m_text.size());
        m_text += form;
        m_text += QChar(0);
    }
    m_start.push_back(m_text.size());
    m_text = LikePattern::foldCase(std::move(m_text));
    return true;
}

std::vector<int> SearchColumn::find(const LikePattern& pattern) const
{
    std::vector<int> rows;
    const int n = size();
    const QStringView literal = pattern.longestLiteral();
    if (literal.isEmpty()) {
        for (int row = 0; row < n; ++row)
            if (pattern.matches(text(row))) rows.push_back(row);
        return rows;
    }
    // Only verses holding the pattern's longest literal can match: one pass over the whole
    // column finds them.
    const QStringMatcher matcher(literal);
    const QStringView all(m_text);
    int row = 0;
    for (qsizetype pos = matcher.indexIn(all, 0); pos >= 0 && row < n;) {
        while (m_start[size_t(row) + 1] <= pos) ++row;
        if (pattern.isPlainContains() || pattern.matches(text(row))) rows.push_back(row);
        pos = m_start[size_t(row) + 1];
        pos = pos < all.size() ? matcher.indexIn(all, pos) : -1;
    }
    return rows;
}

} // namespace quran
