#pragma once
// Time base of the reminder program. In production every ClockTimer is a QTimer; a test
// installs a ManualClock and moves time by hand, so minute-long cycles run in milliseconds
// and tick in a fixed order.
#include <QDateTime>
#include <QObject>
#include <QTimeZone>
#include <QtGlobal>

class QTimer;

namespace nudgewell {

class ManualClock;

class ClockTimer : public QObject {
    Q_OBJECT
public:
    explicit ClockTimer(QObject* parent = nullptr);
    ~ClockTimer() override;

    void setInterval(int ms);
    int interval() const { return m_interval; }
    void setSingleShot(bool single) { m_singleShot = single; }
    // Long waits aimed at a wall-clock time need a precise timer: a coarse one may be late
    // by 5 % of its interval.
    void setPrecise(bool precise) { m_precise = precise; }
    bool isSingleShot() const { return m_singleShot; }

    void start();
    void start(int ms);
    void stop();
    bool isActive() const { return m_active; }

Q_SIGNALS:
    void timeout();

private:
    friend class ManualClock;
    void fire();

    QTimer* m_timer = nullptr; // real time only; created on first start
    int m_interval = 0;
    bool m_singleShot = false;
    bool m_precise = false;
    bool m_active = false;
    qint64 m_due = 0; // manual time only
    ManualClock* m_clock = nullptr; // the manual clock the timer waits on, if any
    quint64 m_order = 0; // ties at the same instant fire in start order
};

// The wall-clock time (UTC) every timetable reads: the system's, or the manual clock's.
QDateTime wallClockUtc();

// The system's time zone, which every local date and the place guessed from the zone read:
// the system's own, or a ManualZone's.
QTimeZone systemZone();
QByteArray systemZoneId();

// Stands in for the system's time zone while it lives. A test cannot set the zone through TZ
// everywhere: Windows takes it from the system only.
class ManualZone {
public:
    explicit ManualZone(const QByteArray& ianaId);
    ~ManualZone();
    ManualZone(const ManualZone&) = delete;
    ManualZone& operator=(const ManualZone&) = delete;

    // A new zone; the day hears of it through DayWatch::zoneChanged(), as of the system's.
    void set(const QByteArray& ianaId);

private:
    QByteArray m_previous;
};

class ManualClock {
public:
    // Installs itself as the time base of every ClockTimer started from now on.
    ManualClock();
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    static ManualClock* current();

    qint64 now() const { return m_now; }
    // The wall clock moves with the manual time from this instant on (default 2026-01-01 UTC).
    void setWallClock(const QDateTime& utc);
    QDateTime wallClock() const;
    // The wall clock jumps by ms while no timer notices: a clock set by hand, or the time a
    // machine spent suspended.
    void jumpWallClock(qint64 ms) { m_wallOffset += ms; }
    // Fires every timer that falls due within the next ms milliseconds, in time order.
    void advance(qint64 ms);
    // Advances to the next due timer and fires it; false when no timer is active.
    bool fireNext();
    // Advances until pred() holds or limitMs have passed; returns pred().
    template <typename Pred> bool advanceUntil(Pred pred, qint64 limitMs)
    {
        const qint64 end = m_now + limitMs;
        while (!pred()) {
            ClockTimer* t = nextDue();
            if (!t || t->m_due > end) {
                m_now = end;
                return pred();
            }
            fireTimer(t);
        }
        return true;
    }

private:
    friend class ClockTimer;
    void add(ClockTimer* t);
    void remove(ClockTimer* t);
    ClockTimer* nextDue() const;
    void fireTimer(ClockTimer* t);

    qint64 m_now = 0;
    qint64 m_wallOffset = 0; // wall ms since the epoch at manual time 0
    quint64 m_sequence = 0;
    QList<ClockTimer*> m_timers;
};

} // namespace nudgewell
