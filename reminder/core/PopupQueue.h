#pragma once
// What the popup (or the desktop's bubble) shows next: a reminder when the interval asks for
// one, a notice when the day brings one. The one place that decides, so neither can write over
// the other: a notice takes the screen for a whole stay, over a reminder that is on it (its text
// put in place, the stay begun again) or right after one that is already leaving, and the next
// reminder waits until the screen is clear again. While a menu of the program is open nothing new
// comes over it: what falls due waits until the menu closes. No timers and no windows: the main
// window carries out each step on the way the reminder takes.
#include <QString>

namespace nudgewell {

class PopupQueue {
public:
    enum class Showing { Nothing, Reminder, Notice };

    struct Step {
        enum What {
            None,          // nothing to do now
            BringReminder, // bring a reminder in; the interval stops until the screen is clear
            BringNotice,   // bring text in as a new stay; the interval stops likewise
            NoticeInPlace, // put text in place of what is on the screen and begin its stay again
            IntervalOn,    // the screen is clear: the interval counts again
        };
        What what = None;
        QString text;
        bool operator==(const Step& o) const { return what == o.what && text == o.text; }
    };

    // The interval has passed and nothing holds reminders.
    Step reminderDue();
    // A notice is due. leaving: what is on the screen is on its way out and can take no other
    // text, so the notice follows it.
    Step noticeDue(const QString& text, bool leaving);
    // The screen is clear (slid out, closed, the bubble gone, or nothing could be shown).
    Step cleared();
    // The screen must be cleared (a full-screen window, do-not-disturb): what still waits would
    // come straight back, so it is dropped.
    void dropWaiting();
    // Stop: the popup goes, and with it what it showed and what waited.
    void reset();

    // A menu of the program is open: what falls due meanwhile, one reminder and the latest
    // notice, waits for release() instead of covering it.
    void hold() { m_held = true; }
    // The menus have closed: what waited comes now, a notice rather than a reminder.
    // reminderWanted: the cycle still runs and nothing else holds reminders.
    Step release(bool reminderWanted);
    bool held() const { return m_held; }

    // A notice's stay: the reminders' stay where Start would take it (3 to 59 seconds), else
    // kNoticeStay, so a notice never stays until closed on a copy that has no stay yet (0).
    static constexpr int kNoticeStay = 30;
    static int noticeStay(int reminderStay) { return reminderStay >= 3 && reminderStay <= 59 ? reminderStay : kNoticeStay; }

    Showing showing() const { return m_showing; }
    // Something is on the screen (or on its way): the interval waits.
    bool busy() const { return m_showing != Showing::Nothing; }
    QString waitingNotice() const { return m_waiting; }

private:
    Showing m_showing = Showing::Nothing;
    QString m_waiting; // the latest notice due while the screen was clearing or a menu was open
    bool m_held = false;
    bool m_reminderWaiting = false; // a reminder fell due while a menu was open
};

} // namespace nudgewell
