#pragma once
// Long-interval timer: counts whole seconds or minutes from the moment it is switched on
// and ticks when the count has passed, again every count until switched off. Handlers
// switch it off on their first tick, so it serves as a one-shot re-armed by Enabled.
// Runs on a ClockTimer, so a test's ManualClock drives minute-long intervals.
#include <QObject>

namespace nudgewell {

class ClockTimer;

class ExtraTimer : public QObject {
    Q_OBJECT
public:
    enum UnitKind { Seconds = 0, Minutes = 1 };

    explicit ExtraTimer(QObject* parent = nullptr);
    ~ExtraTimer() override;

    bool Enabled() const { return m_enabled; }
    // Switching on starts a full interval; switching on while on starts it afresh.
    void setEnabled(bool on);

    int Unit() const { return m_unit; }
    void setUnit(int unit);

    // A count set while the timer is on restarts the interval from now.
    int Count() const { return m_count; }
    void setCount(int count);

    // Milliseconds of one interval (0 when the count is not positive).
    qint64 intervalMs() const;

Q_SIGNALS:
    void Tick();

private:
    void rearm();

    ClockTimer* m_timer = nullptr;
    bool m_enabled = false;
    int m_unit = Seconds;
    int m_count = 0;
};

} // namespace nudgewell
