#pragma once
// The phrases the reminders show, read without Qt's SQL layer. Once loaded, Qt's SQLite
// driver and the SQLite library stay in memory for as long as the program runs, yet at rest
// the program only needs the phrases: a small module beside the executable reads them and is
// unloaded again. What the module cannot read exactly as the data-access component would
// (a value that is not text, any error) is left to that component.
#include <QString>
#include <QStringList>
#include <optional>

namespace nudgewell::phrasecolumn {

// The non-null values of the first column named `column` (any case) of every row of `table`,
// in the store's row order. Nothing when the module or the file is missing, the store cannot
// be read, or a value is not text.
std::optional<QStringList> read(const QString& dbPath, const QString& table, const QString& column,
                                int busyTimeoutMs);

// Where the module is looked for; empty restores the executable's own folder.
void setModuleDir(const QString& dir);
QString moduleFileName();

} // namespace nudgewell::phrasecolumn
