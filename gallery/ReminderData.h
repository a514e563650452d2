#pragma once
// A throw-away application directory for the reminder's windows in the gallery.
#include "reminder/core/AppPaths.h"
#include "reminder/core/Form2.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Points the reminder at dir and writes its three settings files. Each window keeps a directory
// of its own, so its main window never meets another one's single-instance lock.
inline void prepareReminderData(const QTemporaryDir& dir, const QByteArray& option, const QByteArray& sc,
                                const QByteArray& background)
{
    QDir(dir.path()).mkpath(QStringLiteral("nudgewell/upd"));
    AppPaths::setAppDirOverride(dir.path());
    Form2::setInstanceLockDir(dir.path());
    const struct { const char* name; const QByteArray& bytes; } files[] = {
        {"option.txt", option}, {"sc.txt", sc}, {"background.txt", background}};
    for (const auto& file : files) {
        QFile f(dir.path() + QStringLiteral("/nudgewell/") + QLatin1String(file.name));
        if (f.open(QIODevice::WriteOnly)) f.write(file.bytes);
    }
}
