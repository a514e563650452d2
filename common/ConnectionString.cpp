/*
 * Builds the Jet connection strings the programs store, one naming only the data file and one that
 * also carries a database password.
 */
#include "common/ConnectionString.h"

namespace suite {

QString connectionString(const QString& dataFile)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source= ") + dataFile
        + QStringLiteral(" ;Persist Security Info=False");
}

QString connectionString(const QString& dataFile, const QString& password)
{
    // The password is inserted exactly as given, ahead of the file entry, and the blanks around
    // the file name match the form without a password.
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=") + password
        + QStringLiteral("; Data Source= ") + dataFile + QStringLiteral(" ;Persist Security Info=False");
}

} // namespace suite
