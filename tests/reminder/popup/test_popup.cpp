// The reminder popup through whole cycles of the main window, on a manual time base.
#include "PopupFixture.h"

#include "common/AppSetup.h"
#include "common/Twips.h"
#include "reminder/button/Command.h"
#include "reminder/core/DayWatch.h"
#include "reminder/popup/Backgrounds.h"
#include "reminder/popup/PhraseFit.h"
#include "tests/common/QuranData.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QRandomGenerator>
#include <QAccessible>
#include <QLineEdit>
#include <QSet>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>
#ifdef SUITE_HAVE_GUI_PRIVATE
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#endif

using namespace nudgewell;

namespace {

const quint32 kRed = 0x000000FFu;
const quint32 kGreen = 0x0000FF00u;

struct Tick {
    double top, height, left;
    QRect pixels;
};

// Records the popup's geometry after every tick of one of its slide timers.
struct TickLog {
    QList<Tick> ticks;
    QMetaObject::Connection c;
    TickLog(Form1* f, ClockTimer* t)
    {
        c = QObject::connect(t, &ClockTimer::timeout, f, [this, f] {
            ticks.append({f->Top(), f->Height(), f->Left(), f->geometry()});
        });
    }
    ~TickLog() { QObject::disconnect(c); }
    // Ticks that changed the height.
    int moves(double start) const
    {
        int n = 0;
        double h = start;
        for (const Tick& t : ticks) {
            if (t.height != h) ++n;
            h = t.height;
        }
        return n;
    }
};

bool runningLook(Command* b)
{
    return b->BackStyle() == 0 && b->BackColor() == kRed && b->toolTip().trimmed() == QStringLiteral("إيقاف");
}

bool pausedLook(Command* b)
{
    return b->BackStyle() == 1 && b->BackColor() == kGreen && b->toolTip() == QStringLiteral(" استمرار ");
}

// Put on the screen by the windowing system, which a window manager would act on.
bool mapped(Form1* p) { return p->windowHandle() && p->windowHandle()->isVisible(); }

// A window the user works in, holding the keyboard.
struct WorkWindow {
    QWidget window;
    QLineEdit* edit = new QLineEdit(&window);
    WorkWindow()
    {
        (new QVBoxLayout(&window))->addWidget(edit);
        window.show();
        window.activateWindow();
        edit->setFocus();
    }
};

QList<QPair<QAccessible::Event, QObject*>> g_accessibilityEvents;

// Switches on the platform's accessibility, as a screen reader would; false where it cannot.
bool setAccessibilityActive(bool on)
{
#ifdef SUITE_HAVE_GUI_PRIVATE
    QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
    if (!platform || !platform->accessibility()) return false;
    platform->accessibility()->setActive(on);
    return QAccessible::isActive() == on;
#else
    Q_UNUSED(on);
    return false;
#endif
}

bool allTimersOff(Form1* p)
{
    return !p->Timer1->isActive() && !p->Timer2->Enabled() && !p->Timer3->isActive() && !p->Timer4->isActive();
}

} // namespace

class TestPopup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { suite::setProgramTitle(QStringLiteral("Nudgewell")); }

    void wholeCycle_data();
    void wholeCycle();
    void waitsOutsideTheDesktop_data();
    void waitsOutsideTheDesktop();
    void stepFallback_data();
    void stepFallback();
    void valuesBeyondTheSettingsAreClamped();
    void pauseWhileStaying();
    void pauseDuringSlideIn();
    void pauseTwiceDuringSlideIn();
    void closeInEveryState_data();
    void closeInEveryState();
    void stopRemovesReminder();
    void everyIndexDrawn();
    void seededDrawsRepeat();
    void nextTextAsThePopupDrawsIt();
    void emptyListAndVerbatimVerse();
    void backgroundTable_data();
    void backgroundTable();
    void scReadAtEveryPreparation();
    void neverTakesFocus();
    void onScreenOnlyWithAReminder();
    void announcedWithoutTakingFocus();
    void tooltipsOverTheInactivePopup_data();
    void tooltipsOverTheInactivePopup();
};

void TestPopup::wholeCycle_data()
{
    QTest::addColumn<QByteArray>("sc");
    QTest::addColumn<int>("growTicks");
    QTest::addColumn<double>("full");
    QTest::addColumn<int>("shrinkTicks");
    QTest::newRow("step 100") << QByteArray("0,100,100,12,#FALSE#,#FALSE#") << 28 << 2800.0 << 26;
    QTest::newRow("step 20") << QByteArray("0,20,20,12,#FALSE#,#FALSE#") << 136 << 2720.0 << 126;
    QTest::newRow("step 200") << QByteArray("0,200,200,12,#FALSE#,#FALSE#") << 14 << 2800.0 << 13;
    QTest::newRow("in 200 out 20") << QByteArray("0,200,20,12,#FALSE#,#FALSE#") << 14 << 2800.0 << 130;
}

void TestPopup::wholeCycle()
{
    QFETCH(QByteArray, sc);
    QFETCH(int, growTicks);
    QFETCH(double, full);
    QFETCH(int, shrinkTicks);
    PopupFixture fx(sc + "\r\n");
    fx.start(5, 10);
    Form2& main = fx.window();
    Form1* p = fx.popup();
    QVERIFY(p->isVisible());
    QVERIFY(main.Timer1->Enabled());
    // Nothing shows before the first reminder: the popup waits outside the screen.
    QVERIFY(!PopupFixture::screenTwips().intersects(QRect(int(p->Left()), int(p->Top()), 3555, 3030)));

    // The interval tick hands over to the preparation and switches itself off.
    const qint64 t0 = fx.clock->now();
    QVERIFY(fx.clock->advanceUntil([&] { return p->Timer4->isActive(); }, 6000));
    QCOMPARE(fx.clock->now() - t0, qint64(5000));
    QVERIFY(!main.Timer1->Enabled());

    QVERIFY(fx.untilPrepared());
    QVERIFY(!p->Timer4->isActive());
    QCOMPARE(p->Height(), 0.0);
    QVERIFY(main.popup()->List1.contains(p->Label1->text()));
    const QRect screen = PopupFixture::screenTwips();
    const double bottom = screen.y() + screen.height() - 500;
    const double right = screen.x() + screen.width() - 100;
    QCOMPARE(p->Top() + p->Height(), bottom);
    QCOMPARE(p->Left() + p->Width(), right);
    QCOMPARE(p->Timer1->interval(), 16);

    {
        TickLog in(p, p->Timer1);
        QVERIFY(fx.untilStaying());
        QCOMPARE(in.moves(0), growTicks);
        // The stay starts on the tick after the last growth.
        QCOMPARE(int(in.ticks.size()), growTicks + 1);
        QCOMPARE(p->Height(), full);
        QVERIFY(!p->Timer1->isActive());
        const int pixelBottom = in.ticks.first().pixels.bottom();
        for (const Tick& t : in.ticks) {
            QCOMPARE(t.top + t.height, bottom);
            QCOMPARE(t.left + 3555, right);
            QCOMPARE(t.pixels.bottom(), pixelBottom);
            QCOMPARE(t.pixels.right(), in.ticks.first().pixels.right());
        }
        QCOMPARE(pixelBottom, suite::tw(bottom) - 1);
    }

    // The stay lasts the stay box's seconds.
    QCOMPARE(p->Timer2->Count(), 10);
    const qint64 t1 = fx.clock->now();
    QVERIFY(fx.untilSlidingOut());
    QCOMPARE(fx.clock->now() - t1, qint64(10000));
    QVERIFY(!p->Timer2->Enabled());

    {
        TickLog out(p, p->Timer3);
        QVERIFY(fx.untilEnded());
        QCOMPARE(int(out.ticks.size()), shrinkTicks + 1);
        QVERIFY(out.ticks[shrinkTicks - 1].height <= 200);
        QVERIFY(out.ticks[shrinkTicks - 1].height > 0);
        QCOMPARE(out.ticks.last().height, 0.0);
        for (const Tick& t : out.ticks.mid(0, shrinkTicks)) QCOMPARE(t.top + t.height, bottom);
    }
    QVERIFY(allTimersOff(p));
    QCOMPARE(p->geometry().height(), 0);

    // The next interval counts from the end of the reminder; the next reminder follows.
    const qint64 t2 = fx.clock->now();
    QVERIFY(fx.clock->advanceUntil([&] { return p->Timer4->isActive(); }, 6000));
    QCOMPARE(fx.clock->now() - t2, qint64(5000));
    QVERIFY(fx.untilPrepared());
}

void TestPopup::waitsOutsideTheDesktop_data()
{
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<double>("left");
    QTest::newRow("one screen") << QRect(0, 0, 1920, 1080) << 57180.0;
    QTest::newRow("just short of the place") << QRect(0, 0, 3812, 1080) << 57180.0;
    // Two wide screens side by side would show a blank strip of the waiting popup.
    QTest::newRow("two 1920 screens") << QRect(0, 0, 3840, 1080) << 3840.0 * 15 + 100;
    QTest::newRow("screens left of the primary") << QRect(-1920, 0, 5760, 1080) << 3840.0 * 15 + 100;
}

void TestPopup::waitsOutsideTheDesktop()
{
    QFETCH(QRect, desktop);
    QFETCH(double, left);
    QCOMPARE(Form1::initialLeft(desktop), left);
}

void TestPopup::stepFallback_data()
{
    QTest::addColumn<QByteArray>("sc");
    QTest::newRow("sc.txt missing") << QByteArray();
    QTest::newRow("speed 0") << QByteArray("0,0,0,12,#FALSE#,#FALSE#\r\n");
    QTest::newRow("not a number") << QByteArray("0,fast,slow,12,#FALSE#,#FALSE#\r\n");
    QTest::newRow("short line") << QByteArray("0\r\n");
}

void TestPopup::stepFallback()
{
    // A step that would leave the popup stuck (at height 0 or on the screen) counts as 100,
    // so reminders keep coming.
    QFETCH(QByteArray, sc);
    PopupFixture fx(sc);
    fx.start(3, 3);
    Form1* p = fx.popup();
    TickLog in(p, p->Timer1);
    QVERIFY(fx.untilStaying());
    QCOMPARE(in.moves(0), 28);
    QCOMPARE(p->Height(), 2800.0);
    TickLog out(p, p->Timer3);
    QVERIFY(fx.untilEnded());
    QCOMPARE(int(out.ticks.size()), 27);
    QVERIFY(fx.untilPrepared()); // and the next one comes
}

void TestPopup::valuesBeyondTheSettingsAreClamped()
{
    // Numbers the settings dialog could never have chosen are brought into its range.
    PopupFixture fx("0,-5,1e308,999999999,#FALSE#,#FALSE#\r\n");
    fx.start(3, 3);
    QVERIFY(fx.untilPrepared());
    Form1* p = fx.popup();
    QCOMPARE(p->Text3, QStringLiteral("20"));
    QCOMPARE(p->Text1, QStringLiteral("200"));
    QCOMPARE(p->Label1->font().pointSize(), 72);
}

void TestPopup::pauseWhileStaying()
{
    PopupFixture fx;
    fx.start(5, 10);
    Form1* p = fx.popup();
    QVERIFY(fx.untilStaying());
    QVERIFY(runningLook(p->Command1));
    QCOMPARE(p->Command1->toolTip(), QStringLiteral("إيقاف"));

    QTest::mouseClick(p->Command1, Qt::LeftButton);
    QVERIFY(pausedLook(p->Command1));
    QCOMPARE(p->Command1->accessibleName(), QStringLiteral("استمرار"));
    QVERIFY(allTimersOff(p));
    // Held far beyond the stay.
    fx.clock->advance(120000);
    QCOMPARE(p->Height(), 2800.0);
    QVERIFY(!p->Timer3->isActive());
    QVERIFY(!fx.window().Timer1->Enabled());

    // Pressed again: it leaves at once, and the keyboard focus of the popup moves to close.
    QTest::mouseClick(p->Command1, Qt::LeftButton);
    QVERIFY(runningLook(p->Command1));
    QCOMPARE(p->Command1->toolTip(), QStringLiteral(" إيقاف "));
    QVERIFY(p->Timer3->isActive());
    QCOMPARE(p->focusWidget(), static_cast<QWidget*>(p->close1));
    QVERIFY(fx.untilEnded());
    QCOMPARE(p->Height(), 0.0);
}

void TestPopup::pauseDuringSlideIn()
{
    PopupFixture fx;
    fx.start(5, 10);
    Form1* p = fx.popup();
    QVERIFY(fx.untilPrepared());
    QVERIFY(fx.clock->advanceUntil([&] { return p->Height() >= 500; }, 10000));
    QTest::mouseClick(p->Command1, Qt::LeftButton);
    QVERIFY(pausedLook(p->Command1));
    // The slide-in goes on and the stay still starts, then the reminder slides out after it.
    QVERIFY(fx.untilStaying());
    QCOMPARE(p->Height(), 2800.0);
    const qint64 t = fx.clock->now();
    QVERIFY(fx.untilSlidingOut());
    QCOMPARE(fx.clock->now() - t, qint64(10000));
    QVERIFY(pausedLook(p->Command1));
    QVERIFY(fx.untilEnded());

    // The paused look stays for the next reminder; pressing it then slides out at once.
    QVERIFY(fx.untilStaying());
    QVERIFY(pausedLook(p->Command1));
    QTest::mouseClick(p->Command1, Qt::LeftButton);
    QVERIFY(runningLook(p->Command1));
    QVERIFY(p->Timer3->isActive());
    QVERIFY(!p->Timer2->Enabled());

    // What was left of that stay does not cut the next reminder short.
    QVERIFY(fx.untilEnded());
    QVERIFY(fx.untilStaying());
    fx.clock->advance(9900);
    QCOMPARE(p->Height(), 2800.0);
    QVERIFY(!p->Timer3->isActive());
}

void TestPopup::pauseTwiceDuringSlideIn()
{
    // Paused and resumed before the slide-in ends: the reminder leaves, and it does not
    // grow again afterwards, so the next interval starts once and reminders never overlap.
    PopupFixture fx;
    fx.start(5, 10);
    Form1* p = fx.popup();
    QVERIFY(fx.untilPrepared());
    QVERIFY(fx.clock->advanceUntil([&] { return p->Height() >= 1000; }, 10000));
    p->Command1_Click();
    p->Command1_Click();
    QVERIFY(!p->Timer1->isActive());
    QVERIFY(p->Timer3->isActive());
    QVERIFY(fx.untilEnded());
    QCOMPARE(p->Height(), 0.0);
    QVERIFY(allTimersOff(p));
    int preparations = 0;
    connect(p->Timer4, &ClockTimer::timeout, p, [&] { ++preparations; });
    fx.clock->advance(4900);
    QCOMPARE(p->Height(), 0.0);
    QCOMPARE(preparations, 0);
}

void TestPopup::closeInEveryState_data()
{
    QTest::addColumn<QString>("state");
    for (const char* s : {"sliding in", "staying", "paused", "paused while sliding in", "sliding out"})
        QTest::newRow(s) << QString::fromLatin1(s);
}

void TestPopup::closeInEveryState()
{
    QFETCH(QString, state);
    PopupFixture fx;
    fx.start(5, 10);
    Form1* p = fx.popup();
    QVERIFY(fx.untilPrepared());
    if (state == QLatin1String("sliding in")) {
        QVERIFY(fx.clock->advanceUntil([&] { return p->Height() >= 1500; }, 10000));
    } else if (state == QLatin1String("paused while sliding in")) {
        QVERIFY(fx.clock->advanceUntil([&] { return p->Height() >= 1500; }, 10000));
        p->Command1_Click();
    } else {
        QVERIFY(fx.untilStaying());
        if (state == QLatin1String("paused")) p->Command1_Click();
        if (state == QLatin1String("sliding out")) {
            QVERIFY(fx.untilSlidingOut());
            QVERIFY(fx.clock->advanceUntil([&] { return p->Height() <= 1500; }, 10000));
        }
    }
    QVERIFY(p->Height() > 0);
    const qint64 bottom = qint64(p->Top() + p->Height());

    QTest::mouseClick(p->close1, Qt::LeftButton);
    QCOMPARE(p->Height(), 0.0);
    QCOMPARE(p->geometry().height(), 0);
    QVERIFY(allTimersOff(p));
    QVERIFY(fx.window().Timer1->Enabled());
    QVERIFY(runningLook(p->Command1));

    // Nothing more moves until the next interval, which then brings a fresh reminder.
    const qint64 t = fx.clock->now();
    QVERIFY(fx.untilPrepared());
    QCOMPARE(fx.clock->now() - t, qint64(5000) + 1);
    QVERIFY(fx.untilStaying());
    QCOMPARE(qint64(p->Top() + p->Height()), bottom);
}

void TestPopup::stopRemovesReminder()
{
    PopupFixture fx;
    fx.start(5, 10);
    QPointer<Form1> p = fx.popup();
    QVERIFY(fx.untilStaying());
    QVERIFY(p->isVisible());
    fx.window().Command2_Click();
    QVERIFY(p.isNull());
    Form1* fresh = fx.popup();
    QVERIFY(fresh);
    QVERIFY(!fresh->isVisible());
    QVERIFY(allTimersOff(fresh));
    QVERIFY(!fx.window().Timer1->Enabled());
    fx.clock->advance(60000);
    QVERIFY(allTimersOff(fresh));
}

void TestPopup::everyIndexDrawn()
{
    // The system's generator: 158 entries, many reminders, every index and no other.
    PopupFixture fx;
    Form1* p = fx.window().popup();
    QStringList list;
    for (int i = 0; i < 158; ++i) list << QStringLiteral("ذكر %1").arg(i);
    p->List1 = list;
    QHash<QString, int> seen;
    const int draws = 158 * 80;
    for (int i = 0; i < draws; ++i) {
        p->Timer4_Timer();
        ++seen[p->Label1->text()];
    }
    p->stopAllTimers();
    QCOMPARE(int(seen.size()), 158);
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        QVERIFY2(list.contains(it.key()), qPrintable(it.key()));
        // Equally likely: 80 expected; far outside 30..150 would mean a skewed draw.
        QVERIFY2(it.value() > 30 && it.value() < 150, qPrintable(QStringLiteral("%1 drawn %2 times").arg(it.key()).arg(it.value())));
    }
    // The first and the last entries are reachable (no off-by-one at either end).
    QVERIFY(seen.contains(list.first()));
    QVERIFY(seen.contains(list.last()));
}

void TestPopup::seededDrawsRepeat()
{
    PopupFixture fx;
    Form1* p = fx.window().popup();
    for (int i = 0; i < 50; ++i) p->List1 << QString::number(i);
    auto run = [&] {
        QRandomGenerator g(20240601);
        Form1::setRandomGenerator(&g);
        QStringList shown;
        for (int i = 0; i < 40; ++i) {
            p->Timer4_Timer();
            shown << p->Label1->text();
        }
        Form1::setRandomGenerator(nullptr);
        return shown;
    };
    const QStringList a = run();
    QCOMPARE(run(), a);
    QVERIFY(QSet<QString>(a.cbegin(), a.cend()).size() > 10);
    p->stopAllTimers();
}

// A reminder shown elsewhere (a desktop notification) draws its text as the popup does: from the
// same generator, capped alike; a text brought in (a notice) is shown once, capped too, and the
// draws go on after it.
void TestPopup::nextTextAsThePopupDrawsIt()
{
    PopupFixture fx;
    Form1* p = fx.window().popup();
    for (int i = 0; i < 50; ++i) p->List1 << QString::number(i);
    p->List1 << QString(PhraseFit::MaxChars + 40, QChar(0x0628));
    QRandomGenerator shownBy(99), takenBy(99);
    Form1::setRandomGenerator(&shownBy);
    QStringList shown;
    for (int i = 0; i < 200; ++i) {
        p->Timer4_Timer();
        shown << p->Label1->text();
    }
    Form1::setRandomGenerator(&takenBy);
    QStringList taken;
    for (int i = 0; i < 200; ++i) taken << p->takeNextText();
    QCOMPARE(taken, shown);
    QVERIFY(taken.contains(QString(PhraseFit::MaxChars, QChar(0x0628))));

    const QString notice = QStringLiteral("حان الآن موعد أذان الظهر ") + QString(PhraseFit::MaxChars, QChar(0x0628));
    p->bringIn(notice);
    p->Timer4_Timer();
    QCOMPARE(p->Label1->text(), PhraseFit::capped(notice));
    p->Timer4_Timer();
    QVERIFY(p->List1.contains(p->Label1->text()));
    p->stopAllTimers();
    p->List1.clear();
    QCOMPARE(p->takeNextText(), QString());
}

void TestPopup::emptyListAndVerbatimVerse()
{
    PopupFixture fx;
    fx.start(3, 3);
    Form1* p = fx.popup();
    // An empty list still brings a reminder, with an empty label.
    p->Label1->setText(QStringLiteral("قديم"));
    p->List1.clear();
    QVERIFY(fx.untilPrepared());
    QCOMPARE(p->Label1->text(), QString());
    QVERIFY(fx.untilEnded());

    // A verse is shown exactly as the Quran text has it (no markup, nothing folded).
    const QString verse = QuranData::instance().verse(13, 28);
    QVERIFY(!verse.isEmpty());
    p->List1 = QStringList{verse};
    QVERIFY(fx.untilPrepared());
    QCOMPARE(p->Label1->text(), verse);
    QCOMPARE(p->Label1->textFormat(), Qt::PlainText);
}

void TestPopup::backgroundTable_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("picture");
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<bool>("frame");
    QTest::newRow("1") << "" << "1" << 1 << 0x00FFFFFFu << true;
    QTest::newRow("2") << "" << "2" << 2 << 0x00800000u << false;
    QTest::newRow("3") << "" << "3" << 3 << 0x00000000u << false;
    QTest::newRow("4") << "" << "4" << 4 << 0x00000000u << false;
    QTest::newRow("5") << "" << "5" << 5 << 0x00404040u << false;
    QTest::newRow("6") << "" << "6" << 6 << 0x00FFFFFFu << false;
    QTest::newRow("7") << "" << "7" << 7 << 0x00FFFFFFu << false;
    QTest::newRow("8") << "" << "8" << 8 << 0x00000000u << false;
    QTest::newRow("9") << "" << "9" << 9 << 0x00000000u << false;
    QTest::newRow("10") << "" << "10" << 10 << 0x00000000u << false;
    QTest::newRow("1 after 5") << "5" << "1" << 1 << 0x00FFFFFFu << true;
    QTest::newRow("not a number") << "6" << "abc" << 10 << 0x00000000u << true;
    QTest::newRow("empty") << "2" << "" << 10 << 0x00000000u << true;
    QTest::newRow("11 keeps the look") << "6" << "11" << 6 << 0x00FFFFFFu << false;
    QTest::newRow("0 keeps the look") << "5" << "0" << 5 << 0x00404040u << false;
    QTest::newRow("4.5 keeps the look") << "2" << "4.5" << 2 << 0x00800000u << false;
}

void TestPopup::backgroundTable()
{
    QFETCH(QString, before);
    QFETCH(QString, number);
    QFETCH(int, picture);
    QFETCH(quint32, colour);
    QFETCH(bool, frame);
    PopupFixture fx;
    Form2& main = fx.window();
    Form1* p = main.popup();
    p->List1 = QStringList{QStringLiteral("سبحان الله")};
    if (!before.isEmpty()) {
        main.Text5 = before;
        p->Timer4_Timer();
    }
    main.Text5 = number;
    p->Timer4_Timer();
    p->stopAllTimers();
    QCOMPARE(p->backgroundShown(), picture);
    QCOMPARE(p->Label1->palette().color(QPalette::WindowText), suite::bgrColor(colour));
    QCOMPARE(!p->Shape1->isHidden(), frame);

    // The picture on the screen is the store's picture of that number.
    p->resize(suite::twSize(3555, 2800));
    p->Label1->clear();
    p->Shape1->hide();
    p->close1->hide();
    p->Command1->hide();
    const QImage shot = p->grab().toImage();
    const QImage want = Backgrounds::picture(picture, p->Image1->size()).toImage();
    const QPoint at(p->Image1->width() / 2, p->Image1->height() / 2);
    QCOMPARE(shot.pixelColor(at), want.pixelColor(at));
}

void TestPopup::scReadAtEveryPreparation()
{
    PopupFixture fx("0,60,40,14.25,#TRUE#,#TRUE#\r\n");
    Form2& main = fx.window();
    main.Text4 = QStringLiteral("Tahoma");
    Form1* p = main.popup();
    p->List1 = QStringList{QStringLiteral("الحمد لله")};
    p->Timer4_Timer();
    QCOMPARE(p->Text3, QStringLiteral("60"));
    QCOMPARE(p->Text1, QStringLiteral("40"));
    QFont f = p->Label1->font();
    QCOMPARE(f.family(), QStringLiteral("Tahoma"));
    QCOMPARE(f.pointSize(), 14);
    QVERIFY(f.bold());
    QVERIFY(f.italic());

    // Applied settings reach the very next reminder.
    fx.setSc("1,200,20,9,#FALSE#,#FALSE#\r\n");
    main.Text4 = QStringLiteral("Arial");
    p->Timer4_Timer();
    QCOMPARE(p->Text3, QStringLiteral("200"));
    QCOMPARE(p->Text1, QStringLiteral("20"));
    f = p->Label1->font();
    QCOMPARE(f.family(), QStringLiteral("Arial"));
    QCOMPARE(f.pointSize(), 9);
    QVERIFY(!f.bold());
    QVERIFY(!f.italic());

    // Without sc.txt the steps are empty and the size in use stays (0 points would hide the text).
    fx.removeSc();
    p->Timer4_Timer();
    QCOMPARE(p->Text3, QString());
    QCOMPARE(p->Text1, QString());
    QCOMPARE(p->Label1->font().pointSize(), 9);
    p->stopAllTimers();
}

void TestPopup::neverTakesFocus()
{
    PopupFixture fx;
    fx.start(3, 3);
    Form1* p = fx.popup();
    const Qt::WindowFlags flags = p->windowFlags();
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(p->testAttribute(Qt::WA_ShowWithoutActivating));

    QVERIFY(fx.untilStaying());
    QVERIFY(p->isVisible());
    QVERIFY(p->windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));

    // Every control has a role and an Arabic name for assistive technology.
    QCOMPARE(p->close1->accessibleName(), QStringLiteral("أغلق النافذة"));
    QCOMPARE(p->close1->toolTip(), QStringLiteral(" أغلق النافذة "));
    QCOMPARE(p->Command1->accessibleName(), QStringLiteral("إيقاف"));
    QCOMPARE(p->close1->Caption(), QStringLiteral("X"));
}

// Between reminders the popup stays shown for its main window, yet is off the screen in a
// way no window manager undoes; it goes on the screen with the first growth of a reminder.
void TestPopup::onScreenOnlyWithAReminder()
{
    PopupFixture fx;
    fx.start(5, 10);
    Form1* p = fx.popup();
    QVERIFY(p->isVisible());
    QVERIFY(!mapped(p));

    QVERIFY(fx.untilPrepared());
    QCOMPARE(p->Height(), 0.0);
    QVERIFY(!mapped(p));
    // Nor is it painted: X11 would paint the unmapped window into a window-sized buffer that
    // then stays in memory between reminders (this platform never paints an unexposed window,
    // so the flag that stops it is what can be checked here).
    QVERIFY(!p->updatesEnabled());
    QList<bool> agree;
    auto record = [&] {
        agree.append(mapped(p) == (p->geometry().height() > 0));
        agree.append(p->updatesEnabled() == mapped(p));
    };
    const auto c1 = connect(p->Timer1, &ClockTimer::timeout, p, record);
    const auto c3 = connect(p->Timer3, &ClockTimer::timeout, p, record);
    QVERIFY(fx.untilStaying());
    QVERIFY(mapped(p));
    QVERIFY(fx.untilEnded());
    disconnect(c1);
    disconnect(c3);
    QVERIFY(agree.size() > 50);
    QVERIFY(!agree.contains(false));
    QVERIFY(p->isVisible());
    QVERIFY(!mapped(p));

    // Closed in the middle of the stay: off the screen at once, and back with the next one.
    QVERIFY(fx.untilStaying());
    QVERIFY(mapped(p));
    p->close1_Click();
    QVERIFY(!mapped(p));
    QVERIFY(!p->updatesEnabled());
    QVERIFY(p->isVisible());
    QVERIFY(fx.untilStaying());
    QVERIFY(mapped(p));
    QVERIFY(p->geometry().height() > 0);
}

void TestPopup::announcedWithoutTakingFocus()
{
    WorkWindow work;
    QVERIFY(QTest::qWaitForWindowActive(&work.window));
    QVERIFY(work.edit->hasFocus());
    PopupFixture fx;
    fx.start(5, 10);
    Form1* p = fx.popup();
    if (!setAccessibilityActive(true)) QSKIP("no platform accessibility to switch on");
    g_accessibilityEvents.clear();
    const auto previous = QAccessible::installUpdateHandler([](QAccessibleEvent* e) {
        g_accessibilityEvents.append({e->type(), e->object()});
    });
    auto alerts = [&] {
        return int(std::count_if(g_accessibilityEvents.cbegin(), g_accessibilityEvents.cend(),
                                 [&](const auto& e) { return e.first == QAccessible::Alert && e.second == p; }));
    };
    QVERIFY(fx.untilPrepared());
    QCOMPARE(alerts(), 0);
    QVERIFY(fx.untilStaying());
    QCOMPARE(alerts(), 1);
    QVERIFY(fx.untilEnded());
    QVERIFY(fx.untilStaying());
    QCOMPARE(alerts(), 2);
    // A notice put in place of the reminder on the screen is announced as a reminder is.
    const QString notice = QStringLiteral("حان الآن وقت صلاة العصر");
    Q_EMIT fx.window().dayWatch()->notice(notice);
    QCOMPARE(p->Label1->text(), notice);
    QCOMPARE(alerts(), 3);
    QAccessible::installUpdateHandler(previous);
    setAccessibilityActive(false);

    // The virtual test platforms activate every window they show, whatever its flags; a
    // real windowing system is told to leave the keyboard where it is.
    QVERIFY(p->windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(p->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(work.window.focusWidget(), work.edit);
}

void TestPopup::tooltipsOverTheInactivePopup_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("pauseClicks");
    QTest::addColumn<QString>("tip");
    QTest::newRow("close") << "close" << 0 << QStringLiteral(" أغلق النافذة ");
    QTest::newRow("pause, as created") << "pause" << 0 << QStringLiteral("إيقاف");
    QTest::newRow("pause, paused") << "pause" << 1 << QStringLiteral(" استمرار ");
    QTest::newRow("pause, running again") << "pause" << 2 << QStringLiteral(" إيقاف ");
}

void TestPopup::tooltipsOverTheInactivePopup()
{
    QFETCH(QString, button);
    QFETCH(int, pauseClicks);
    QFETCH(QString, tip);
    WorkWindow work;
    QVERIFY(QTest::qWaitForWindowActive(&work.window));
    PopupFixture fx;
    fx.start(5, 30);
    Form1* p = fx.popup();
    QVERIFY(fx.untilStaying());
    for (int i = 0; i < pauseClicks; ++i) p->Command1_Click();
    // Resumed, the reminder slides out; the tip is seen over a fresh one.
    if (pauseClicks == 2) {
        p->close1_Click();
        QVERIFY(fx.untilStaying());
    }
    QVERIFY(QApplication::activeWindow() != p);
    QWidget* target = button == QLatin1String("close") ? static_cast<QWidget*>(p->close1) : p->Command1;
    QTest::mouseMove(target, target->rect().center() + QPoint(1, 0));
    QTest::mouseMove(target, target->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 5000);
    QCOMPARE(QToolTip::text(), tip);
    QToolTip::hideText();
}

QTEST_MAIN(TestPopup)
#include "test_popup.moc"
