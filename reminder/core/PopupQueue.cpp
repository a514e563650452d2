#include "reminder/core/PopupQueue.h"

namespace nudgewell {

PopupQueue::Step PopupQueue::reminderDue()
{
    if (busy()) return {};
    if (m_held) {
        m_reminderWaiting = true;
        return {};
    }
    m_showing = Showing::Reminder;
    return {Step::BringReminder, QString()};
}

PopupQueue::Step PopupQueue::noticeDue(const QString& text, bool leaving)
{
    if (text.isEmpty()) return {};
    if (!busy()) {
        if (m_held) {
            m_waiting = text;
            return {};
        }
        m_showing = Showing::Notice;
        return {Step::BringNotice, text};
    }
    if (leaving) {
        // A later notice stands for the earlier one: it would have taken its place on the screen.
        m_waiting = text;
        return {};
    }
    m_showing = Showing::Notice;
    return {Step::NoticeInPlace, text};
}

PopupQueue::Step PopupQueue::cleared()
{
    if (!m_waiting.isEmpty() && !m_held) {
        m_showing = Showing::Notice;
        const QString text = m_waiting;
        m_waiting.clear();
        return {Step::BringNotice, text};
    }
    m_showing = Showing::Nothing;
    return {Step::IntervalOn, QString()};
}

PopupQueue::Step PopupQueue::release(bool reminderWanted)
{
    m_held = false;
    const bool reminder = m_reminderWaiting && reminderWanted;
    m_reminderWaiting = false;
    // What is on the screen came before the menu; a notice waiting behind it follows it as usual.
    if (busy()) return {};
    if (!m_waiting.isEmpty()) {
        // It takes a whole stay, as the reminder would have: the reminder is not shown after it.
        m_showing = Showing::Notice;
        const QString text = m_waiting;
        m_waiting.clear();
        return {Step::BringNotice, text};
    }
    if (!reminder) return {};
    m_showing = Showing::Reminder;
    return {Step::BringReminder, QString()};
}

void PopupQueue::dropWaiting()
{
    m_waiting.clear();
    m_reminderWaiting = false;
}

void PopupQueue::reset()
{
    m_showing = Showing::Nothing;
    m_waiting.clear();
    m_reminderWaiting = false;
}

} // namespace nudgewell
