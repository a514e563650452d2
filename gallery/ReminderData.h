#pragma once
// The reminder's windows in the gallery stand on the tests' throw-away application directory.
#include "tests/reminder/AppDirFixture.h"

#include <QByteArray>

// Points the reminder at dir and writes its three settings files. Each window keeps a directory
// of its own, so its main window never meets another one's single-instance lock.
inline void prepareReminderData(const AppDirFixture& dir, const QByteArray& option, const QByteArray& sc,
                                const QByteArray& background)
{
    dir.use();
    dir.writeFile(QStringLiteral("nudgewell/option.txt"), option);
    dir.writeFile(QStringLiteral("nudgewell/sc.txt"), sc);
    dir.writeFile(QStringLiteral("nudgewell/background.txt"), background);
}
