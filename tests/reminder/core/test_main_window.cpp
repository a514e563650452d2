#include "CoreFixture.h"
#include "common/AppSetup.h"
#include "common/MsgBox.h"
#include "reminder/button/Command.h"
#include "reminder/core/Clock.h"
#include "reminder/core/DayWatch.h"
#include "reminder/core/ExtraTimer.h"
#include "reminder/core/FileWatch.h"
#include "reminder/core/HoldGate.h"
#include "reminder/core/InstanceLock.h"
#include "reminder/core/TrayArea.h"
#include "reminder/popup/Form1.h"
#include "common/LocaleDigits.h"
#include "tests/common/LocaleDigitsCheck.h"
#include "tests/common/TextInk.h"
#include "tests/reminder/day/Places.h"

#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenuBar>
#include <QProcess>
#include <QRadioButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSysInfo>
#include <QtTest>

using namespace nudgewell;

namespace {
const quint32 kGreen = 0x0000FF00u;
const quint32 kRed = 0x000000FFu;
const QString kRange1 = QStringLiteral(" الأرقام يجب أن تكون بين 1 - 59 في وقت ظهور الشاشة ");
const QString kRange3 = QStringLiteral(" الأرقام يجب أن تكون بين 3 - 59 في مدة بقاء الشاشة ");

Command* button(Form2& f, const char* name) { return f.findChild<Command*>(QLatin1String(name)); }

bool isRunning(Form2& f)
{
    return f.statusLightColor() == kGreen && !button(f, "Command1")->Enabled() && button(f, "Command2")->Enabled()
        && !f.Text1->isEnabled() && !f.Text2->isEnabled() && !f.findChild<QWidget*>("Label1")->isHidden();
}

bool isStopped(Form2& f)
{
    return f.statusLightColor() == kRed && button(f, "Command1")->Enabled() && !button(f, "Command2")->Enabled()
        && f.Text1->isEnabled() && f.Text2->isEnabled() && f.findChild<QWidget*>("Label1")->isHidden()
        && !f.Timer1->Enabled();
}

// What the popup showed through a stretch of manual time: its text and height after every timer,
// and the text of every reminder or notice it prepared.
struct PopupTrace {
    struct Sample {
        qint64 t;
        QString text;
        double height;
    };
    QList<Sample> samples;
    QList<QPair<qint64, QString>> prepared;

    PopupTrace(ManualClock& clock, Form1* p)
    {
        QObject::connect(p->Timer4, &ClockTimer::timeout, p,
                         [this, &clock, p] { prepared.append({clock.now(), p->Label1->text()}); });
    }
    void run(ManualClock& clock, Form1* p, qint64 ms)
    {
        clock.advanceUntil([&] {
            samples.append({clock.now(), p->Label1->text(), p->Height()});
            return false;
        }, ms);
    }
    // The first stretch from `from` on in which `text` is on the screen: [shown, gone), gone -1
    // while it is still there.
    QPair<qint64, qint64> onScreen(const QString& text, qint64 from) const
    {
        qint64 shown = -1;
        for (const Sample& s : samples) {
            if (s.t < from) continue;
            const bool on = s.text == text && s.height > 0;
            if (shown < 0 && on) shown = s.t;
            else if (shown >= 0 && !on) return {shown, s.t};
        }
        return {shown, -1};
    }
    QList<qint64> remindersFrom(qint64 from, const QString& notice) const
    {
        QList<qint64> out;
        for (const auto& p : prepared)
            if (p.first >= from && p.second != notice) out << p.first;
        return out;
    }
};
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        suite::setProgramTitle(QStringLiteral("Nudgewell"));
        TrayArea::setAvailableOverride(1);
    }

    void longIntervalTimer()
    {
        ManualClock clock;
        ExtraTimer t;
        QSignalSpy ticks(&t, &ExtraTimer::Tick);
        t.setUnit(ExtraTimer::Minutes);
        t.setCount(2);
        clock.advance(10 * 60000);
        QCOMPARE(ticks.count(), 0); // off: no tick

        t.setEnabled(true);
        clock.advance(2 * 60000 - 1);
        QCOMPARE(ticks.count(), 0);
        clock.advance(1);
        QCOMPARE(ticks.count(), 1);

        // Switched on, then its count set: the interval runs from the count.
        t.setEnabled(false);
        t.setEnabled(true);
        clock.advance(30000);
        t.setUnit(ExtraTimer::Seconds);
        t.setCount(5);
        clock.advance(4999);
        QCOMPARE(ticks.count(), 1);
        clock.advance(1);
        QCOMPARE(ticks.count(), 2);
        t.setEnabled(false);
        clock.advance(60000);
        QCOMPARE(ticks.count(), 2);
    }

    void firstRunWithoutBackgroundFile()
    {
        CoreFixture fx;
        ManualClock clock;
        suite::MsgBoxRecorder boxes;
        fx.setOption("#TRUE#,#FALSE#,#FALSE#\r\n");
        fx.makeDatabase({});
        Form2 f;
        QVERIFY(f.isVisible());
        QVERIFY(!f.TA1->Visible());
        QVERIFY(isStopped(f));
        QVERIFY(f.Option1->isChecked());
        QVERIFY(f.Text1->text().isEmpty());
        QVERIFY(f.Text4.isEmpty());
        clock.advance(1000);
        QCOMPARE(f.Text1->text(), QStringLiteral("0"));
        QCOMPARE(f.Text2->text(), QStringLiteral("0"));
        QCOMPARE(f.Text4, QStringLiteral("MS Sans Serif"));
        QCOMPARE(f.Text5, QStringLiteral("1"));
        QCOMPARE(f.Text6, QStringLiteral("0"));
        QVERIFY(boxes.shown().empty());
        QCOMPARE(f.windowTitle(), QStringLiteral("Nudgewell - الإصدار الثالث"));
        QCOMPARE(fx.readFile("nudgewell/background.txt"), QByteArray("<missing>"));
    }

    void savedIntervalStartsHiddenAndRunning()
    {
        CoreFixture fx;
        ManualClock clock;
        suite::MsgBoxRecorder boxes;
        fx.setOption("#TRUE#,#FALSE#,#FALSE#\r\n");
        fx.makeDatabase({});
        fx.setBackground("\"3\",\"Tahoma\",\"0\",\"5\",\"10\",#FALSE#,#TRUE#\r\n");
        Form2 f;
        QVERIFY(!f.isVisible());
        QVERIFY(f.TA1->Visible());
        QVERIFY(isRunning(f));
        QVERIFY(f.Option2->isChecked());
        QCOMPARE(f.Text4, QStringLiteral("Tahoma"));
        QCOMPARE(f.Text5, QStringLiteral("3"));
        QVERIFY(boxes.shown().empty());
        QCOMPARE(f.popup()->List1.size(), 155);

        // The first reminder comes five minutes later, not before.
        const qint64 start = clock.now();
        QVERIFY(clock.advanceUntil([&] { return f.popup()->Timer4->isActive(); }, 10 * 60000));
        QCOMPARE(clock.now() - start, qint64(5 * 60000));
        QVERIFY(!f.Timer1->Enabled());
    }

    void savedIntervalOutOfRange()
    {
        CoreFixture fx;
        ManualClock clock;
        suite::MsgBoxRecorder boxes;
        fx.setBackground("\"1\",\"MS Sans Serif\",\"0\",\"70\",\"10\",#TRUE#,#FALSE#\r\n");
        Form2 f;
        QVERIFY(!f.isVisible());
        QVERIFY(f.TA1->Visible());
        QVERIFY(isStopped(f));
        QCOMPARE(int(boxes.shown().size()), 1);
        QCOMPARE(boxes.shown()[0].text, kRange1);
        QCOMPARE(boxes.shown()[0].title, QStringLiteral("Nudgewell"));
    }

    void garbledSettingsStartStopped_data()
    {
        QTest::addColumn<QByteArray>("background");
        QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff\xfe", 5);
        QTest::newRow("letters") << QByteArray("\"1\",\"A\",\"0\",\"abc\",\"x\",#TRUE#,#FALSE#\r\n");
        QTest::newRow("short") << QByteArray("\"1\"");
        QTest::newRow("over-long") << QByteArray(300000, ',');
    }

    void garbledSettingsStartStopped()
    {
        QFETCH(QByteArray, background);
        CoreFixture fx;
        ManualClock clock;
        suite::MsgBoxRecorder boxes;
        fx.setOption(QByteArray("\xff\x00garbage", 9));
        fx.setBackground(background);
        Form2 f;
        QVERIFY(f.isVisible());
        QVERIFY(isStopped(f));
        // An option file that names no group counts as the built-in group.
        QVERIFY(f.Option3);
        QCOMPARE(f.Text9, QStringLiteral("True"));
        QVERIFY(f.Option1->isChecked() || f.Option2->isChecked());
        QVERIFY(boxes.shown().empty());
    }

    // The interval and the stay in the locale's digits, whatever kind is typed; background.txt
    // keeps Western digits, and what is read back is the same number either way.
    void fieldsFollowTheLocale_data() { localedigits::table(); }
    void fieldsFollowTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(bool, indic);
        localedigits::DefaultLocale as(locale);
        CoreFixture fx;
        ManualClock clock;
        suite::MsgBoxRecorder boxes;
        fx.setOption("#TRUE#,#FALSE#,#FALSE#\r\n");
        fx.makeDatabase({});
        fx.setBackground("\"1\",\"MS Sans Serif\",\"0\",\"6\",\"3\",#TRUE#,#FALSE#\r\n");
        Form2 f;
        QVERIFY(isRunning(f));
        f.Command2_Click();
        QCOMPARE(f.Text1->text(), indic ? QStringLiteral("٦") : QStringLiteral("6"));
        QCOMPARE(f.Text2->text(), indic ? QStringLiteral("٣") : QStringLiteral("3"));
        QVERIFY2(localedigits::mixed(localedigits::shownTexts(&f), indic).isEmpty(),
             qPrintable(localedigits::mixed(localedigits::shownTexts(&f), indic).join(QStringLiteral(" | "))));

        // Typed Western into one box and Arabic-Indic into the other: both shown the locale's way.
        f.Text1->clear();
        QTest::keyClicks(f.Text1, QStringLiteral("12"));
        f.Text2->clear();
        for (const QString& digit : {QStringLiteral("٤"), QStringLiteral("٥")})
            QTest::sendKeyEvent(QTest::Click, f.Text2, Qt::Key_unknown, digit, Qt::NoModifier);
        QCOMPARE(f.Text1->text(), indic ? QStringLiteral("١٢") : QStringLiteral("12"));
        QCOMPARE(f.Text2->text(), indic ? QStringLiteral("٤٥") : QStringLiteral("45"));
        QVERIFY(boxes.shown().empty()); // a digit of either kind is no letter
        f.Command1_Click();
        QVERIFY(isRunning(f));
        QCOMPARE(f.Timer1->Count(), 12);
        QCOMPARE(fx.readFile("nudgewell/background.txt"),
                 QByteArray("\"1\",\"MS Sans Serif\",\"0\",\"12\",\"45\",#TRUE#,#FALSE#\r\n"));

        // Start's refusal names the range in the same digits.
        f.Command2_Click();
        f.Text1->setText(QStringLiteral("0"));
        f.Command1_Click();
        QCOMPARE(int(boxes.shown().size()), 1);
        QCOMPARE(boxes.shown()[0].text, suite::localDigits(kRange1));
        QVERIFY(localedigits::hasLocalDigit(boxes.shown()[0].text, indic));
        QCOMPARE(localedigits::mixed({boxes.shown()[0].text}, indic), QStringList());
    }

    void startRefusesOutOfRange_data()
    {
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("stay");
        QTest::addColumn<QString>("message");
        QTest::newRow("interval 0") << "0" << "10" << kRange1;
        QTest::newRow("interval 60") << "60" << "10" << kRange1;
        QTest::newRow("interval empty") << "" << "10" << kRange1;
        QTest::newRow("stay 2") << "5" << "2" << kRange3;
        QTest::newRow("stay 60") << "5" << "60" << kRange3;
        QTest::newRow("stay empty") << "5" << "" << kRange3;
    }

    void startRefusesOutOfRange()
    {
        QFETCH(QString, interval);
        QFETCH(QString, stay);
        QFETCH(QString, message);
        CoreFixture fx;
        ManualClock clock;
        suite::MsgBoxRecorder boxes;
        const QByteArray saved("\"2\",\"Arial\",\"0\",\"9\",\"9\",#TRUE#,#FALSE#\r\n");
        fx.setBackground(saved);
        Form2 f;
        f.Command2_Click();
        boxes.clear();
        f.Text1->setText(interval);
        f.Text2->setText(stay);
        f.Command1_Click();
        QCOMPARE(int(boxes.shown().size()), 1);
        QCOMPARE(boxes.shown()[0].text, message);
        QCOMPARE(boxes.shown()[0].title, QStringLiteral("Nudgewell"));
        QCOMPARE(boxes.shown()[0].buttons, int(suite::MsgOkOnly));
        QVERIFY(isStopped(f));
        QCOMPARE(fx.readFile("nudgewell/background.txt"), saved);
    }

    void startSavesAndRunsStopResets()
    {
        CoreFixture fx;
        ManualClock clock;
        suite::MsgBoxRecorder boxes;
        fx.setOption("#TRUE#,#FALSE#,#FALSE#\r\n");
        Form2 f;
        f.Text5 = "4";
        f.Text4 = "Tahoma";
        f.Text6 = "0";
        f.Text1->setText("7");
        f.Text2->setText("20");
        f.Option2->setChecked(true);
        f.Command1_Click();
        QVERIFY(boxes.shown().empty());
        QCOMPARE(fx.readFile("nudgewell/background.txt"), QByteArray("\"4\",\"Tahoma\",\"0\",\"7\",\"20\",#FALSE#,#TRUE#\r\n"));
        QVERIFY(isRunning(f));
        QCOMPARE(f.Timer1->Unit(), int(ExtraTimer::Minutes));
        QCOMPARE(f.Timer1->Count(), 7);
        QVERIFY(f.popup()->isVisible());
        QVERIFY(!f.findChild<QWidget*>("Frame1")->isEnabled());

        // A reminder is due: the popup prepares it and the interval waits for its end.
        const qint64 start = clock.now();
        QVERIFY(clock.advanceUntil([&] { return f.popup()->Timer4->isActive(); }, 8 * 60000));
        QCOMPARE(clock.now() - start, qint64(7 * 60000));
        QVERIFY(!f.Timer1->Enabled());

        // Stop discards the popup, reminder and all, and makes a fresh hidden one.
        QPointer<Form1> old = f.popup();
        f.Command2_Click();
        QVERIFY(old.isNull());
        QVERIFY(f.popup());
        QVERIFY(!f.popup()->isVisible());
        QVERIFY(!f.popup()->Timer1->isActive() && !f.popup()->Timer2->Enabled() && !f.popup()->Timer3->isActive()
                && !f.popup()->Timer4->isActive());
        QVERIFY(f.popup()->List1.isEmpty());
        QVERIFY(isStopped(f));
        QVERIFY(f.findChild<QWidget*>("Frame1")->isEnabled());
        clock.advance(20 * 60000);
        QVERIFY(!f.popup()->Timer4->isActive());
    }

    // A notice (the adhan, a prayer soon) gets the popup for a whole stay wherever in the
    // cycle it falls: over a reminder on the screen it takes its place at once, and the next
    // reminder waits until the notice has gone, a whole interval after it.
    void noticeHoldsThePopupInEveryPhase_data()
    {
        QTest::addColumn<QString>("phase");
        for (const char* phase : {"waiting", "waiting, reminder due", "preparing", "sliding in", "staying",
                                  "sliding out", "paused", "held"})
            QTest::newRow(phase) << QString::fromLatin1(phase);
    }

    void noticeHoldsThePopupInEveryPhase()
    {
        QFETCH(QString, phase);
        CoreFixture fx;
        ManualClock clock;
        suite::MsgBoxRecorder boxes;
        fx.setOption("#TRUE#,#FALSE#,#FALSE#\r\n");
        fx.makeDatabase({});
        // Every five seconds, a stay of ten: the interval is shorter than a stay.
        fx.setBackground("\"1\",\"MS Sans Serif\",\"0\",\"5\",\"10\",#TRUE#,#FALSE#\r\n");
        Form2 f;
        QVERIFY(isRunning(f));
        Form1* p = f.popup();
        PopupTrace trace(clock, p);
        const qint64 stay = 10000, interval = 5000;

        if (phase == QLatin1String("waiting")) {
            clock.advance(1000);
        } else if (phase == QLatin1String("waiting, reminder due")) {
            clock.advance(interval - 100);
        } else if (phase == QLatin1String("preparing")) {
            QVERIFY(clock.advanceUntil([&] { return p->Timer4->isActive(); }, 2 * interval));
        } else if (phase == QLatin1String("sliding in")) {
            QVERIFY(clock.advanceUntil([&] { return p->Height() >= 1000; }, 2 * interval));
        } else if (phase == QLatin1String("staying") || phase == QLatin1String("paused")) {
            QVERIFY(clock.advanceUntil([&] { return p->Timer2->Enabled(); }, 2 * interval));
            clock.advance(2000);
            if (phase == QLatin1String("paused")) p->Command1_Click();
        } else if (phase == QLatin1String("sliding out")) {
            QVERIFY(clock.advanceUntil([&] { return p->Timer3->isActive() && p->Height() <= 1500; }, 4 * stay));
        } else if (phase == QLatin1String("held")) {
            clock.advance(1000);
            f.holdGate()->set(HoldGate::PrayerQuiet, true);
        }
        const QString notice = DayWatch::adhanText(day::Prayer::Maghrib);
        const qint64 arrived = clock.now();
        Q_EMIT f.dayWatch()->notice(notice);
        trace.run(clock, p, 3 * stay);
        if (phase == QLatin1String("paused")) {
            // The user's pause holds the notice as it held the reminder, until resumed.
            QCOMPARE(trace.onScreen(notice, arrived).second, qint64(-1));
            QVERIFY(trace.remindersFrom(arrived, notice).isEmpty());
            p->Command1_Click();
            trace.run(clock, p, 2 * stay);
        }

        const auto [shown, gone] = trace.onScreen(notice, arrived);
        // On the screen at once, or right after the reminder that was leaving has left.
        QVERIFY2(shown >= 0 && shown - arrived <= 1000, qPrintable(QString::number(shown - arrived)));
        // A whole stay, then it leaves by itself.
        QVERIFY2(gone > 0 && gone - shown >= stay, qPrintable(QStringLiteral("%1..%2").arg(shown).arg(gone)));
        const QList<qint64> reminders = trace.remindersFrom(arrived, notice);
        if (phase == QLatin1String("held")) {
            QVERIFY(reminders.isEmpty());
        } else {
            // The next reminder a whole interval after the notice has gone, not before.
            QVERIFY(!reminders.isEmpty());
            QVERIFY2(reminders.first() >= gone + interval,
                     qPrintable(QStringLiteral("reminder at %1, notice gone at %2").arg(reminders.first()).arg(gone)));
        }
        QVERIFY(boxes.shown().empty());
    }

    // The day as it comes: the one-minute warning, then the adhan a minute later, each for a
    // whole stay, with reminders every five seconds around them.
    void noticesOfTheDayEachForAWholeStay()
    {
        CoreFixture fx;
        ManualClock clock;
        const QTimeZone riyadh("Asia/Riyadh");
        clock.setWallClock(QDateTime(QDate(2026, 3, 10), QTime(18, 15), riyadh).toUTC());
        fx.setOption("#TRUE#,#FALSE#,#FALSE#\r\n");
        fx.makeDatabase({});
        fx.setBackground("\"1\",\"MS Sans Serif\",\"0\",\"5\",\"10\",#TRUE#,#FALSE#\r\n");
        day::DaySettings s;
        s.location = testplaces::makkah();
        s.adhanNotice = true;
        s.noticeBefore = 1;
        QVERIFY(day::DaySettingsFile::write(s));
        Form2 f;
        Form1* p = f.popup();
        PopupTrace trace(clock, p);
        QList<QPair<qint64, QString>> notices;
        connect(f.dayWatch(), &DayWatch::notice, this, [&](const QString& t) { notices.append({clock.now(), t}); });
        const QDateTime maghrib = f.dayWatch()->schedule()->times(QDate(2026, 3, 10)).time(day::Prayer::Maghrib);
        trace.run(clock, p, clock.wallClock().msecsTo(maghrib) + 60000);
        QCOMPARE(notices.size(), 2);
        QCOMPARE(notices.last().second, DayWatch::adhanText(day::Prayer::Maghrib));
        for (const auto& [due, text] : std::as_const(notices)) {
            const auto [shown, gone] = trace.onScreen(text, due);
            QVERIFY2(shown >= 0 && shown - due <= 1000, qPrintable(text));
            QVERIFY2(gone > 0 && gone - shown >= 10000, qPrintable(QStringLiteral("%1: %2 ms").arg(text).arg(gone - shown)));
        }
    }

    // A notice stays the reminders' stay where Start would take it, else a stay of its own: on
    // a copy with no stay yet (0, as a fresh copy has) it still leaves by itself.
    void noticeStayWithoutAReminderStay_data()
    {
        QTest::addColumn<QString>("stay");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("a fresh copy: 0") << QStringLiteral("0") << qint64(30000);
        QTest::newRow("empty") << QString() << qint64(30000);
        QTest::newRow("one Start refuses: 2") << QStringLiteral("2") << qint64(30000);
        QTest::newRow("one Start refuses: 600") << QStringLiteral("600") << qint64(30000);
        QTest::newRow("the reminders' stay: 10") << QStringLiteral("10") << qint64(10000);
    }

    void noticeStayWithoutAReminderStay()
    {
        QFETCH(QString, stay);
        QFETCH(qint64, expected);
        CoreFixture fx;
        ManualClock clock;
        suite::MsgBoxRecorder boxes;
        // No background.txt: shown and stopped, as on the first start.
        Form2 f;
        QVERIFY(isStopped(f));
        f.Text2->setText(stay);
        Form1* p = f.popup();
        PopupTrace trace(clock, p);
        const QString notice = DayWatch::adhanText(day::Prayer::Fajr);
        const qint64 arrived = clock.now();
        Q_EMIT f.dayWatch()->notice(notice);
        trace.run(clock, p, 3 * 60000);
        const auto [shown, gone] = trace.onScreen(notice, arrived);
        QVERIFY(shown >= 0);
        // The stay, then the slide out.
        QVERIFY2(gone - shown >= expected && gone - shown < expected + 3000,
                 qPrintable(QStringLiteral("on the screen %1 ms").arg(gone - shown)));
        QVERIFY(isStopped(f));
    }

    void menuWindowsStopTheCycle()
    {
        CoreFixture fx;
        ManualClock clock;
        suite::MsgBoxRecorder boxes;
        Form2 f;
        const QStringList top{"ملف", "خيارات", "مساعدة", "تصغير"};
        QStringList seen;
        for (QAction* a : f.menuBar()->actions()) seen << a->text();
        QCOMPARE(seen, top);
        const QList<QAction*> items = f.menuBar()->actions()[1]->menu()->actions()
            + f.menuBar()->actions()[2]->menu()->actions();
        // The windows these items open are modal: close each as soon as it shows.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [] {
            if (QWidget* m = QApplication::activeModalWidget()) m->close();
        });
        closer.start(20);
        int windows = 0;
        for (QAction* item : items) {
            if (item->isSeparator()) continue;
            // The prayer times only inform: the window is not modal and the cycle runs on.
            if (item->text() == QStringLiteral("مواقيت الصلاة")) {
                f.Text1->setText("5");
                f.Text2->setText("10");
                f.Command1_Click();
                item->trigger();
                QVERIFY(isRunning(f));
                QWidget* times = nullptr;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && w->windowTitle() == QStringLiteral("مواقيت الصلاة")) times = w;
                QVERIFY(times);
                QVERIFY(!times->isModal());
                times->close();
                f.Command2_Click();
                continue;
            }
            f.Text1->setText("5");
            f.Text2->setText("10");
            f.Command1_Click();
            QVERIFY(isRunning(f));
            item->trigger();
            QVERIFY2(isStopped(f), qPrintable(item->text()));
            ++windows;
        }
        QCOMPARE(windows, 7);
    }

    void numberBoxKeyFilter()
    {
        CoreFixture fx;
        ManualClock clock;
        suite::MsgBoxRecorder boxes;
        Form2 f;
        for (QLineEdit* box : {f.Text1, f.Text2}) {
            box->setText("1");
            box->setFocus();
            box->end(false);
            QTest::keyClicks(box, "2");
            QCOMPARE(box->text(), QStringLiteral("12"));
            for (const char* bad : {"a", "-", " ", "."}) {
                boxes.clear();
                QTest::keyClicks(box, bad);
                QCOMPARE(box->text(), QStringLiteral("12"));
                QCOMPARE(int(boxes.shown().size()), 1);
                QCOMPARE(boxes.shown()[0].text, QStringLiteral("يمنع استخدام الأحرف"));
                QCOMPARE(boxes.shown()[0].title, QStringLiteral("Invalid"));
                QCOMPARE(boxes.shown()[0].icon, int(suite::MsgExclamation));
            }
            boxes.clear();
            QTest::keyClick(box, Qt::Key_Backspace);
            QCOMPARE(box->text(), QStringLiteral("1"));
            QVERIFY(boxes.shown().empty());
        }
    }

    // Steps: R replaces the file by renaming a new one over it (as the group chooser writes),
    // I writes it in place (a hand edit).
    void optionFlagFollowsFileWithinASecond_data()
    {
        QTest::addColumn<bool>("watched");
        QTest::addColumn<QString>("steps");
        QTest::newRow("notified, written in place") << true << "III";
        QTest::newRow("notified, replaced") << true << "RRR";
        QTest::newRow("notified, replaced then written in place") << true << "RIR";
        QTest::newRow("polled where nothing can be watched") << false << "RIR";
    }

    void optionFlagFollowsFileWithinASecond()
    {
        QFETCH(bool, watched);
        QFETCH(QString, steps);
        CoreFixture fx;
        ManualClock clock;
        FileWatch::setAvailableOverride(watched ? -1 : 0);
        const auto restore = qScopeGuard([] { FileWatch::setAvailableOverride(-1); });
        const QString optionPath = fx.path(QStringLiteral("nudgewell/option.txt"));
        fx.setOption("#TRUE#,#FALSE#,#FALSE#\r\n");
        Form2 f;
        QVERIFY(f.Option3);
        const ClockTimer* poll = f.findChild<ClockTimer*>(QStringLiteral("Timer4"));
        QVERIFY(poll);
        QCOMPARE(poll->isActive(), !watched);

        // Notified: real time, within a second. Polled: one tick of the injected clock.
        auto within = [&](bool builtIn) {
            if (!watched) {
                clock.advance(1000);
                return f.Option3 == builtIn;
            }
            return QTest::qWaitFor([&] { return f.Option3 == builtIn; }, 1000);
        };
        bool builtIn = true;
        for (const QChar step : steps) {
            builtIn = !builtIn;
            const QByteArray line = builtIn ? "#TRUE#,#FALSE#,#FALSE#\r\n" : "#FALSE#,#FALSE#,#TRUE#\r\n";
            if (step == QLatin1Char('R')) {
                QSaveFile file(optionPath);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(line);
                QVERIFY(file.commit());
            } else {
                fx.setOption(line);
            }
            QVERIFY2(within(builtIn), qPrintable(QStringLiteral("step %1").arg(step)));
        }
        QVERIFY(!f.Option3);
        // Gone or unreadable: the built-in phrases come back rather than nothing.
        QFile::remove(optionPath);
        QVERIFY(within(true));
        // Created again after it was gone.
        fx.setOption("#FALSE#,#FALSE#,#TRUE#\r\n");
        QVERIFY(within(false));
        QCOMPARE(poll->isActive(), !watched);
        // The group fields keep what start-up read.
        QCOMPARE(f.Text9, QStringLiteral("True"));
    }

    // Hidden in the tray with a long interval, the only timer running is the interval's own.
    void nothingElseRunsAtRest()
    {
        CoreFixture fx;
        ManualClock clock;
        // A zone without a city: no place is guessed, so no day is aimed, whatever the machine's.
        ManualZone zone("UTC");
        fx.setOption("#TRUE#,#FALSE#,#FALSE#\r\n");
        fx.makeDatabase({});
        fx.setBackground("\"1\",\"Tahoma\",\"0\",\"59\",\"10\",#FALSE#,#TRUE#\r\n");
        Form2 f;
        QVERIFY(!f.isVisible());
        QVERIFY(isRunning(f));
        clock.advance(1500); // the one-shot defaults filler
        QList<ClockTimer*> timers = f.findChildren<ClockTimer*>();
        timers += f.popup()->findChildren<ClockTimer*>();
        QStringList running;
        for (const ClockTimer* t : timers)
            if (t->isActive() && t->parent() != f.Timer1)
                running << QStringLiteral("%1/%2 every %3 ms")
                               .arg(t->parent()->objectName(), t->objectName()).arg(t->interval());
        QVERIFY2(running.isEmpty(), qPrintable(running.join(QStringLiteral(", "))));
        QVERIFY(f.Timer1->Enabled());
    }

    void startButtonBlinks()
    {
        CoreFixture fx;
        ManualClock clock;
        Form2 f;
        Command* start = button(f, "Command1");
        const quint32 first = start->LightColor();
        QVERIFY(first == kGreen || first == 0x00FFFFFFu);
        clock.advance(400);
        const quint32 second = start->LightColor();
        QVERIFY(second != first);
        clock.advance(400);
        QCOMPARE(start->LightColor(), first);
    }

    void startButtonBlinksOnlyWhileShown()
    {
        // The blink must not wake a program that waits behind its tray icon.
        CoreFixture fx;
        ManualClock clock;
        fx.makeDatabase({});
        fx.setBackground("\"1\",\"Tahoma\",\"0\",\"59\",\"10\",#FALSE#,#TRUE#\r\n");
        Form2 f;
        auto blinking = [&f] {
            for (ClockTimer* t : f.findChildren<ClockTimer*>(QString(), Qt::FindDirectChildrenOnly))
                if (t->interval() == 400 && t->isActive()) return true;
            return false;
        };
        QVERIFY(!f.isVisible());
        QVERIFY(!blinking());
        f.TA1->restore(); // a double click on the tray icon
        QVERIFY(f.isVisible());
        QVERIFY(blinking());
        f.hide();
        QVERIFY(!blinking());
    }

    // One reminder per user, whatever folder each copy runs from (an installed and a portable
    // copy, a build folder and the package): the second start says so and ends.
    void secondInstanceRefused_data()
    {
        QTest::addColumn<bool>("otherFolder");
        QTest::newRow("the same folder") << false;
        QTest::newRow("another folder") << true;
    }

    void secondInstanceRefused()
    {
        QFETCH(bool, otherFolder);
        CoreFixture portable;
        CoreFixture fx;
        ManualClock clock;
        suite::MsgBoxRecorder boxes;
        fx.setBackground("\"1\",\"MS Sans Serif\",\"0\",\"5\",\"10\",#TRUE#,#FALSE#\r\n");
        portable.setBackground("\"1\",\"MS Sans Serif\",\"0\",\"7\",\"10\",#TRUE#,#FALSE#\r\n");
        Form2 first;
        QVERIFY(!first.refusedSecondInstance());
        QVERIFY(isRunning(first));
        // The same user's lock folder; only the application's folder differs.
        if (otherFolder) AppPaths::setAppDirOverride(portable.dir.path());
        {
            Form2 second;
            QVERIFY(second.refusedSecondInstance());
            QCOMPARE(int(boxes.shown().size()), 1);
            QCOMPARE(boxes.shown()[0].text, QStringLiteral("لا يمكنك تشغيل أكثر من نسخة من البرنامج"));
            QCOMPARE(boxes.shown()[0].title, QStringLiteral("Nudgewell"));
            QVERIFY(!second.isVisible());
            QVERIFY(!second.TA1->Visible());
        }
        fx.use();
        // The first one runs on untouched.
        QVERIFY(isRunning(first));
        QVERIFY(clock.advanceUntil([&] { return first.popup()->Timer4->isActive(); }, 6000));
    }

    void lockOfCrashedInstanceIsTakenOver()
    {
        CoreFixture fx;
        ManualClock clock;
        suite::MsgBoxRecorder boxes;
        // A lock naming a process that has ended, as a crash leaves it.
        // This test itself, listing its functions: a program that ends at once on every platform.
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-functions")});
        QVERIFY(p.waitForFinished());
        const qint64 deadPid = p.processId() ? p.processId() : 999999;
        QFile lock(InstanceLock::path());
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(deadPid) + "\nNudgewell\n" + QSysInfo::machineHostName().toUtf8() + "\n"
                   + QSysInfo::machineUniqueId() + "\n");
        lock.close();
        Form2 f;
        QVERIFY(!f.refusedSecondInstance());
        QVERIFY(boxes.shown().empty());
    }

    void closingEndsTheProgram()
    {
        CoreFixture fx;
        ManualClock clock;
        Form2 f;
        f.Text1->setText("5");
        f.Text2->setText("10");
        f.Command1_Click();
        QSignalSpy end(&f, &Form2::programEnd);
        QPointer<Form1> popup = f.popup();
        f.close();
        QCOMPARE(end.count(), 1);
        QVERIFY(popup.isNull());
        QVERIFY(!f.Timer1->Enabled());
    }

    // Texts called right-aligned sit at the right edge of their box on screen.
    void rightAlignedTextOnScreen_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* n : {"Label1", "Label3", "Label5", "Text1", "Text2"}) QTest::newRow(n) << n;
    }
    void rightAlignedTextOnScreen()
    {
        QFETCH(QString, name);
        CoreFixture fx;
        ManualClock clock;
        suite::MsgBoxRecorder boxes;
        Form2 f;
        QWidget* w = f.findChild<QWidget*>(name);
        QRect ink, box;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            ink = textink::of(label);
            box = label->contentsRect();
        } else {
            auto* edit = qobject_cast<QLineEdit*>(w);
            edit->setText(QStringLiteral("12"));
            ink = textink::of(edit);
            box = edit->rect();
        }
        QVERIFY(!ink.isEmpty());
        const int rightGap = box.right() - ink.right();
        const int leftGap = ink.left() - box.left();
        QVERIFY2(rightGap <= 8 && rightGap < leftGap,
                 qPrintable(QStringLiteral("ink %1..%2 in %3..%4").arg(ink.left()).arg(ink.right()).arg(box.left()).arg(box.right())));
    }

    // A caption's colon stands at its end in reading order, the left end on screen: taking the
    // colon away changes the left of the line only, the words at the right staying where they were.
    void captionColonAtTheEnd_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("interval") << "Label10" << QStringLiteral(" :وقت ظهور شاشة التذكير كل");
        QTest::newRow("stay") << "Label3" << QStringLiteral(" :   مدة بقاء شاشة التذكير");
        QTest::newRow("state") << "Label5" << QStringLiteral("حالة البرنامج :");
    }
    void captionColonAtTheEnd()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        CoreFixture fx;
        ManualClock clock;
        suite::MsgBoxRecorder boxes;
        Form2 f;
        auto* label = f.findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), text); // the design's text, as written
        const QString name_ = label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
        for (const QChar mark : {QChar(0x200E), QChar(0x200F), QChar(0x061C), QChar(0x202B), QChar(0x202E)})
            QVERIFY(!name_.contains(mark));
        const QImage with = textink::picture(label);
        const QRect ink = textink::of(label);
        label->setText(QString(text).remove(QLatin1Char(':')));
        const QImage without = textink::picture(label);
        label->setText(text);
        const QRect colon = textink::difference(with, without);
        QVERIFY(!colon.isEmpty());
        // Only the colon's own few pixels at the left end differ.
        QVERIFY2(colon.right() < ink.left() + ink.width() / 4,
                 qPrintable(QStringLiteral("colon at %1..%2, ink %3..%4").arg(colon.left()).arg(colon.right()).arg(ink.left()).arg(ink.right())));
        QVERIFY(colon.left() <= ink.left() + 1);
    }

    // A fixed border: the window system gets one size and the exact caption.
    void fixedSizeAndExactTitle()
    {
        CoreFixture fx;
        ManualClock clock;
        suite::MsgBoxRecorder boxes;
        Form2 f;
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.minimumSize(), f.maximumSize());
        QCOMPARE(f.size(), f.minimumSize());
        QVERIFY(f.centralWidget()->geometry().bottom() < f.height());
        QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(f.windowFlags() & Qt::WindowMinimizeButtonHint));
        QCOMPARE(f.windowHandle()->title(), QStringLiteral("Nudgewell - الإصدار الثالث"));
        f.resize(f.width() + 200, f.height() + 200);
        QCOMPARE(f.size(), f.minimumSize());
    }

    // Minimised by the window manager, the window waits behind the tray icon.
    void minimisingLeavesTheTrayIcon()
    {
        CoreFixture fx;
        ManualClock clock;
        suite::MsgBoxRecorder boxes;
        Form2 f;
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(!f.isVisible());
        QVERIFY(f.TA1->Visible());
        f.TA1->restore();
        QVERIFY(f.isVisible());
        QVERIFY(!f.isMinimized());
        QVERIFY(!f.TA1->Visible());
    }

    // Ctrl+A opens the group chooser wherever the focus is, the number boxes included.
    void ctrlAFromAnyFocus_data()
    {
        QTest::addColumn<QString>("focus");
        for (const char* n : {"Text1", "Text2", "Option1"}) QTest::newRow(n) << n;
    }
    void ctrlAFromAnyFocus()
    {
        QFETCH(QString, focus);
        CoreFixture fx;
        ManualClock clock;
        suite::MsgBoxRecorder boxes;
        Form2 f;
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QWidget* target = f.findChild<QWidget*>(focus);
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);
        const QString before = f.Text1->text();
        QString opened;
        QTimer::singleShot(50, this, [&] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                opened = m->windowTitle();
                m->close();
            }
        });
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTRY_COMPARE(opened, QStringLiteral("اختيار مجموعة الأذكار"));
        QCOMPARE(f.Text1->text(), before);
        QVERIFY(boxes.shown().empty());
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
