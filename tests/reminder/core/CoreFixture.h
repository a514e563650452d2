#pragma once
// A throw-away application directory for the reminder in a session beside a notification area.
#include "reminder/core/TrayArea.h"
#include "tests/reminder/AppDirFixture.h"

struct CoreFixture : AppDirFixture {
    // Hiding to the tray needs a notification area; the test platform has none.
    CoreFixture() { nudgewell::TrayArea::setAvailableOverride(1); }
    ~CoreFixture() { nudgewell::TrayArea::setAvailableOverride(-1); }

    void setOption(const QByteArray& line) const { writeFile(QStringLiteral("nudgewell/option.txt"), line); }
    void setBackground(const QByteArray& line) const { writeFile(QStringLiteral("nudgewell/background.txt"), line); }
};
