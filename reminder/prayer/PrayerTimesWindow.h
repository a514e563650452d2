#pragma once
// The prayer-times window: today's hijri and Gregorian dates, the place, the six times with the
// next prayer marked and the time left to it. Not modal; one at a time from the main window.
// Its minute timer runs only while the window is shown.
#include "reminder/day/DaySchedule.h"
#include "reminder/day/DaySettings.h"

#include <QDateTime>
#include <QWidget>
#include <array>
#include <optional>

class QLabel;

namespace nudgewell {

class ClockTimer;
class Command;

class PrayerTimesWindow : public QWidget {
    Q_OBJECT
public:
    // Reads prayer.txt and works out the place now.
    explicit PrayerTimesWindow(QWidget* parent = nullptr);
    ~PrayerTimesWindow() override;

    // The main window's entry: opens the window, or brings the open one forward with prayer.txt
    // read again. The window is deleted when closed.
    static PrayerTimesWindow* showSingle(QWidget* parent);
    // The open window, or null.
    static PrayerTimesWindow* openWindow();
    // After a change of prayer.txt: the open window (if any) reads it again.
    static void reloadOpen();

    // Reads prayer.txt again and redraws.
    void reload();
    // Redraws from the wall clock.
    void refresh();

    QLabel* Hijri = nullptr;
    QLabel* Gregorian = nullptr;
    QLabel* Place = nullptr;
    QLabel* NoPlace = nullptr;  // shown instead of the times when there is no place at all
    std::array<QWidget*, day::kPrayerCount> Row{};
    std::array<QLabel*, day::kPrayerCount> Name{};
    std::array<QLabel*, day::kPrayerCount> Time{};
    QLabel* Left = nullptr;     // time left to the next prayer
    QLabel* GuessNote = nullptr;
    Command* Close = nullptr;
    ClockTimer* Timer1 = nullptr; // to the next minute, while shown

    // The row marked as the next prayer, or −1.
    int markedRow() const { return m_marked; }
    bool hasLocation() const { return m_schedule.has_value(); }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildUi();
    void markRow(int row);
    void armTimer(const QDateTime& now, const std::optional<QDateTime>& nextAt);

    day::DaySettings m_settings;
    std::optional<day::DaySchedule> m_schedule;
    int m_marked = -1;
};

} // namespace nudgewell
