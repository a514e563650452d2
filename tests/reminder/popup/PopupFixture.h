#pragma once
// A throw-away application directory with chosen settings files, a manual time base and a
// main window whose cycle runs with the reminder popup.
#include "common/MsgBox.h"
#include "reminder/core/Clock.h"
#include "reminder/core/ExtraTimer.h"
#include "reminder/core/Form2.h"
#include "reminder/core/TrayArea.h"
#include "reminder/popup/Form1.h"
#include "tests/reminder/AppDirFixture.h"

#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <memory>

struct PopupFixture : AppDirFixture {
    suite::MsgBoxRecorder boxes;
    std::unique_ptr<nudgewell::ManualClock> clock;
    std::unique_ptr<nudgewell::Form2> main;

    // sc.txt holds scLine; an empty scLine leaves the file out.
    explicit PopupFixture(const QByteArray& scLine = "0,100,100,12,#FALSE#,#FALSE#\r\n")
    {
        nudgewell::TrayArea::setAvailableOverride(1);
        writeFile(QStringLiteral("nudgewell/option.txt"), "#TRUE#,#FALSE#,#FALSE#\r\n");
        if (!scLine.isEmpty()) setSc(scLine);
        clock = std::make_unique<nudgewell::ManualClock>();
    }
    ~PopupFixture()
    {
        main.reset();
        clock.reset();
        nudgewell::TrayArea::setAvailableOverride(-1);
        nudgewell::Form1::setRandomGenerator(nullptr);
    }

    void setSc(const QByteArray& line) const { writeFile(QStringLiteral("nudgewell/sc.txt"), line); }
    void removeSc() const { QFile::remove(path(QStringLiteral("nudgewell/sc.txt"))); }

    // The main window, shown and stopped (no background.txt).
    nudgewell::Form2& window()
    {
        if (!main) main = std::make_unique<nudgewell::Form2>();
        return *main;
    }

    // Start with an interval in seconds and a stay in seconds.
    void start(int interval = 5, int stay = 10, const QString& background = QStringLiteral("1"))
    {
        nudgewell::Form2& f = window();
        f.Text5 = background;
        f.Text1->setText(QString::number(interval));
        f.Text2->setText(QString::number(stay));
        f.Option1->setChecked(true);
        f.Command1_Click();
    }

    nudgewell::Form1* popup() { return window().popup(); }

    // Runs the cycle until the next reminder has been prepared (its slide-in timer is on).
    bool untilPrepared()
    {
        return clock->advanceUntil([&] { return popup()->Timer1->isActive(); }, 120000);
    }
    bool untilStaying()
    {
        return clock->advanceUntil([&] { return popup()->Timer2->Enabled(); }, 120000);
    }
    bool untilSlidingOut()
    {
        return clock->advanceUntil([&] { return popup()->Timer3->isActive(); }, 120000);
    }
    bool untilEnded()
    {
        return clock->advanceUntil([&] { return window().Timer1->Enabled(); }, 120000);
    }

    // The whole screen in twips.
    static QRect screenTwips()
    {
        const QRect g = QGuiApplication::primaryScreen()->geometry();
        return QRect(g.x() * 15, g.y() * 15, g.width() * 15, g.height() * 15);
    }
};
