#pragma once
// The Muslim day as the running reminder follows it: one timer aimed at the next event of the
// day (a group change, a quiet period's bound, a notice, a prayer, the new day), and nothing
// else awake in between. A resume from suspend, a clock set by hand or a new system time zone
// aim it again, so each event still comes at its wall-clock time.
#include "reminder/day/DaySchedule.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>


namespace nudgewell {

class ClockTimer;

class DayWatch : public QObject {
    Q_OBJECT
public:
    explicit DayWatch(QObject* parent = nullptr);
    ~DayWatch() override;

    // Reads prayer.txt and the location again and works everything out from now.
    void reload();

    // Null while there is no location at all (no choice and no guess).
    const day::DaySchedule* schedule() const { return m_schedule.get(); }
    const day::DaySettings& settings() const { return m_settings; }
    // What reading prayer.txt fell back on, for the user to act on.
    const QStringList& problems() const { return m_problems; }

    // Reminders keep quiet now for a prayer.
    bool quiet() const { return m_quiet; }
    // The group the clock calls for, when the group follows the clock.
    std::optional<day::Group> clockGroup() const;
    // "برنامج Nudgewell" with the hijri date and the next prayer, for the tray icon.
    QString toolTip() const;

    // The text of the notices.
    static QString adhanText(day::Prayer p);
    static QString preNoticeText(day::Prayer p, int minutes);

    // The wall clock jumped (set by hand, or the machine slept): events are worked out again
    // from now, and what fell in the jump is not shown late. Public for tests.
    void timeJumped();
    // The system time zone may have changed: a guessed location follows it.
    void zoneChanged();

public Q_SLOTS:
    // The machine is about to sleep (true) or has woken up (false).
    void prepareForSleep(bool sleeping);

Q_SIGNALS:
    // The group the clock calls for changed (only when the group follows the clock).
    void groupDue(day::Group group);
    void quietChanged(bool quiet);
    // A notice to show in the popup.
    void notice(const QString& text);
    // The adhan is due now.
    void adhan(day::Prayer prayer);
    // The date or the next prayer changed: the tooltip and any open window follow.
    void dayChanged();
    // The wall clock jumped (resume, a clock set by hand, a new zone).
    void clockJumped();

private:
    void aim();
    void onTimer();
    void watchClockChanges();

    day::DaySettings m_settings;
    QStringList m_problems;
    std::unique_ptr<day::DaySchedule> m_schedule;
    ClockTimer* m_timer = nullptr;
    QDateTime m_aimedAt; // the instant up to which events were handled
    bool m_quiet = false;
    std::optional<day::Group> m_group;
};

} // namespace nudgewell
