// The tray icon, its menu and the ways between the shown window and the tray.
#include "PopupFixture.h"

#include "common/AppSetup.h"
#include "reminder/core/HoldGate.h"
#include "reminder/core/ProgramIcon.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QProxyStyle>
#include <QMenuBar>
#include <QSignalSpy>
#include <QtTest>

using namespace nudgewell;

namespace {

bool running(Form2& f) { return !f.Text1->isEnabled() && !f.Text2->isEnabled(); }

// The SVG libraries and plugins this process has loaded so far.
QStringList svgCodeLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("/proc/self/maps unreadable")};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString file = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if ((file.contains(QLatin1String("libQt6Svg")) || file.contains(QLatin1String("qsvg"))) && !found.contains(file))
            found << file;
    }
    return found;
}

// Under the test platform the style reads its own icons guessing their format, and guessing
// loads every image plugin; without them the check sees only what the program loads.
class StyleWithoutIcons : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap, const QStyleOption*, const QWidget*) const override { return QIcon(); }
};

QList<int> sides(const QIcon& icon)
{
    QList<int> list;
    for (const QSize& s : icon.availableSizes()) {
        if (s.width() != s.height()) return {-1};
        list << s.width();
    }
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

class TestTray : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { suite::setProgramTitle(QStringLiteral("Nudgewell")); }
    // First: the libraries a process has loaded stay loaded, and later tests show windows
    // that draw SVG pictures.
    void restsWithoutSvgCode();
    void iconSettings();
    void rightButtonOpensMenu_data();
    void rightButtonOpensMenu();
    void hideAndRestore_data();
    void hideAndRestore();
    void remindersGoOnInTheTray();
    void startUpHidesToTray();
    void withoutNotificationArea();
    void exitFromMenu();
    void menuOpenHoldsTheReminder_data();
    void menuOpenHoldsTheReminder();
    void snoozeChosenFromTheMenu();
    void desktopMenuThatNeverSaysClosed();
    void toolTipWhenStopped();
};

void TestTray::restsWithoutSvgCode()
{
    // Started with a saved cycle of 59 minutes: hidden in the tray, the popup waiting off the
    // screen for its first reminder.
    const QString style = QApplication::style()->name();
    QApplication::setStyle(new StyleWithoutIcons(style));
    auto restore = qScopeGuard([&] { QApplication::setStyle(style); });
    PopupFixture fx;
    fx.writeFile(QStringLiteral("nudgewell/background.txt"), "\"1\",\"Tahoma\",\"0\",\"59\",\"10\",#FALSE#,#TRUE#\r\n");
    Form2& f = fx.window();
    QVERIFY(f.isHidden());
    QVERIFY(running(f));
    QVERIFY(f.popup());
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(10);
    }
    const QList<int> want{16, 22, 24, 32, 48, 64, 128, 256};
    QCOMPARE(sides(programIcon()), want);
    for (int side : want) QCOMPARE(programIcon().pixmap(QSize(side, side)).size(), QSize(side, side));
    QCOMPARE(sides(f.TA1->Icon()), want);
    QCOMPARE(sides(f.windowIcon()), want);
    QCOMPARE(svgCodeLoaded(), QStringList());
}

void TestTray::iconSettings()
{
    PopupFixture fx;
    Form2& f = fx.window();
    // The program's name, then the hijri date (and the next prayer once there is a place).
    const QStringList tip = f.TA1->ToolTip().split(QLatin1Char('\n'));
    QCOMPARE(tip.value(0), QStringLiteral("برنامج Nudgewell"));
    QVERIFY(tip.value(1).endsWith(QStringLiteral(" هـ")));
    QVERIFY(!f.TA1->Icon().isNull());
    QVERIFY(!f.TA1->Icon().pixmap(32, 32).isNull());
    QVERIFY(!f.TA1->Visible());
    // The menu lives outside the menu bar.
    for (QAction* a : f.menuBar()->actions()) {
        QVERIFY(a != f.tary->menuAction());
        QVERIFY(a->text() != QStringLiteral("tary"));
    }
    QVERIFY(f.menuBar()->actions().contains(f.Minimize));
    QCOMPARE(f.Minimize->text(), QStringLiteral("تصغير"));
}

void TestTray::rightButtonOpensMenu_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("opens");
    QTest::newRow("right") << 2 << true;
    QTest::newRow("left") << 1 << false;
    QTest::newRow("middle") << 4 << false;
}

void TestTray::rightButtonOpensMenu()
{
    QFETCH(int, button);
    QFETCH(bool, opens);
    PopupFixture fx;
    Form2& f = fx.window();
    f.Minimize->trigger();
    f.TA1->mouseDown(button);
    QCOMPARE(f.tary->isVisible(), opens);
    QVERIFY(f.isHidden());
    if (!opens) return;
    const QList<QAction*> items = f.tary->actions();
    QCOMPARE(int(items.size()), 6);
    QCOMPARE(items[0]->text(), QStringLiteral("خروج"));
    QVERIFY(items[1]->isSeparator());
    QCOMPARE(items[2]->text(), QStringLiteral("تكبير"));
    QVERIFY(items[3]->isSeparator());
    QCOMPARE(items[4]->text(), QStringLiteral("مواقيت الصلاة"));
    QCOMPARE(items[5]->menu(), f.snoozeMenu);
    QCOMPARE(items[5]->text(), QStringLiteral("إيقاف مؤقت"));
    QCOMPARE(items[0], f.exit2);
    QCOMPARE(items[2], f.Max);
    f.tary->close();
}

void TestTray::hideAndRestore_data()
{
    QTest::addColumn<bool>("run");
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("running, by the menu") << true << true;
    QTest::newRow("stopped, by the menu") << false << true;
    QTest::newRow("running, by the icon") << true << false;
    QTest::newRow("stopped, by the icon") << false << false;
}

void TestTray::hideAndRestore()
{
    QFETCH(bool, run);
    QFETCH(bool, byMenu);
    PopupFixture fx;
    Form2& f = fx.window();
    if (run) fx.start(5, 10);
    QVERIFY(f.isVisible());
    f.Minimize->trigger();
    QVERIFY(f.isHidden());
    QVERIFY(f.TA1->Visible());
    QCOMPARE(running(f), run);

    if (byMenu) f.Max->trigger();
    else f.TA1->restore();
    QVERIFY(f.isVisible());
    QVERIFY(!f.isMinimized());
    QVERIFY(!f.TA1->Visible());
    // Back in the state in which it was hidden.
    QCOMPARE(running(f), run);
    QCOMPARE(f.Timer1->Enabled(), run);
}

void TestTray::remindersGoOnInTheTray()
{
    PopupFixture fx;
    Form2& f = fx.window();
    fx.start(5, 3);
    f.Minimize->trigger();
    for (int i = 0; i < 3; ++i) {
        const qint64 t = fx.clock->now();
        QVERIFY(fx.untilPrepared());
        QCOMPARE(fx.clock->now() - t, qint64(5001));
        QVERIFY(fx.untilEnded());
    }
    QVERIFY(f.isHidden());
}

void TestTray::startUpHidesToTray()
{
    PopupFixture fx;
    fx.writeFile(QStringLiteral("nudgewell/background.txt"), "\"1\",\"MS Sans Serif\",\"0\",\"5\",\"10\",#TRUE#,#FALSE#\r\n");
    Form2& f = fx.window();
    QVERIFY(f.isHidden());
    QVERIFY(f.TA1->Visible());
    QVERIFY(running(f));
    QVERIFY(fx.untilPrepared());
}

void TestTray::withoutNotificationArea()
{
    // With nowhere to put the icon, hiding would leave no way back: the window stays in view
    // (minimised, it could be lost where there is no task bar either), and the user is told why.
    PopupFixture fx;
    TrayArea::setAvailableOverride(0);
    fx.writeFile(QStringLiteral("nudgewell/background.txt"), "\"1\",\"MS Sans Serif\",\"0\",\"5\",\"10\",#TRUE#,#FALSE#\r\n");
    Form2& f = fx.window();
    QVERIFY(!f.isHidden());
    QVERIFY(!f.isMinimized());
    QVERIFY(!f.TA1->Visible());
    QVERIFY(running(f));
    QTRY_COMPARE(fx.boxes.shown().size(), size_t(1));
    QVERIFY(fx.boxes.shown().front().text.contains(QStringLiteral("منطقة إشعارات")));
    QVERIFY(fx.untilPrepared());
    QCOMPARE(fx.boxes.shown().size(), size_t(1)); // once

    f.showNormal();
    QVERIFY(!f.isMinimized());
    f.Minimize->trigger();
    QVERIFY(!f.isHidden());
    QVERIFY(f.isMinimized());
    QVERIFY(!f.TA1->Visible());
}

void TestTray::exitFromMenu()
{
    PopupFixture fx;
    Form2& f = fx.window();
    fx.start(5, 10);
    QVERIFY(fx.untilStaying());
    QPointer<Form1> p = f.popup();
    f.Minimize->trigger();
    QSignalSpy end(&f, &Form2::programEnd);
    f.exit2->trigger();
    QCOMPARE(end.count(), 1);
    QVERIFY(p.isNull());
    QVERIFY(!f.TA1->Visible());
}

// A menu of the program open (the tray menu, its snooze submenu, a menu of the main window): the
// reminder due meanwhile waits until the last one closes, then comes at once, and only one
// however many intervals passed.
void TestTray::menuOpenHoldsTheReminder_data()
{
    QTest::addColumn<QString>("menus");
    QTest::addColumn<bool>("drawnByDesktop"); // only its signals: a status-notifier host draws it
    QTest::newRow("tray menu") << QStringLiteral("tray") << false;
    QTest::newRow("tray menu and its snooze submenu") << QStringLiteral("tray snooze") << false;
    QTest::newRow("the main window's menu") << QStringLiteral("file") << false;
    QTest::newRow("tray menu drawn by the desktop") << QStringLiteral("tray") << true;
}

void TestTray::menuOpenHoldsTheReminder()
{
    QFETCH(QString, menus);
    QFETCH(bool, drawnByDesktop);
    PopupFixture fx;
    Form2& f = fx.window();
    fx.start(5, 3);
    const bool fromTray = menus != QLatin1String("file");
    if (fromTray) f.Minimize->trigger();
    QList<QMenu*> open;
    for (const QString& m : menus.split(QLatin1Char(' ')))
        open << (m == QLatin1String("tray") ? f.tary : m == QLatin1String("snooze") ? f.snoozeMenu : f.menuBar()->actions()[0]->menu());
    int prepared = 0;
    connect(fx.popup()->Timer4, &ClockTimer::timeout, this, [&] { ++prepared; });
    fx.clock->advance(1000);
    for (QMenu* m : open) {
        if (drawnByDesktop) Q_EMIT m->aboutToShow();
        else m->popup(QPoint(20, 20));
    }
    if (!drawnByDesktop) QVERIFY(open.last()->isVisible());

    fx.clock->advance(12000); // two intervals
    QCoreApplication::processEvents();
    QCOMPARE(prepared, 0);
    QVERIFY(!fx.popup()->Timer4->isActive());

    // Closing a submenu leaves its menu open, still holding.
    for (qsizetype i = open.size() - 1; i >= 0; --i) {
        if (i == 0) {
            QCoreApplication::processEvents();
            QCOMPARE(prepared, 0);
            QVERIFY(!fx.popup()->Timer4->isActive());
        }
        if (drawnByDesktop) Q_EMIT open[i]->aboutToHide();
        else open[i]->hide();
    }
    QTRY_VERIFY(fx.popup()->Timer4->isActive());
    QVERIFY(fx.untilEnded());
    QCOMPARE(prepared, 1);
    // Then the cycle as before: the next one a whole interval after it has gone.
    const qint64 ended = fx.clock->now();
    QVERIFY(fx.untilPrepared());
    QCOMPARE(fx.clock->now() - ended, qint64(5001));
    QCOMPARE(prepared, 2);
}

// "Pause" chosen from the open menu: the menu closes before the choice takes effect, and the
// reminder that waited for it does not come.
void TestTray::snoozeChosenFromTheMenu()
{
    PopupFixture fx;
    Form2& f = fx.window();
    fx.start(5, 3);
    f.Minimize->trigger();
    int prepared = 0;
    connect(fx.popup()->Timer4, &ClockTimer::timeout, this, [&] { ++prepared; });
    f.tary->popup(QPoint(20, 20));
    f.snoozeMenu->popup(QPoint(40, 40));
    fx.clock->advance(6000);
    // As Qt does on a click: the menus hide, then the item is triggered.
    f.snoozeMenu->hide();
    f.tary->hide();
    f.snooze30->trigger();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    fx.clock->advance(1000);
    QCOMPARE(prepared, 0);
    QVERIFY(f.holdGate()->holds(HoldGate::Snoozed));
}

// A desktop that draws the menu may never say it closed: the menu holds a minute at most.
void TestTray::desktopMenuThatNeverSaysClosed()
{
    PopupFixture fx;
    Form2& f = fx.window();
    fx.start(5, 3);
    f.Minimize->trigger();
    const qint64 opened = fx.clock->now();
    Q_EMIT f.tary->aboutToShow();
    QVERIFY(fx.untilPrepared());
    const qint64 after = fx.clock->now() - opened;
    QVERIFY2(after > 60000 && after <= 66000, qPrintable(QString::number(after)));
}

// The tooltip says when reminders are stopped, and how to start them again: a window opened from
// the menu bar stops the cycle, as does Stop.
void TestTray::toolTipWhenStopped()
{
    const QString stopped = QStringLiteral("التذكير متوقف؛ للاستئناف: «ابدأ» في النافذة الرئيسية");
    PopupFixture fx;
    Form2& f = fx.window();
    QVERIFY(f.TA1->ToolTip().split(QLatin1Char('\n')).contains(stopped));
    fx.start(5, 10);
    QVERIFY2(!f.TA1->ToolTip().contains(QStringLiteral("متوقف")), qPrintable(f.TA1->ToolTip()));

    QTimer closer;
    connect(&closer, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
    closer.start(20);
    QAction* about = nullptr;
    for (QAction* a : f.menuBar()->actions()[2]->menu()->actions())
        if (a->text() == QStringLiteral("عن البرنامج")) about = a;
    QVERIFY(about);
    about->trigger();
    QVERIFY(!running(f));
    QVERIFY(f.TA1->ToolTip().split(QLatin1Char('\n')).contains(stopped));
    // Snoozed while stopped: still the way back, not the snooze.
    f.snooze30->trigger();
    QVERIFY(f.TA1->ToolTip().split(QLatin1Char('\n')).contains(stopped));
    QVERIFY(!f.TA1->ToolTip().contains(QStringLiteral("مؤقتاً")));

    fx.start(5, 10);
    QVERIFY(!f.TA1->ToolTip().contains(stopped));
    QVERIFY(f.TA1->ToolTip().contains(QStringLiteral("مؤقتاً")));
}

QTEST_MAIN(TestTray)
#include "test_tray.moc"
