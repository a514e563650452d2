// The data-access layer's connection string, "[ID]=" criteria and record source on any text.
#include "FuzzSupport.h"
#include "reminder/core/Adodc.h"
#include "tests/reminder/core/RecordSourceReference.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace nudgewell;

namespace {
Adodc* g_adodc = nullptr;
QTemporaryDir* g_dir = nullptr; // holds the database for the whole run
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    new QCoreApplication(*argc, *argv);
    g_dir = new QTemporaryDir;
    QTemporaryDir* dir = g_dir;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
        db.setDatabaseName(dir->filePath(QStringLiteral("nudgewell.nwd")));
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("create table tb1 (ID integer primary key autoincrement, thkr text)"));
        for (const char* t : {"سبحان الله", "الحمد لله", "الله أكبر", "1", "'x'", ""})
            q.exec(QStringLiteral("insert into tb1 (thkr) values ('%1')").arg(QString::fromUtf8(t)));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));
    g_adodc = new Adodc;
    g_adodc->setConnectionString(Adodc::connectionStringFor(dir->path()));
    if (!g_adodc->Refresh()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString a, b;
    fuzzSplit(data, size, a, b);

    (void)Adodc::dataSourceOf(a);
    // A folder the program writes into its own connection string is read back.
    if (!a.contains(QLatin1Char(';')) && a == a.trimmed())
        FUZZ_CHECK(Adodc::dataSourceOf(Adodc::connectionStringFor(a)) == a + QStringLiteral("/nudgewell.nwd"));

    Recordset* rs = g_adodc->recordset();
    rs->MoveFirst();
    const int before = rs->RecordCount();
    const bool found = rs->Find(a);
    FUZZ_CHECK(rs->RecordCount() == before);
    // Found: on a row. Not found: past the last row, or still on the first when the criterion
    // could not be read at all.
    if (found) FUZZ_CHECK(rs->AbsolutePosition() >= 0 && rs->AbsolutePosition() < rs->RecordCount());
    else FUZZ_CHECK(rs->Eof() || rs->AbsolutePosition() == 0);
    if (found) (void)rs->Fields(QStringLiteral("thkr")).Value();
    if (!b.isEmpty()) rs->Find(QStringLiteral("[ID]=") + b);

    // The record source is parsed by hand and must read it as the old patterns did.
    Adodc source;
    source.setRecordSource(a);
    FUZZ_CHECK(source.selectsWholeTable() == recordsource::selectsWholeTable(a));
    FUZZ_CHECK(source.tableName() == recordsource::tableName(a));
    return 0;
}
