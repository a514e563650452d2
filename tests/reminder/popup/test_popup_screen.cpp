// The screen the reminder popup goes to, and the popup following screens that come, go and
// change size. On an X server of its own (Xvfb, whose output and RandR monitors Qt reports as
// screens, changed at run time with xrandr); without one, on the offscreen platform's fixed
// screens, where only the choice itself can be tried. Three screens side by side: the primary
// 0,0 1280x1024, "B" 1280,0 1280x1024 and "C" 2560,0 640x480.
//
// The X server keeps the pointer on its output, and Qt 6.4 reports a new size only for the
// output's own screen, not for a monitor defined over it. So the primary is either a monitor "A"
// over an output as wide as the whole frame buffer (the pointer goes everywhere), or the output
// "screen" itself at 1280x1024, resized by its mode (the pointer stays on it).
#include "common/Twips.h"
#include "reminder/core/Clock.h"
#include "reminder/core/ExtraTimer.h"
#include "reminder/popup/Form1.h"
#include "reminder/popup/PopupScreen.h"
#include "tests/reminder/AppDirFixture.h"
#include "tests/reminder/TestProcesses.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QGlyphRun>
#include <QTextLayout>
#include <QTest>
#include <QWindow>
#include <csignal>
#include <string>
#include <vector>

using namespace nudgewell;
using Choice = ScreenSettings::Screen;

namespace {

constexpr int kWait = 5000;

struct XServer {
    pid_t xvfb = 0;
    QString why; // empty when running

    // Quietly, and blocking the event loop: the X server has made every change before Qt reads
    // any of its notices.
    static bool xrandr(const QStringList& args)
    {
        std::vector<std::string> all{"xrandr"};
        for (const QString& a : args) all.push_back(a.toStdString());
        return testproc::runQuietly(all);
    }

    // The three screens; the frame buffer stays wide enough for a fourth at 3200.
    static bool arrange(bool resizable)
    {
        for (const char* m : {"A", "B", "C", "D"}) xrandr({"--delmonitor", QLatin1String(m)}); // absent ones fail
        bool ok = xrandr({"--fb", "4000x1024", "--output", "screen", "--mode", resizable ? "m1280x1024" : "4000x1024",
                          "--primary"});
        if (!resizable) ok = ok && xrandr({"--setmonitor", "*A", "1280/338x1024/270+0+0", "screen"});
        ok = ok && xrandr({"--setmonitor", "B", "1280/338x1024/270+1280+0", "none"});
        return ok && xrandr({"--setmonitor", "C", "640/169x480/127+2560+0", "none"});
    }

    bool start()
    {
        why = QStringLiteral("the X server could not be started");
        for (const char* tool : {"Xvfb", "xrandr"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
                why = QStringLiteral("%1 is not installed").arg(QLatin1String(tool));
                return false;
            }
        }
        // -noreset: the monitors would go with the server's reset between clients.
        xvfb = testproc::startXvfb({"-screen", "0", "4000x1024x24", "-noreset"});
        if (!xvfb) return false;
        // Modes for the output to be resized to.
        if (!xrandr({"--newmode", "m1280x1024", "0", "1280", "0", "0", "0", "1024", "0", "0", "0"})
            || !xrandr({"--newmode", "m1024x768", "0", "1024", "0", "0", "0", "768", "0", "0", "0"})
            || !xrandr({"--addmode", "screen", "m1280x1024"}) || !xrandr({"--addmode", "screen", "m1024x768"})
            || !arrange(false)) {
            why = QStringLiteral("xrandr could not arrange the screens");
            return false;
        }
        why.clear();
        return true;
    }

    ~XServer() { testproc::stop(xvfb); }
};

XServer* server = nullptr;
bool onX = false;

QScreen* screenNamed(const QString& name)
{
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == name) return s;
    return nullptr;
}

// The screens as Qt sees them, to wait until it has taken a change in.
QString screensSeen()
{
    QStringList seen;
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        seen << QStringLiteral("%1 %2,%3 %4x%5%6")
                    .arg(s->name())
                    .arg(g.x())
                    .arg(g.y())
                    .arg(g.width())
                    .arg(g.height())
                    .arg(s == QGuiApplication::primaryScreen() ? QStringLiteral("*") : QString());
    }
    seen.sort();
    return seen.join(QLatin1Char(';'));
}

QString arrangement(bool resizable)
{
    QStringList seen{QStringLiteral("%1 0,0 1280x1024*").arg(resizable ? QStringLiteral("screen") : QStringLiteral("A")),
                     QStringLiteral("B 1280,0 1280x1024"), QStringLiteral("C 2560,0 640x480")};
    seen.sort();
    return seen.join(QLatin1Char(';'));
}

bool arranged(bool resizable)
{
    if (screensSeen() == arrangement(resizable)) return true;
    return XServer::arrange(resizable) && QTest::qWaitFor([&] { return screensSeen() == arrangement(resizable); }, kWait);
}

bool changeScreens(const QStringList& args)
{
    const QString before = screensSeen();
    return XServer::xrandr(args) && QTest::qWaitFor([&] { return screensSeen() != before; }, kWait);
}

QRect desktop()
{
    QRect r;
    for (const QScreen* s : QGuiApplication::screens()) r |= s->geometry();
    return r;
}

// Put on the screen by the windowing system.
bool mapped(Form1& p) { return p.windowHandle() && p.windowHandle()->isVisible(); }

// A popup on its own with a manual time base, as the main window leaves it after Start.
struct Popup {
    AppDirFixture dir;
    ManualClock clock;
    Form1 p;

    Popup(Choice which, const QString& name)
    {
        p.stopAllTimers();
        p.List1 = QStringList{QStringLiteral("سبحان الله")};
        p.Timer2->setCount(10);
        p.setScreenChoice(which, name);
        p.show();
    }
    bool prepared()
    {
        p.Timer4->start();
        return clock.advanceUntil([&] { return p.Timer1->isActive(); }, 1000);
    }
    bool staying() { return clock.advanceUntil([&] { return p.Timer2->Enabled(); }, 10000); }
    bool slidingOut() { return clock.advanceUntil([&] { return p.Timer3->isActive(); }, 20000); }
    bool ended() { return clock.advanceUntil([&] { return !p.Timer3->isActive(); }, 10000); }
};

// Twips from the right and the foot of the whole screen.
double cornerRight(QScreen* s) { return suite::toTwips(s->geometry().x() + s->geometry().width()) - 100; }
double cornerBottom(QScreen* s) { return suite::toTwips(s->geometry().y() + s->geometry().height()) - 500; }

} // namespace

Q_DECLARE_METATYPE(nudgewell::ScreenSettings::Screen)

class TestPopupScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(screensSeen(), arrangement(false));
        if (!onX) qInfo("without an X server (%s): only the choice is tried", qPrintable(server->why));
    }

    void init()
    {
        if (onX) QVERIFY(arranged(false));
    }

    void choose_data();
    void choose();
    void eachReminderChoosesItsScreen();
    void titleDigitsFollowTheLocale();
    void titleReadsRightToLeft_data();
    void titleReadsRightToLeft();
    void followsItsScreenWhileShown_data();
    void followsItsScreenWhileShown();
    void staysOutOfSightWhileWaiting();
};

void TestPopupScreen::choose_data()
{
    QTest::addColumn<Choice>("which");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QString>("chosen");
    const QPoint onB(1500, 100);
    QTest::newRow("primary") << Choice::Primary << QString() << onB << "A";
    QTest::newRow("primary, a name left over") << Choice::Primary << "C" << onB << "A";
    QTest::newRow("under the pointer") << Choice::UnderPointer << QString() << onB << "B";
    QTest::newRow("under the pointer, last screen") << Choice::UnderPointer << QString() << QPoint(2700, 100) << "C";
    // Below the small screen the pointer is on no screen.
    QTest::newRow("pointer on no screen") << Choice::UnderPointer << QString() << QPoint(2700, 900) << "A";
    QTest::newRow("named") << Choice::Named << "C" << onB << "C";
    QTest::newRow("named, not the first") << Choice::Named << "B" << QPoint(2700, 100) << "B";
    QTest::newRow("named screen gone") << Choice::Named << "HDMI-2" << onB << "A";
    QTest::newRow("no name") << Choice::Named << QString() << onB << "A";
}

void TestPopupScreen::choose()
{
    QFETCH(Choice, which);
    QFETCH(QString, name);
    QFETCH(QPoint, pointer);
    QFETCH(QString, chosen);
    QCursor::setPos(pointer);
    QCOMPARE(QCursor::pos(), pointer);
    QScreen* s = PopupScreen::choose(which, name);
    QVERIFY(s);
    QCOMPARE(s->name(), chosen);
}

// A screen's title as the settings list it: Arabic words first and the whole line right to left,
// the system's name and the size each whole and left to right within it.
// The size follows the locale's digits, as every number of the settings dialog does.
void TestPopupScreen::titleDigitsFollowTheLocale()
{
    QScreen* screen = screenNamed(QStringLiteral("C"));
    QVERIFY(screen);
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Morocco));
    const QString western = PopupScreen::title(screen);
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    const QString indic = PopupScreen::title(screen);
    QLocale::setDefault(before);
    QVERIFY2(western.contains(QStringLiteral("640×480")), qPrintable(western));
    QVERIFY2(indic.contains(QStringLiteral("٦٤٠×٤٨٠")), qPrintable(indic));
}

void TestPopupScreen::titleReadsRightToLeft_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("tail");
    QTest::newRow("primary") << "A" << QStringLiteral("١٢٨٠×١٠٢٤") << QStringLiteral("، الرئيسية");
    QTest::newRow("another") << "B" << QStringLiteral("١٢٨٠×١٠٢٤") << QString();
    QTest::newRow("small one") << "C" << QStringLiteral("٦٤٠×٤٨٠") << QString();
    QTest::newRow("not plugged in") << "HDMI-9" << QString() << QStringLiteral(" (غير موصولة الآن)");
}

void TestPopupScreen::titleReadsRightToLeft()
{
    QFETCH(QString, name);
    QFETCH(QString, size);
    QFETCH(QString, tail);
    QScreen* screen = screenNamed(name);
    const QString title = screen ? PopupScreen::title(screen) : PopupScreen::absentTitle(name);
    QVERIFY2(title.startsWith(QStringLiteral("الشاشة ")), qPrintable(title));
    QVERIFY(title.endsWith(tail));
    // A list or a label that takes its direction from the text sets it right to left.
    QVERIFY(title.isRightToLeft());

    QTextLayout layout(title, QApplication::font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QVERIFY(line.isValid());
    // Where the glyphs of a piece of the text are laid out: their left and right edges.
    const auto span = [&](const QString& piece, int from = 0) {
        QRectF r;
        const int at = int(title.indexOf(piece, from));
        if (at >= 0)
            for (const QGlyphRun& run : line.glyphRuns(at, int(piece.size()))) r |= run.boundingRect();
        return r;
    };
    const QRectF word = span(QStringLiteral("الشاشة"));
    const QRectF latin = span(name);
    QVERIFY(!word.isEmpty() && !latin.isEmpty());
    QVERIFY2(latin.right() <= word.left(), "the Arabic word comes first, at the right");
    if (name.size() > 1) {
        // The name kept whole, left to right: its first letter left of its last.
        const int at = int(title.indexOf(name));
        QVERIFY(span(name.left(1), at).center().x() < span(name.right(1), at + int(name.size()) - 1).center().x());
    }
    if (size.isEmpty()) return;
    const QRectF width = span(size.section(QChar(0x00D7), 0, 0));
    const QRectF height = span(size.section(QChar(0x00D7), 1, 1));
    QVERIFY(!width.isEmpty() && !height.isEmpty());
    QVERIFY2(qMax(width.right(), height.right()) <= latin.left(), "the size follows the name, to its left");
    if (!tail.isEmpty()) QVERIFY2(span(tail.trimmed()).right() <= qMin(width.left(), height.left()), "the size kept whole");
    // The width is read first: Arabic-Indic digits with the line, right to left; Western ones
    // left to right, as Latin writes them.
    if (size.front().script() == QChar::Script_Arabic) QVERIFY(height.right() <= width.left());
    else QVERIFY(width.right() <= height.left());
}

// Under the pointer: each reminder goes where the pointer is when it is prepared and keeps that
// screen to the end, wherever the pointer goes meanwhile; a new choice waits for the next one.
void TestPopupScreen::eachReminderChoosesItsScreen()
{
    Popup r(Choice::UnderPointer, QString());
    Form1& p = r.p;
    QCursor::setPos(1500, 100);
    QCOMPARE(p.targetScreen(), screenNamed("B"));
    QVERIFY(r.prepared());
    QScreen* b = screenNamed("B");
    QCOMPARE(p.targetScreen(), b);
    QCursor::setPos(2700, 100);
    p.setScreenChoice(Choice::Named, QStringLiteral("A"));
    QVERIFY(r.staying());
    QCOMPARE(p.targetScreen(), b);
    QCOMPARE(p.Left() + p.Width(), cornerRight(b));
    QCOMPARE(p.Top() + p.Height(), cornerBottom(b));
    QVERIFY(b->geometry().contains(p.geometry()));
    QVERIFY(r.slidingOut());
    QCOMPARE(p.Top() + p.Height(), cornerBottom(b));
    QVERIFY(r.ended());
    QCOMPARE(p.Height(), 0.0);

    // Between reminders the next one's screen is the one it would choose now.
    QCOMPARE(p.targetScreen(), screenNamed("A"));
    p.setScreenChoice(Choice::UnderPointer, QString());
    QCOMPARE(p.targetScreen(), screenNamed("C"));
    QVERIFY(r.prepared());
    QVERIFY(r.staying());
    QScreen* c = screenNamed("C");
    QCOMPARE(p.Left() + p.Width(), cornerRight(c));
    QCOMPARE(p.Top() + p.Height(), cornerBottom(c));
    QVERIFY(c->geometry().contains(p.geometry()));
}

void TestPopupScreen::followsItsScreenWhileShown_data()
{
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<Choice>("which");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("pointer");      // when the reminder is prepared
    QTest::addColumn<QString>("shownOn");
    QTest::addColumn<int>("phase");           // 1 sliding in, 2 staying, 3 sliding out
    QTest::addColumn<QPoint>("pointerLater"); // when the screens change
    QTest::addColumn<QStringList>("change");
    QTest::addColumn<QString>("endsOn");
    const QPoint onA(600, 100), onB(1500, 100), onC(2700, 100);
    const QStringList removeB{"--delmonitor", "B"};
    const QStringList removeC{"--delmonitor", "C"};
    const QStringList primaryOff{"--fb", "4000x1024", "--output", "screen", "--off"};
    const QStringList primaryShrunk{"--fb", "4000x1024", "--output", "screen", "--mode", "m1024x768"};
    const QStringList primaryGrown{"--fb", "4000x1024", "--output", "screen", "--mode", "4000x1024"};
    QTest::newRow("its screen removed") << false << Choice::Named << "B" << onA << "B" << 2 << onA << removeB << "A";
    QTest::newRow("its screen removed while sliding in")
        << false << Choice::Named << "C" << onA << "C" << 1 << onA << removeC << "A";
    QTest::newRow("the pointer's screen removed")
        << false << Choice::UnderPointer << QString() << onC << "C" << 3 << onB << removeC << "B";
    QTest::newRow("the primary removed")
        << true << Choice::Primary << QString() << onA << "screen" << 2 << onA << primaryOff << "B";
    QTest::newRow("its screen shrunk")
        << true << Choice::Primary << QString() << onA << "screen" << 2 << onA << primaryShrunk << "screen";
    QTest::newRow("its screen shrunk while sliding out")
        << true << Choice::Primary << QString() << onA << "screen" << 3 << onA << primaryShrunk << "screen";
    QTest::newRow("its screen grown while sliding in")
        << true << Choice::Primary << QString() << onA << "screen" << 1 << onA << primaryGrown << "screen";
    // The reminder stays where it is while its own screen is untouched, wherever the pointer is.
    QTest::newRow("another screen removed")
        << false << Choice::UnderPointer << QString() << onB << "B" << 2 << onC << removeC << "B";
    QTest::newRow("another screen resized")
        << true << Choice::Named << "B" << onA << "B" << 2 << onA << primaryShrunk << "B";
    QTest::newRow("a screen added") << false << Choice::Primary << QString() << onB << "A" << 2 << onB
                                    << QStringList{"--setmonitor", "D", "800/200x600/150+3200+0", "none"} << "A";
}

void TestPopupScreen::followsItsScreenWhileShown()
{
    if (!onX) QSKIP(qPrintable(server->why));
    QFETCH(bool, resizable);
    QFETCH(Choice, which);
    QFETCH(QString, name);
    QFETCH(QPoint, pointer);
    QFETCH(QString, shownOn);
    QFETCH(int, phase);
    QFETCH(QPoint, pointerLater);
    QFETCH(QStringList, change);
    QFETCH(QString, endsOn);
    QVERIFY(arranged(resizable));

    QCursor::setPos(pointer);
    Popup r(which, name);
    Form1& p = r.p;
    QVERIFY(r.prepared());
    QCOMPARE(p.targetScreen(), screenNamed(shownOn));
    if (phase == 1) {
        r.clock.advance(10 * Form1::SlideTickMs);
        QVERIFY(p.Timer1->isActive());
    } else {
        QVERIFY(r.staying());
        if (phase == 3) {
            QVERIFY(r.slidingOut());
            r.clock.advance(5 * Form1::SlideTickMs);
            QVERIFY(p.Timer3->isActive());
        }
    }
    const double height = p.Height();
    QVERIFY(height > 0);
    QVERIFY(mapped(p));

    QCursor::setPos(pointerLater);
    QVERIFY(changeScreens(change));
    QScreen* s = screenNamed(endsOn);
    QVERIFY(s);
    QCOMPARE(p.targetScreen(), s);
    QCOMPARE(p.Height(), height);
    QCOMPARE(p.Left() + p.Width(), cornerRight(s));
    QCOMPARE(p.Top() + p.Height(), cornerBottom(s));
    QVERIFY2(s->geometry().contains(p.geometry()), qPrintable(screensSeen()));
    QVERIFY(mapped(p));

    // The reminder goes on from its new place: its foot stays there, and it leaves as always.
    QList<double> feet;
    auto foot = [&] {
        if (p.Height() > 0) feet << p.Top() + p.Height();
    };
    const auto c1 = connect(p.Timer1, &ClockTimer::timeout, &p, foot);
    const auto c3 = connect(p.Timer3, &ClockTimer::timeout, &p, foot);
    if (phase < 3) QVERIFY(r.slidingOut());
    QVERIFY(r.ended());
    disconnect(c1);
    disconnect(c3);
    QVERIFY(feet.size() > 5);
    for (double f : feet) QCOMPARE(f, cornerBottom(s));
    QCOMPARE(p.Height(), 0.0);
    QVERIFY(!mapped(p));
    QVERIFY(p.isVisible());
}

// Before its first reminder the popup waits, shown for the main window, at a place that must stay
// outside every screen however the desktop grows.
void TestPopupScreen::staysOutOfSightWhileWaiting()
{
    if (!onX) QSKIP(qPrintable(server->why));
    QVERIFY(arranged(true));
    AppDirFixture dir;
    Form1 p;
    p.stopAllTimers();
    // What is wrong with the waiting place, if anything.
    const auto sightProblem = [&](double left) -> QString {
        if (p.Left() != left) return QStringLiteral("waits at %1, not %2").arg(p.Left()).arg(left);
        if (p.Left() != Form1::initialLeft(desktop())) return QStringLiteral("not at the place for this desktop");
        if (desktop().intersects(p.geometry()) || mapped(p)) return QStringLiteral("on the screen");
        if (!p.isVisible()) return QStringLiteral("hidden");
        return QString();
    };
#define OUT_OF_SIGHT(left) QVERIFY2(sightProblem(left).isEmpty(), qPrintable(sightProblem(left)))
    const double farPlace = 57180;
    const double beyond4000 = 4000 * 15 + 100;
    p.show();
    OUT_OF_SIGHT(farPlace);

    // A screen reaching past the waiting place; plugged in while stopped, then Start.
    p.hide();
    QVERIFY(changeScreens({"--setmonitor", "D", "800/200x600/150+3200+0", "none"}));
    p.show();
    OUT_OF_SIGHT(beyond4000);
    QVERIFY(changeScreens({"--delmonitor", "D"}));
    OUT_OF_SIGHT(farPlace);

    // The primary screen's mode as wide as the frame buffer.
    QVERIFY(changeScreens({"--fb", "4000x1024", "--output", "screen", "--mode", "4000x1024"}));
    OUT_OF_SIGHT(beyond4000);
    QVERIFY(changeScreens({"--fb", "4000x1024", "--output", "screen", "--off"}));
    QCOMPARE(desktop(), QRect(1280, 0, 1920, 1024));
    OUT_OF_SIGHT(farPlace);
    QVERIFY(changeScreens({"--fb", "4000x1024", "--output", "screen", "--mode", "4000x1024", "--primary"}));
    OUT_OF_SIGHT(beyond4000);

    // The first reminder comes from the primary screen's corner as ever.
    ManualClock clock;
    p.List1 = QStringList{QStringLiteral("الحمد لله")};
    p.Timer4->start();
    QVERIFY(clock.advanceUntil([&] { return p.Timer1->isActive(); }, 1000));
    QScreen* primary = QGuiApplication::primaryScreen();
    QCOMPARE(primary->name(), QStringLiteral("screen"));
    QCOMPARE(p.Left() + p.Width(), cornerRight(primary));
    QCOMPARE(p.Top() + p.Height(), cornerBottom(primary));
    p.stopAllTimers();
#undef OUT_OF_SIGHT
}

int main(int argc, char** argv)
{
    XServer x;
    server = &x;
    onX = x.start();
    QTemporaryDir configDir;
    if (onX) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        // The same screens, fixed.
        const QString config = configDir.filePath(QStringLiteral("screens.json"));
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(R"({"screens":[{"name":"A","x":0,"y":0,"width":1280,"height":1024},)"
                R"({"name":"B","x":1280,"y":0,"width":1280,"height":1024},)"
                R"({"name":"C","x":2560,"y":0,"width":640,"height":480}]})");
        f.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    }
    QApplication app(argc, argv);
    // The titles' sizes below are in Arabic-Indic digits, as ar_SA writes them.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::SaudiArabia));
    TestPopupScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_popup_screen.moc"
