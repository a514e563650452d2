#pragma once
// The one gate every reason to hold reminders goes through: quiet at prayer, a snooze, a
// full-screen window, the desktop's do-not-disturb. While any reason holds no reminder shows;
// when the last one ends, the next reminder comes at its usual interval, never a burst of the
// missed ones (the interval runs on while held).
#include <QDateTime>
#include <QObject>
#include <QString>

namespace nudgewell {

class ClockTimer;

class HoldGate : public QObject {
    Q_OBJECT
public:
    enum Reason {
        PrayerQuiet = 1 << 0,  // around the adhan (holds reminders only)
        Snoozed = 1 << 1,      // the user's pause from the tray menu
        FullScreen = 1 << 2,   // a full-screen window where the popup would appear
        DesktopQuiet = 1 << 3, // the desktop's do-not-disturb or a session inhibitor
    };

    explicit HoldGate(QObject* parent = nullptr);

    void set(Reason reason, bool held);
    bool holds(Reason reason) const { return (m_reasons & reason) != 0; }
    // No reminder may show.
    bool holdsReminders() const { return m_reasons != 0; }
    // No notice or sound may come either: the user is not to be disturbed at all. Quiet at
    // prayer holds reminders only; the adhan's own notice is what the user asked for then.
    bool holdsNotices() const { return (m_reasons & ~PrayerQuiet) != 0; }

    // The snooze, which turns itself back on: until the wall-clock instant (UTC).
    void snoozeUntil(const QDateTime& utc);
    void snoozeFor(int minutes);
    // Until the start of the next day in the system's time zone.
    void snoozeUntilTomorrow();
    void endSnooze();
    QDateTime snoozedUntil() const { return m_snoozeEnd; }
    // The wall clock jumped (resume from suspend, a clock set by hand): a snooze that should
    // have ended has ended.
    void recheck();

    // Arabic lines for the tray icon's tooltip: why reminders are held, and until when.
    QString describe() const;

Q_SIGNALS:
    // The reasons changed; held is holdsReminders().
    void changed(bool held);
    // A reason that must clear the screen at once began (a full-screen window, do-not-disturb).
    void clearScreen();

private:
    void aimSnooze();

    int m_reasons = 0;
    QDateTime m_snoozeEnd;
    ClockTimer* m_snoozeTimer = nullptr;
};

} // namespace nudgewell
