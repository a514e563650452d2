#pragma once
#include <QString>
#include <QStringView>
#include <vector>

class QSqlDatabase;

namespace quran {

// A LIKE pattern as SQLite applies it when no ESCAPE is given: "%" stands for any run of
// characters, "_" for exactly one, ASCII letters compare without case and every other character
// only to itself.
class LikePattern {
public:
    explicit LikePattern(const QString& pattern);

    // False for what only SQLite itself should judge: a null string (bound as NULL), surrogates
    // (its "_" takes a whole code point), NUL (it ends SQLite's copy of the text) and patterns long
    // enough to meet its length limit.
    bool supported() const { return m_supported; }

    // text must come from foldCase.
    bool matches(QStringView text) const;

    // The longest run of plain characters: every matching text contains it.
    QStringView longestLiteral() const { return m_longest; }
    // "%text%" with plain characters only: containing the literal is matching.
    bool isPlainContains() const { return m_plainContains; }

    // ASCII capitals to small letters, as LIKE compares them.
    static QString foldCase(QString text);

private:
    bool segmentAt(QStringView text, qsizetype at, QStringView segment) const;
    qsizetype findSegment(QStringView text, qsizetype from, qsizetype to, QStringView segment) const;

    QString m_folded;
    std::vector<QStringView> m_segments; // the pieces between the "%"s, in order
    QStringView m_longest;
    bool m_supported = true;
    bool m_plainContains = false;
};

// The search column AyaaIndex of every verse, held in memory with each verse's ID and numbers:
// read once, it answers any LIKE pattern the way the table scan does, in book order.
class SearchColumn {
public:
    struct Verse {
        int id = 0;
        QString sura, aya; // as the table gives them as text
    };

    // Reads the table; false (with *error) when it cannot be read.
    bool load(const QSqlDatabase& db, QString* error = nullptr);
    int size() const { return int(m_verses.size()); }
    const Verse& verse(int row) const { return m_verses[size_t(row)]; }

    // False when SQLite should be asked instead: the pattern, or a verse of this column, holds
    // something LikePattern leaves to SQLite.
    bool canAnswer(const LikePattern& pattern) const { return m_plain && pattern.supported(); }
    // The rows whose search column matches, in book order.
    std::vector<int> find(const LikePattern& pattern) const;

private:
    QStringView text(int row) const
    {
        return QStringView(m_text).mid(m_start[size_t(row)], m_start[size_t(row) + 1] - m_start[size_t(row)] - 1);
    }

    std::vector<Verse> m_verses;
    // Every verse's folded search column, each followed by a NUL, which no searched text holds;
    // so a literal found in it never runs from one verse into the next.
    QString m_text;
    std::vector<qsizetype> m_start; // where each verse starts in m_text, and the end
    bool m_plain = true;
};

} // namespace quran
