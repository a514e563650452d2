#pragma once
// A temporary application directory with a real phrase database (tb1, tb2, tb3) and a data
// folder, and ways to read the tables behind the program's back.
#include "reminder/core/AppPaths.h"
#include "tests/reminder/AsUnprivileged.h"

#include <QDir>
#include <QFile>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

class PhraseStore {
public:
    PhraseStore()
    {
        m_root = m_tmp.path();
        AppPaths::setAppDirOverride(m_root);
        QDir().mkpath(m_root + QStringLiteral("/nudgewell"));
        withDb([](QSqlDatabase& db) {
            for (const char* t : {"tb1", "tb2", "tb3"})
                QSqlQuery(db).exec(QStringLiteral("CREATE TABLE %1 (Id INTEGER PRIMARY KEY AUTOINCREMENT, thkr TEXT)")
                                       .arg(QLatin1String(t)));
        });
    }
    ~PhraseStore() { AppPaths::setAppDirOverride(QString()); }

    QString appDir() const { return m_root; }
    QString dbPath() const { return m_root + QStringLiteral("/nudgewell.nwd"); }
    QString optionPath() const { return m_root + QStringLiteral("/nudgewell/option.txt"); }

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
    QStringList phrases(const QString& table) const
    {
        QStringList out;
        for (const auto& r : rows(table)) out << r.second;
        return out;
    }

    void writeOption(const QByteArray& bytes) const
    {
        QFile f(optionPath());
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
    QByteArray option() const
    {
        QFile f(optionPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private:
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

    QTemporaryDir m_tmp;
    QString m_root;
};
