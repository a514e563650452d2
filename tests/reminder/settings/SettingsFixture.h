#pragma once
// The main window over a throw-away data folder, as the settings dialog finds it: the classic
// three files in place, start-up entries in a folder of the test's own, message boxes recorded.
#include "common/MsgBox.h"
#include "reminder/core/Form2.h"
#include "reminder/settings/StartUP.h"
#include "reminder/platform/linux/Autostart.h"
#include "tests/reminder/core/CoreFixture.h"

#include <QTest>
#include <memory>

struct SettingsFixture : CoreFixture {
    std::unique_ptr<nudgewell::Form2> main;
    suite::MsgBoxRecorder boxes;

    SettingsFixture()
    {
        nudgewell::StartUP::setAutostartDirOverride(path(QStringLiteral("autostart")));
        makeDatabase({});
        setOption("#TRUE#,#FALSE#,#FALSE#\r\n");
        setBackground("\"1\",\"MS Sans Serif\",\"0\",\"5\",\"10\",#TRUE#,#FALSE#\r\n");
        writeFile(QStringLiteral("nudgewell/sc.txt"), "0,100,100,12,#FALSE#,#FALSE#\r\n");
        main = std::make_unique<nudgewell::Form2>();
        QTest::qWait(0); // start-up's watches
        boxes.clear();
    }
    ~SettingsFixture()
    {
        main.reset();
        nudgewell::StartUP::setAutostartDirOverride(QString());
    }
};
