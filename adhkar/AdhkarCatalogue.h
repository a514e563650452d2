#pragma once
// The fixed catalogue of the adhkar program: 50 entries, each shown by one button, plus the
// credits and farewell wording. The content is compiled in as a resource.
#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

namespace adhkar {

struct AdhkarEntry {
    int button = 0;  // the number of its button: Command<button>
    int row = 0;     // 1..10, from the top
    int column = 0;  // 1..7, counted from the right
    QString caption; // shown on the button, blanks included
    QString text;    // the remembrance (Text1)
    QString notes;   // how it is said and its reward (Text2); may be empty

    QString buttonName() const { return QStringLiteral("Command%1").arg(button); }
};

class AdhkarCatalogue {
public:
    // The catalogue compiled into the program.
    static const AdhkarCatalogue& builtIn();
    // Parses catalogue JSON; on failure returns an empty catalogue and says why in *error.
    static AdhkarCatalogue fromJson(const QByteArray& json, QString* error = nullptr);

    const std::vector<AdhkarEntry>& entries() const { return m_entries; }
    const AdhkarEntry* entry(int button) const;
    bool isEmpty() const { return m_entries.empty(); }

    const QString& creditsText() const { return m_credits; }
    const QStringList& creditLines() const { return m_creditLines; }
    const QString& farewell() const { return m_farewell; }

    // A catalogue cell in twips: rows and columns as above, the columns' left edges
    // running from the right edge of the window to the left.
    static QRect cellTwips(int row, int column);

private:
    std::vector<AdhkarEntry> m_entries;
    QString m_credits;
    QStringList m_creditLines;
    QString m_farewell;
};

} // namespace adhkar
