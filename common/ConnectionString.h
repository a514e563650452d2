#pragma once
#include <QString>

namespace suite {

// The classic Jet connection string naming a database file, in the exact text the programs
// have always stored: the blanks around the file name are part of it.
QString connectionString(const QString& dataFile);
// The same with a "Jet OLEDB:Database Password" entry before the file, even an empty one.
QString connectionString(const QString& dataFile, const QString& password);

} // namespace suite
