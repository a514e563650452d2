// The settings dialog's screen page: screen.txt comes in and goes out again on Apply, the
// classic files keep their bytes, a screen not plugged in now stays chosen, a damaged file is
// told and mended, and the main window follows: a hold turned off ends, the snooze leaves the
// tray menu.
#include "common/AppSetup.h"
#include "common/MsgBox.h"
#include "reminder/core/Form2.h"
#include "reminder/core/HoldGate.h"
#include "reminder/core/ScreenSettings.h"
#include "reminder/platform/DesktopQuietWatch.h"
#include "reminder/platform/NotifyRoute.h"
#include "reminder/settings/Form3.h"
#include "reminder/settings/ScreenTab.h"
#include "tests/reminder/settings/SettingsFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>

using namespace nudgewell;

namespace {

struct TabFixture : SettingsFixture {
    QByteArray screenFile() const { return readFile(QStringLiteral("nudgewell/screen.txt")); }
    QByteArray classicFiles() const
    {
        return readFile(QStringLiteral("nudgewell/option.txt")) + readFile(QStringLiteral("nudgewell/background.txt"))
            + readFile(QStringLiteral("nudgewell/sc.txt"));
    }
};

ScreenSettings unusual()
{
    ScreenSettings s;
    s.holdFullScreen = false;
    s.holdSessionInhibitors = false;
    s.snoozeMenu = false;
    s.screen = ScreenSettings::Screen::Named;
    s.screenName = QStringLiteral("HDMI-9"); // not plugged in here
    s.route = ScreenSettings::Route::Notifications;
    return s;
}

} // namespace

class TestScreenTab : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { suite::setProgramTitle(QStringLiteral("Nudgewell")); }

    void lastTabAfterThePrayerTimes()
    {
        TabFixture fx;
        Form3 d(fx.main.get());
        QCOMPARE(d.tabs->tabText(4), QStringLiteral("الشاشة"));
        QVERIFY(d.screenTab->isHidden());
        d.tabs->setCurrentIndex(4);
        QVERIFY(!d.screenTab->isHidden());
        for (int i = 0; i < 4; ++i) QVERIFY(d.page[i]->isHidden());
        // A new user: every hold on, the primary screen, the popup.
        ScreenTab* t = d.screenTab;
        QVERIFY(t->HoldFullScreen->isChecked() && t->HoldDoNotDisturb->isChecked() && t->HoldSession->isChecked());
        QVERIFY(t->SnoozeMenu->isChecked());
        // The holds offered are those the platform reads as its desktop names them.
        const DesktopQuietWatch::Sources offered = DesktopQuietWatch::readableSources();
        QCOMPARE(t->HoldDoNotDisturb->isVisibleTo(t), offered.testFlag(DesktopQuietWatch::DoNotDisturb));
        QCOMPARE(t->HoldSession->isVisibleTo(t), offered.testFlag(DesktopQuietWatch::SessionInhibitors));
        QVERIFY(t->HoldFullScreen->isVisibleTo(t));
        QVERIFY(t->ScreenPrimary->isChecked());
        QVERIFY(!t->ScreenList->isEnabled());
        QVERIFY(t->RoutePopup->isChecked() && t->RoutePopup->isEnabled());
        QVERIFY(t->RouteNote->isHidden());
        // Untouched, Apply writes no file.
        d.Command2_Click();
        QVERIFY(!QFile::exists(ScreenSettingsFile::path()));
    }

    void loadAndApplyRoundTrip()
    {
        TabFixture fx;
        QVERIFY(ScreenSettingsFile::write(unusual()));
        fx.main->applyScreenSettings();
        const QByteArray classic = fx.classicFiles();
        Form3 d(fx.main.get());
        ScreenTab* t = d.screenTab;
        QVERIFY(!t->HoldFullScreen->isChecked());
        QVERIFY(t->HoldDoNotDisturb->isChecked());
        QVERIFY(!t->HoldSession->isChecked());
        QVERIFY(!t->SnoozeMenu->isChecked());
        QVERIFY(t->ScreenNamed->isChecked());
        QVERIFY(t->ScreenList->isEnabled());
        // The chosen screen is not plugged in: it stays chosen, and says so.
        QCOMPARE(t->ScreenList->currentData().toString(), QStringLiteral("HDMI-9"));
        QVERIFY(t->ScreenList->currentText().contains(QStringLiteral("HDMI-9")));
        QVERIFY(t->ScreenList->currentText().endsWith(QStringLiteral("(غير موصولة الآن)")));
        // Every entry begins with Arabic words, so it reads right to left wherever it is shown.
        for (int i = 0; i < t->ScreenList->count(); ++i) {
            const QString entry = t->ScreenList->itemText(i);
            QVERIFY2(entry.startsWith(QStringLiteral("الشاشة ")) && entry.isRightToLeft(), qPrintable(entry));
        }
        QVERIFY(t->RouteNotifications->isChecked());
        QVERIFY(t->collect() == unusual());

        // Changed and applied.
        t->ScreenPointer->setChecked(true);
        t->HoldFullScreen->setChecked(true);
        t->RoutePopup->setChecked(true);
        d.Command2_Click();
        const ScreenSettings saved = ScreenSettingsFile::read().settings;
        QCOMPARE(saved.screen, ScreenSettings::Screen::UnderPointer);
        QVERIFY(saved.holdFullScreen);
        // Where the platform has no notification service the choice is not offered, and the
        // stored wish stays as it was.
        QCOMPARE(saved.route, NotifyRoute::platformOffersService() ? ScreenSettings::Route::Popup
                                                                   : ScreenSettings::Route::Notifications);
        QVERIFY(!saved.holdSessionInhibitors);
        QVERIFY(fx.main->screenSettings() == saved);
        QCOMPARE(fx.classicFiles(), classic);
        QVERIFY(fx.boxes.shown().empty());
    }

    void damagedFileToldAndMended()
    {
        TabFixture fx;
        fx.writeFile(QStringLiteral("nudgewell/screen.txt"), "hold.fullscreen=perhaps\nscreen=left\n");
        Form3 d(fx.main.get());
        QVERIFY(!d.screenTab->Problems->isHidden());
        QVERIFY(d.screenTab->Problems->text().contains(QStringLiteral("screen.txt")));
        QVERIFY(d.screenTab->Problems->text().contains(QStringLiteral("hold.fullscreen")));
        d.Command2_Click();
        const auto r = ScreenSettingsFile::read();
        QVERIFY(r.problems.isEmpty());
        QVERIFY(r.settings == ScreenSettings());
    }

    // A hold turned off ends at once; the snooze menu goes, and a snooze with it (there would be
    // no way back).
    void mainWindowFollows()
    {
        TabFixture fx;
        HoldGate* gate = fx.main->holdGate();
        gate->snoozeFor(30);
        gate->set(HoldGate::FullScreen, true);
        QVERIFY(fx.main->snoozeMenu->menuAction()->isVisible());
        Form3 d(fx.main.get());
        d.screenTab->HoldFullScreen->setChecked(false);
        d.screenTab->SnoozeMenu->setChecked(false);
        d.Command2_Click();
        QVERIFY(!gate->holds(HoldGate::FullScreen));
        QVERIFY(!gate->holds(HoldGate::Snoozed));
        QVERIFY(!gate->holdsReminders());
        QVERIFY(!fx.main->snoozeMenu->menuAction()->isVisible());
        // And back on.
        Form3 again(fx.main.get());
        again.screenTab->SnoozeMenu->setChecked(true);
        again.Command2_Click();
        QVERIFY(fx.main->snoozeMenu->menuAction()->isVisible());
    }
};

QTEST_MAIN(TestScreenTab)
#include "test_screen_tab.moc"
