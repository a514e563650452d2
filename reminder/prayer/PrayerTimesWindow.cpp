/*
 * Shows one window of today's prayer times, built from the day settings file. The constructor
 * builds a fixed layout, and reload reads the settings and keeps a DaySchedule only when a
 * location can be worked out. refresh then fills every label from the wall clock, picks the marked
 * row and the time-left text, and calls armTimer. armTimer starts a single-shot timer for the next
 * minute boundary or the next prayer, whichever comes first, and that timer calls refresh again.
 * The window ticks only while shown: armTimer does nothing while hidden, hideEvent stops the timer
 * and showEvent refreshes. A file-scope guarded pointer lets showSingle reuse an open window and
 * lets reloadOpen reach it.
 */
#include "reminder/prayer/PrayerTimesWindow.h"

#include "common/Align.h"
#include "common/AppSetup.h"
#include "common/ClassicFont.h"
#include "common/CountedNoun.h"
#include "common/LocaleDigits.h"
#include "common/Twips.h"
#include "reminder/button/Command.h"
#include "reminder/core/Clock.h"
#include "reminder/day/HijriDate.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace nudgewell {

using namespace day;

namespace {

// The window showSingle opened. QPointer turns null once that window is deleted on close, so the
// next showSingle builds a fresh one.
QPointer<PrayerTimesWindow> g_open;

// Colours of the row of the next prayer. kMarkText also colours the time-left line, tying the two
// together visually.
const QColor kMarkBack(0xFF, 0xF1, 0xC8);
const QColor kMarkText(0x00, 0x60, 0x30);

// Plain text format, so a place name read from the settings shows exactly as typed and is never
// taken as markup.
QLabel* makeLabel(QWidget* parent, const QFont& font, Qt::Alignment align)
{
    auto* l = new QLabel(parent);
    l->setFont(font);
    l->setAlignment(suite::onScreen(align | Qt::AlignVCenter));
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Every number of the window in the locale's digits, the dates' included.
void setShown(QLabel* l, const QString& text, const QString& spoken = QString())
{
    // The accessible name takes the spoken form when one is given. A time row, for example, reads
    // its prayer name and the next-prayer remark, not just the clock.
    l->setText(suite::localDigits(text));
    l->setAccessibleName(suite::localDigits(spoken.isEmpty() ? text : spoken));
}

// Takes the font by value, so the caller's font is untouched. markRow relies on the false case to
// turn bold off on rows that lose the mark.
QFont bold(QFont f, bool on)
{
    f.setBold(on);
    return f;
}

} // namespace

// A dialog-type window showing only a title and a close button.
PrayerTimesWindow::PrayerTimesWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    // buildUi must run first: reload ends in refresh, which writes into every label and into
    // Timer1.
    buildUi();
    reload();
}

PrayerTimesWindow::~PrayerTimesWindow()
{
    // Clears the slot only when it holds this window, so deleting a window built directly leaves
    // the one showSingle opened in place.
    if (g_open == this) g_open = nullptr;
}

PrayerTimesWindow* PrayerTimesWindow::showSingle(QWidget* parent)
{
    // The first call creates the window and has it deleted when closed. Later calls re-read the
    // settings, which may have changed since it opened. Either way it is shown, raised and
    // activated.
    if (!g_open) {
        g_open = new PrayerTimesWindow(parent);
        g_open->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        g_open->reload();
    }
    g_open->show();
    g_open->raise();
    g_open->activateWindow();
    return g_open;
}

PrayerTimesWindow* PrayerTimesWindow::openWindow() { return g_open; }

void PrayerTimesWindow::reloadOpen()
{
    // Nothing happens when no window is open; the next showSingle reads the file anyway.
    if (g_open) g_open->reload();
}

void PrayerTimesWindow::buildUi()
{
    setWindowTitle(QStringLiteral("مواقيت الصلاة"));
    setAccessibleName(windowTitle());
    setLayoutDirection(Qt::RightToLeft);
    setFont(suite::classicFont());
    setFixedSize(suite::twSize(4800, 6000));

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(suite::tw(240), suite::tw(180), suite::tw(240), suite::tw(180));
    box->setSpacing(suite::tw(45));

    Hijri = makeLabel(this, bold(suite::classicFont(11), true), Qt::AlignHCenter);
    QPalette hijriPal = Hijri->palette();
    hijriPal.setColor(QPalette::WindowText, suite::bgrColor(0x00800000u));
    Hijri->setPalette(hijriPal);
    Gregorian = makeLabel(this, suite::classicFont(9), Qt::AlignHCenter);
    Place = makeLabel(this, suite::classicFont(9), Qt::AlignHCenter);
    // Place names can be long, so the line wraps instead of widening the fixed-size window.
    Place->setWordWrap(true);
    box->addWidget(Hijri);
    box->addWidget(Gregorian);
    box->addWidget(Place);
    box->addSpacing(suite::tw(90));

    auto* rows = new QWidget(this);
    auto* rowsBox = new QVBoxLayout(rows);
    rowsBox->setContentsMargins(0, 0, 0, 0);
    rowsBox->setSpacing(suite::tw(30));
    // One row per prayer: the name on one side, the time on the other, with a stretch between.
    // Each row is a widget of its own so markRow can fill its background.
    for (int i = 0; i < kPrayerCount; ++i) {
        Row[i] = new QWidget(rows);
        Row[i]->setAutoFillBackground(true);
        auto* line = new QHBoxLayout(Row[i]);
        line->setContentsMargins(suite::tw(180), suite::tw(30), suite::tw(180), suite::tw(30));
        Name[i] = makeLabel(Row[i], suite::classicFont(10), Qt::AlignRight);
        // Names are written once here; refresh only rewrites the times.
        setShown(Name[i], prayerName(Prayer(i)));
        Time[i] = makeLabel(Row[i], suite::classicFont(10), Qt::AlignLeft);
        line->addWidget(Name[i]);
        line->addStretch(1);
        line->addWidget(Time[i]);
        rowsBox->addWidget(Row[i]);
    }
    box->addWidget(rows);

    NoPlace = makeLabel(this, suite::classicFont(9), Qt::AlignHCenter);
    NoPlace->setWordWrap(true);
    setShown(NoPlace, QStringLiteral("لم يُحدَّد مكانك بعد، فلا تُعرف مواقيت الصلاة. اختر مدينتك أو اكتب "
                                     "إحداثياتها في الإعدادات: صفحة «الصلاة»، قسم «المكان»."));
    // Stretch factor 1 lets the no-place note take the room the hidden rows leave.
    box->addWidget(NoPlace, 1);

    box->addSpacing(suite::tw(60));
    Left = makeLabel(this, bold(suite::classicFont(10), true), Qt::AlignHCenter);
    // Hours and minutes in words, and the guess mark, can take more than the window's width.
    Left->setWordWrap(true);
    QPalette leftPal = Left->palette();
    leftPal.setColor(QPalette::WindowText, kMarkText);
    Left->setPalette(leftPal);
    box->addWidget(Left);
    GuessNote = makeLabel(this, suite::classicFont(), Qt::AlignHCenter);
    GuessNote->setWordWrap(true);
    QPalette notePal = GuessNote->palette();
    notePal.setColor(QPalette::WindowText, suite::bgrColor(0x00404080u));
    GuessNote->setPalette(notePal);
    setShown(GuessNote, QStringLiteral("المكان مقدَّر من المنطقة الزمنية للجهاز، فالمواقيت تقديرية. "
                                       "اختر مدينتك في الإعدادات: صفحة «الصلاة»، قسم «المكان»."));
    box->addWidget(GuessNote);
    box->addStretch(1);

    Close = new Command(this);
    Close->setFont(suite::classicFont());
    Close->setForeColor(0);
    Close->setCaption(QStringLiteral("إغلاق"));
    Close->setAccessibleName(QStringLiteral("إغلاق"));
    Close->setFixedSize(suite::twSize(1575, 495));
    // Closing also deletes a window opened through showSingle, because of its delete-on-close
    // attribute.
    connect(Close, &Command::Click, this, &QWidget::close);
    box->addWidget(Close, 0, Qt::AlignHCenter);

    // Single-shot, because armTimer computes each wait afresh after every redraw.
    Timer1 = new ClockTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setPrecise(true);
    connect(Timer1, &ClockTimer::timeout, this, &PrayerTimesWindow::refresh);
}

void PrayerTimesWindow::reload()
{
    // The schedule is reset before emplace, so settings that no longer yield a location leave the
    // window in its no-place state rather than showing stale times.
    m_settings = DaySettingsFile::read().settings;
    m_schedule.reset();
    if (const std::optional<Location> where = effectiveLocation(m_settings, systemZoneId())) m_schedule.emplace(*where, m_settings);
    refresh();
}

void PrayerTimesWindow::markRow(int row)
{
    // row −1 marks nothing. Every row gets the window's palette; only the marked one gets the mark
    // colours and fills its background, so the others show the window behind them.
    m_marked = row;
    for (int i = 0; i < kPrayerCount; ++i) {
        const bool on = i == row;
        QPalette pal = palette();
        if (on) {
            pal.setColor(QPalette::Window, kMarkBack);
            pal.setColor(QPalette::WindowText, kMarkText);
        }
        Row[i]->setPalette(pal);
        Row[i]->setAutoFillBackground(on);
        for (QLabel* l : {Name[i], Time[i]}) {
            l->setPalette(pal);
            l->setFont(bold(l->font(), on));
        }
    }
}

void PrayerTimesWindow::refresh()
{
    const QDateTime now = wallClockUtc();
    const bool located = m_schedule.has_value();
    // Rows and the time-left line show only with a schedule; the no-place note shows only without
    // one.
    for (QWidget* r : Row) r->setVisible(located);
    NoPlace->setVisible(!located);
    Left->setVisible(located);

    if (!located) {
        // Without a place the date comes from the system zone, shifted by the saved hijri shift.
        // The timer is still armed for the next minute so the dates roll over at midnight.
        const QDate today = now.toTimeZone(systemZone()).date();
        setShown(Hijri, formatHijri(hijriFromGregorian(today, m_settings.hijriShift)));
        setShown(Gregorian, formatGregorian(today));
        setShown(Place, QStringLiteral("المكان: غير محدد"));
        GuessNote->hide();
        markRow(-1);
        armTimer(now, std::nullopt);
        return;
    }

    const Location& where = m_schedule->location();
    const bool guessed = where.guessed;
    const QString guess = QStringLiteral("تقديري");
    // The place's local date, which may differ from the system's date when the place is in another
    // zone.
    const QDate date = m_schedule->localDate(now);
    const DayTimes& times = m_schedule->times(date);
    setShown(Hijri, formatHijri(m_schedule->hijriAt(now)));
    setShown(Gregorian, formatGregorian(date));
    setShown(Place, guessed ? QStringLiteral("المكان: %1 (%2)").arg(where.name, guess)
                            : QStringLiteral("المكان: %1").arg(where.name));
    GuessNote->setVisible(guessed);

    const std::optional<DaySchedule::Next> next = m_schedule->nextPrayer(now);
    int marked = -1;
    // A row is marked only when the next prayer falls on the shown date. After isha, for example,
    // the next prayer is tomorrow's fajr: no row is marked, while the time-left line still counts
    // down to it.
    if (next && m_schedule->localDate(next->at) == date) marked = int(next->prayer);
    for (int i = 0; i < kPrayerCount; ++i) {
        const QString clock = times.clock(Prayer(i), where.zone);
        const QString shown = guessed ? QStringLiteral("%1 (%2)").arg(clock, guess) : clock;
        QString spoken = prayerName(Prayer(i)) + QLatin1Char(' ') + shown;
        if (i == marked) spoken += QStringLiteral("، الصلاة القادمة");
        setShown(Time[i], shown, spoken);
    }
    markRow(marked);

    if (next) {
        // Minutes are rounded up, so any part of a minute counts as a whole one. 61000 ms left
        // gives (61000+59999)/60000 = 2, and 1 to 60000 ms gives 1.
        const qint64 minutes = (now.msecsTo(next->at) + 59999) / 60000;
        QString text = QStringLiteral("بقيت %1 على صلاة %2").arg(suite::countedMinutes(minutes), prayerName(next->prayer));
        if (guessed) text += QStringLiteral(" (%1)").arg(guess);
        setShown(Left, text);
    } else {
        setShown(Left, QStringLiteral("لا تُعرف الصلاة القادمة"));
    }
    armTimer(now, next ? std::optional<QDateTime>(next->at) : std::nullopt);
}

void PrayerTimesWindow::armTimer(const QDateTime& now, const std::optional<QDateTime>& nextAt)
{
    Timer1->stop();
    // A hidden window arms nothing; showEvent's refresh arms it again.
    if (!isVisible()) return;
    // The minute shown changes at the wall clock's minute; a prayer between two minutes
    // moves the mark at its own instant.
    qint64 wait = 60000 - now.toMSecsSinceEpoch() % 60000;
    if (nextAt) {
        const qint64 toPrayer = now.msecsTo(*nextAt);
        if (toPrayer > 0 && toPrayer < wait) wait = toPrayer;
    }
    Timer1->start(int(qMax<qint64>(1, wait)));
}

void PrayerTimesWindow::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The refresh both redraws times that went stale while hidden and starts the timer armTimer
    // declined to start then.
    refresh();
}

void PrayerTimesWindow::hideEvent(QHideEvent* e)
{
    // Stopped first, so no tick redraws a window that is going away.
    Timer1->stop();
    QWidget::hideEvent(e);
}

void PrayerTimesWindow::keyPressEvent(QKeyEvent* e)
{
    // Only a bare Escape closes the window; Escape with a modifier and all other keys go to the
    // base class.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace nudgewell
