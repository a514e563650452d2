/*
 * Shows a window application-modal by running a local event loop that ends when the window is
 * hidden or destroyed; a hook set by setModalHook replaces all of this, and pause either sleeps
 * the thread or advances the current manual clock.
 */
#include "reminder/phrases/Modal.h"

#include "reminder/core/Clock.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QWidget>

namespace nudgewell {

namespace {

std::function<void(QWidget*)>& modalHook()
{
    static std::function<void(QWidget*)> hook;
    return hook;
}

// Ends the modal loop when its window goes away.
class HideWatch : public QObject {
public:
    HideWatch(QWidget* w, QEventLoop* loop) : m_loop(loop) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide) m_loop->quit();
        return false;
    }

private:
    QEventLoop* m_loop;
};

} // namespace

namespace phrases {

void setModalHook(std::function<void(QWidget*)> hook) { modalHook() = std::move(hook); }

void runModal(QWidget* w)
{
    if (!w) return;
    if (modalHook()) {
        modalHook()(w);
        return;
    }
    QPointer<QWidget> guard(w);
    QEventLoop loop;
    HideWatch watch(w, &loop);
    // Deletion ends the loop even when no hide event reaches the filter.
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    w->raise();
    w->activateWindow();
    // Entered only if the window is still alive and visible after showing, since otherwise no hide
    // event would come to quit the loop.
    if (guard && guard->isVisible()) loop.exec(QEventLoop::DialogExec);
    if (guard) guard->removeEventFilter(&watch);
}

void pause(int ms)
{
    if (ManualClock* clock = ManualClock::current()) {
        clock->advance(ms);
        return;
    }
    QThread::msleep(ulong(ms));
}

} // namespace phrases

} // namespace nudgewell
