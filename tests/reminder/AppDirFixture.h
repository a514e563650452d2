#pragma once
// A throw-away application directory for the reminder (data folder, settings files, phrase
// database) that the program is pointed at while the object lives.
#include "reminder/core/AppPaths.h"
#include "reminder/core/Form2.h"
#include "reminder/core/InstanceLock.h"
#include "reminder/core/PhraseTables.h"
#include "reminder/phrases/PhraseColumn.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

struct AppDirFixture {
    QTemporaryDir dir;

    AppDirFixture()
    {
        QDir(dir.path()).mkpath(QStringLiteral("nudgewell/upd"));
        use();
    }
    ~AppDirFixture()
    {
        nudgewell::AppPaths::setAppDirOverride(QString());
        nudgewell::InstanceLock::setDirOverride(QString());
        nudgewell::phrasecolumn::setModuleDir(QString());
    }

    // Points the reminder here again after another directory took over. Each directory has its
    // own single-instance lock, so a main window never meets another one's.
    void use() const
    {
        nudgewell::AppPaths::setAppDirOverride(dir.path());
        nudgewell::InstanceLock::setDirOverride(dir.path());
        // The program's phrase reader module, as beside the real executable.
        nudgewell::phrasecolumn::setModuleDir(QStringLiteral(NUDGEWELL_APP_DIR));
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

    // nudgewell.nwd with tables tb1..tb3 holding the given phrases.
    void makeDatabase(const QStringList& tb1 = {}, const QStringList& tb2 = {}, const QStringList& tb3 = {}) const
    {
        const QString conn = QStringLiteral("app-dir-fixture");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
            db.setDatabaseName(path(QStringLiteral("nudgewell.nwd")));
            db.open();
            QSqlQuery q(db);
            const QList<QStringList> tables{tb1, tb2, tb3};
            for (int t = 0; t < 3; ++t) {
                const QString name = QStringLiteral("tb%1").arg(t + 1);
                q.exec(QStringLiteral("DROP TABLE IF EXISTS ") + name);
                q.exec(nudgewell::PhraseTables::createStatement(name));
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
