#pragma once
// A throw-away application directory for the reminder: data folder, settings files and a
// phrase database with chosen rows.
#include "reminder/core/AppPaths.h"
#include "reminder/core/Form2.h"
#include "reminder/core/TrayArea.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

struct CoreFixture {
    QTemporaryDir dir;

    CoreFixture()
    {
        QDir(dir.path()).mkpath(QStringLiteral("nudgewell/upd"));
        AppPaths::setAppDirOverride(dir.path());
        Form2::setInstanceLockDir(dir.path());
        // Hiding to the tray needs a notification area; the test platform has none.
        TrayArea::setAvailableOverride(1);
    }
    ~CoreFixture()
    {
        AppPaths::setAppDirOverride(QString());
        Form2::setInstanceLockDir(QString());
        TrayArea::setAvailableOverride(-1);
    }

    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }

    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    }
    QByteArray readFile(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    void setOption(const QByteArray& line) const { writeFile(QStringLiteral("nudgewell/option.txt"), line); }
    void setBackground(const QByteArray& line) const { writeFile(QStringLiteral("nudgewell/background.txt"), line); }

    // nudgewell.nwd with tables tb1..tb3 holding the given phrases.
    void makeDatabase(const QStringList& tb1, const QStringList& tb2 = {}, const QStringList& tb3 = {}) const
    {
        const QString conn = QStringLiteral("fixture");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
            db.setDatabaseName(path(QStringLiteral("nudgewell.nwd")));
            db.open();
            QSqlQuery q(db);
            const QList<QStringList> tables{tb1, tb2, tb3};
            for (int t = 0; t < 3; ++t) {
                const QString name = QStringLiteral("tb%1").arg(t + 1);
                q.exec(QStringLiteral("DROP TABLE IF EXISTS ") + name);
                q.exec(QStringLiteral("CREATE TABLE %1 (Id INTEGER PRIMARY KEY AUTOINCREMENT, thkr TEXT)").arg(name));
                for (const QString& p : tables[t]) {
                    q.prepare(QStringLiteral("INSERT INTO %1 (thkr) VALUES (?)").arg(name));
                    q.addBindValue(p);
                    q.exec();
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(conn);
    }
};
