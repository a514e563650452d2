/*
 * Builds the catalogue from JSON and maps its grid cells to rectangles in twips. fromJson reads
 * the credits, the credit lines and the farewell, then each entry in turn. It rejects the whole
 * catalogue at the first entry that has no positive button, a cell outside the grid or an empty
 * caption, or that reuses a button or cell. builtIn parses the compiled-in resource on its first
 * call and keeps the result for the rest of the run. entry finds an entry by button number with a
 * linear scan.
 */
#include "adhkar/AdhkarCatalogue.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace adhkar {

namespace {

// Left edges for columns 1 to 7. They fall by 1440 twips per column, so column 1 is the rightmost
// and column 3 starts at 5880.
constexpr int kColumnLeft[7] = {8760, 7320, 5880, 4440, 3000, 1560, 120};
// Top edges for rows 1 to 10 are 720 twips apart, except the last, which is 600 below row 9 (5880
// to 6480).
constexpr int kRowTop[10] = {120, 840, 1560, 2280, 3000, 3720, 4440, 5160, 5880, 6480};
constexpr int kCellWidth = 1215;
constexpr int kCellHeight = 495;

// The reason is written only when the caller passed somewhere to put it; the empty catalogue
// returned is what isEmpty reports.
AdhkarCatalogue failWith(QString* error, const QString& why)
{
    if (error) *error = why;
    return {};
}

} // namespace

QRect AdhkarCatalogue::cellTwips(int row, int column)
{
    // Out-of-range input gives a default QRect, which isNull. fromJson relies on this to reject
    // cells outside the 10 by 7 grid, including the 0 that a missing row or column reads as.
    if (row < 1 || row > 10 || column < 1 || column > 7) return {};
    // Example: row 2, column 3 gives x 5880, y 840, 1215 wide and 495 high.
    return QRect(kColumnLeft[column - 1], kRowTop[row - 1], kCellWidth, kCellHeight);
}

const AdhkarEntry* AdhkarCatalogue::entry(int button) const
{
    // The first match wins. fromJson keeps button numbers unique, so there is at most one match.
    for (const AdhkarEntry& e : m_entries)
        if (e.button == button) return &e;
    return nullptr;
}

AdhkarCatalogue AdhkarCatalogue::fromJson(const QByteArray& json, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // A document whose top level is not an object is rejected here too, as well as unparsable
    // input.
    if (!doc.isObject()) return failWith(error, parseError.errorString());
    const QJsonObject root = doc.object();

    AdhkarCatalogue c;
    // Missing credits, creditLines or farewell are not errors: they read as empty strings or an
    // empty list.
    c.m_credits = root.value(QLatin1String("credits")).toString();
    for (const QJsonValue& v : root.value(QLatin1String("creditLines")).toArray()) c.m_creditLines << v.toString();
    c.m_farewell = root.value(QLatin1String("farewell")).toString();

    QSet<int> buttons, cells;
    for (const QJsonValue& v : root.value(QLatin1String("entries")).toArray()) {
        const QJsonObject o = v.toObject();
        AdhkarEntry e;
        e.button = o.value(QLatin1String("button")).toInt();
        e.row = o.value(QLatin1String("row")).toInt();
        e.column = o.value(QLatin1String("column")).toInt();
        e.caption = o.value(QLatin1String("caption")).toString();
        e.text = o.value(QLatin1String("text")).toString();
        e.notes = o.value(QLatin1String("notes")).toString();
        // Missing fields read as 0 or an empty string, so they fail here. The message counts
        // entries from 1, so a bad third entry reports "entry 3".
        if (e.button <= 0 || cellTwips(e.row, e.column).isNull() || e.caption.isEmpty())
            return failWith(error, QStringLiteral("entry %1: no button, cell or caption").arg(c.m_entries.size() + 1));
        // Two buttons in one cell would hide each other.
        if (buttons.contains(e.button) || cells.contains(e.row * 10 + e.column))
            return failWith(error, QStringLiteral("entry %1: button or cell used twice").arg(e.button));
        buttons.insert(e.button);
        // A cell is keyed as row*10+column, which cannot collide because column stays below 10:
        // row 2, column 3 is 23.
        cells.insert(e.row * 10 + e.column);
        c.m_entries.push_back(std::move(e));
    }
    // A missing or empty entries array fails as well.
    if (c.m_entries.empty()) return failWith(error, QStringLiteral("no entries"));
    return c;
}

const AdhkarCatalogue& AdhkarCatalogue::builtIn()
{
    // The static is initialised once, on the first call. A missing resource or bad JSON leaves an
    // empty catalogue for the whole run, and the reason is dropped.
    static const AdhkarCatalogue catalogue = [] {
        QFile f(QStringLiteral(":/adhkar/adhkar.json"));
        if (!f.open(QIODevice::ReadOnly)) return AdhkarCatalogue();
        return fromJson(f.readAll());
    }();
    return catalogue;
}

} // namespace adhkar
