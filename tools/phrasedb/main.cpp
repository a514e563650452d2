// Builds the reminder's phrase database: tables tb1, tb2 and tb3, each filled from a text
// file with one phrase per line. Usage: phrasedb OUTPUT TB1.txt TB2.txt TB3.txt
#include "reminder/core/PhraseTables.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>

namespace {

// Appends to out without clearing it, drops lines that are blank after trimming, keeps the spaces
// around kept lines, and strips one trailing CR so CRLF files give the same phrases; for example
// "a\r\n\r\n  b \n" yields "a" and "  b ". It returns false only when the file cannot be opened,
// so an empty file gives true and no phrases.
bool readLines(const QString& path, QStringList& out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    for (QString line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (!line.trimmed().isEmpty()) out << line;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: phrasedb OUTPUT TB1.txt TB2.txt TB3.txt\n");
        return 2;
    }
    const QString out = args[1];
    // The database is built under OUTPUT.tmp and only renamed over OUTPUT once everything
    // succeeded; a stale tmp is removed first so the build never reopens an earlier file whose
    // tables already exist.
    const QString tmp = out + QStringLiteral(".tmp");
    QFile::remove(tmp);
    int rc = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("build"));
        db.setDatabaseName(tmp);
        if (!db.open()) {
            std::fprintf(stderr, "phrasedb: cannot create %s\n", qPrintable(tmp));
            return 1;
        }
        QSqlQuery q(db);
        db.transaction();
        // Table t is filled from args[t + 1], so tb1..tb3 take the second to fourth arguments; rc
        // stops the loop at the first failure.
        for (int t = 1; t <= 3 && rc == 0; ++t) {
            const QString table = QStringLiteral("tb%1").arg(t);
            QStringList phrases;
            if (!readLines(args[t + 1], phrases)) {
                std::fprintf(stderr, "phrasedb: cannot read %s\n", qPrintable(args[t + 1]));
                rc = 1;
                break;
            }
            if (!q.exec(nudgewell::PhraseTables::createStatement(table))) {
                rc = 1;
                break;
            }
            // Prepared once per table; each exec consumes the one value bound just before it into
            // the thkr column.
            q.prepare(QStringLiteral("INSERT INTO %1 (thkr) VALUES (?)").arg(table));
            for (const QString& p : phrases) {
                q.addBindValue(p);
                if (!q.exec()) {
                    rc = 1;
                    break;
                }
            }
        }
        // Commit happens only if every file and insert succeeded; otherwise the uncommitted file
        // is deleted below.
        if (rc == 0 && !db.commit()) rc = 1;
        if (rc != 0) std::fprintf(stderr, "phrasedb: %s\n", qPrintable(q.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("build"));
    if (rc != 0) {
        QFile::remove(tmp);
        return rc;
    }
    // QFile::rename does not overwrite an existing file, so the old output is removed first.
    QFile::remove(out);
    if (!QFile::rename(tmp, out)) {
        std::fprintf(stderr, "phrasedb: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
