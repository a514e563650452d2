#pragma once
#include <QString>

namespace nudgewell {

// One phrase table (tb1, tb2 or tb3) of nudgewell.nwd, as the build writes it and the program
// reads it: a key the program never shows, and the phrase.
namespace PhraseTables {

inline QString createStatement(const QString& table)
{
    return QStringLiteral("CREATE TABLE %1 (Id INTEGER PRIMARY KEY AUTOINCREMENT, thkr TEXT)").arg(table);
}

} // namespace PhraseTables

} // namespace nudgewell
