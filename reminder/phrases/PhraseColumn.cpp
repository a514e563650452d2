/*
 * Reads one text column of a table by loading the reader module, calling its single export with
 * two callbacks, and unloading it again. The Reading context carries the wanted column name into
 * pick and collects each value that take hands back. A nonzero status from the module discards the
 * values collected so far.
 */
#include "reminder/phrases/PhraseColumn.h"
#include "reminder/phrases/PhraseColumnAbi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QUrl>

namespace nudgewell::phrasecolumn {
namespace {

QString& dirOverride()
{
    static QString dir;
    return dir;
}

struct Reading {
    QString column;
    QStringList values;
};

int pick(void* ctx, int count, const char* const* names)
{
    const auto* r = static_cast<Reading*>(ctx);
    // The component finds a field by the first column of that name in any case.
    for (int i = 0; i < count; ++i)
        if (QString::fromUtf8(names[i]).compare(r->column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void take(void* ctx, const void* utf16, int bytes)
{
    // bytes counts UTF-16 bytes, so halving it gives the number of QChars: 10 bytes become 5
    // characters.
    static_cast<Reading*>(ctx)->values << QString(static_cast<const QChar*>(utf16), bytes / int(sizeof(QChar)));
}

} // namespace

QString moduleFileName() { return QStringLiteral("nudgewell-phrases" SUITE_MODULE_SUFFIX); }

void setModuleDir(const QString& dir) { dirOverride() = dir; }

std::optional<QStringList> read(const QString& dbPath, const QString& table, const QString& column,
                                int busyTimeoutMs)
{
    // A missing file or an empty table name returns nothing before any module is loaded.
    if (!QFileInfo(dbPath).isFile() || table.isEmpty()) return std::nullopt;
    const QString dir = dirOverride().isEmpty() ? QCoreApplication::applicationDirPath() : dirOverride();
    QLibrary lib(QDir(dir).filePath(moduleFileName()));
    if (!lib.load()) return std::nullopt;
    std::optional<QStringList> result;
    if (const auto readColumn = reinterpret_cast<NudgewellReadColumn>(lib.resolve("nudgewell_read_column"))) {
        QUrl uri = QUrl::fromLocalFile(QFileInfo(dbPath).absoluteFilePath());
        // The URI asks for read-write mode, in line with the module's open flags, which never
        // create the file.
        uri.setQuery(QStringLiteral("mode=rw"));
        Reading r{column, {}};
        if (readColumn(uri.toString(QUrl::FullyEncoded).toUtf8().constData(), table.toUtf8().constData(),
                       busyTimeoutMs, &r, pick, take) == 0)
            result = std::move(r.values);
    }
    // Unloaded at once: the point of the module is that nothing of it stays.
    lib.unload();
    return result;
}

} // namespace nudgewell::phrasecolumn
