#include "reminder/core/PopupQueue.h"

namespace nudgewell {

PopupQueue::Step PopupQueue::reminderDue()
{
    if (busy()) return {};
    m_showing = Showing::Reminder;
    return {Step::BringReminder, QString()};
}

PopupQueue::Step PopupQueue::noticeDue(const QString& text, bool leaving)
{
    if (text.isEmpty()) return {};
    if (!busy()) {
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
    if (!m_waiting.isEmpty()) {
        m_showing = Showing::Notice;
        const QString text = m_waiting;
        m_waiting.clear();
        return {Step::BringNotice, text};
    }
    m_showing = Showing::Nothing;
    return {Step::IntervalOn, QString()};
}

void PopupQueue::reset()
{
    m_showing = Showing::Nothing;
    m_waiting.clear();
}

} // namespace nudgewell
