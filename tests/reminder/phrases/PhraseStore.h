/*
 * Seeds the phrase tables, runs raw SQL, reads rows back and reads or writes option.txt, all
 * without going through the program's own code. Each database access opens a named SQLite
 * connection for that one call and removes it afterwards, so no connection of this class is left
 * open while the program under test works on the file. Constructing a store builds the database
 * through the fixture, so a store is ready to fill as soon as it exists.
 */
#pragma once
// A temporary application directory with a real phrase database (tb1, tb2, tb3) and a data
// folder, and ways to read the tables behind the program's back.
#include "tests/reminder/AppDirFixture.h"
#include "tests/reminder/AsUnprivileged.h"

#include <QPair>
#include <QSqlError>
#include <QVariant>

class PhraseStore {
public:
    PhraseStore() { m_dir.makeDatabase(); }

    QString appDir() const { return m_dir.dir.path(); }
    QString dbPath() const { return m_dir.path(QStringLiteral("nudgewell.nwd")); }
    QString optionPath() const { return m_dir.path(QStringLiteral("nudgewell/option.txt")); }

    // All phrases go in one transaction. The table name is spliced into the SQL text and the
    // phrase is bound, so quotes or SQL-looking text in a phrase are stored as typed.
    void add(const QString& table, const QStringList& phrases)
    {
        withDb([&](QSqlDatabase& db) {
            db.transaction();
            for (const QString& p : phrases) {
                QSqlQuery q(db);
                q.prepare(QStringLiteral("INSERT INTO %1 (thkr) VALUES (?)").arg(table));
                q.addBindValue(p);
                q.exec();
            }
            db.commit();
        });
    }
    // Runs one statement and reads no result, for things the program cannot do itself, such as a
    // NULL row or a rebuilt table.
    void exec(const QString& sql)
    {
        withDb([&](QSqlDatabase& db) { QSqlQuery(db).exec(sql); });
    }

    // (Id, thkr) of every row, in key order; a NULL phrase reads as "<null>".
    QList<QPair<qint64, QString>> rows(const QString& table) const
    {
        QList<QPair<qint64, QString>> out;
        withDb([&](QSqlDatabase& db) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT Id, thkr FROM %1 ORDER BY Id").arg(table));
            while (q.next())
                out.append({q.value(0).toLongLong(), q.value(1).isNull() ? QStringLiteral("<null>") : q.value(1).toString()});
        });
        return out;
    }
    // Built on rows(), so a NULL phrase comes out as "<null>" here too.
    QStringList phrases(const QString& table) const
    {
        QStringList out;
        for (const auto& r : rows(table)) out << r.second;
        return out;
    }

    void writeOption(const QByteArray& bytes) const { m_dir.writeFile(QStringLiteral("nudgewell/option.txt"), bytes); }
    QByteArray option() const { return m_dir.readFile(QStringLiteral("nudgewell/option.txt")); }

private:
    // The handle lives in the inner scope so it is destroyed before removeDatabase; otherwise Qt
    // reports the connection as still in use. If the file cannot be opened, f is never called and
    // the caller's output stays empty.
    template <typename F> void withDb(F f) const
    {
        const QString name = QStringLiteral("phrase-store-check");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(dbPath());
            if (db.open()) f(db);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    AppDirFixture m_dir;
};
