// Windows sends WM_POWERBROADCAST after a resume and WM_TIMECHANGE after the clock or the time
// zone is set, to every top-level window: a hidden window of the program's own receives them
// and a native event filter reads them.
#include "reminder/platform/ClockEvents.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWindow>
#include <windows.h>

namespace nudgewell {

struct ClockEvents::Private : QAbstractNativeEventFilter {
    ClockEvents* q = nullptr;
    QWindow window;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "windows_generic_MSG") return false;
        const MSG* m = static_cast<const MSG*>(message);
        if (m->hwnd != HWND(window.winId())) return false;
        if (m->message == WM_POWERBROADCAST
            && (m->wParam == PBT_APMRESUMEAUTOMATIC || m->wParam == PBT_APMRESUMESUSPEND))
            Q_EMIT q->resumed();
        else if (m->message == WM_TIMECHANGE) {
            // Sent for a new zone as for a set clock.
            Q_EMIT q->clockSet();
            Q_EMIT q->zoneMayHaveChanged();
        }
        return false;
    }
};

ClockEvents::ClockEvents(QObject* parent) : QObject(parent), d(new Private)
{
    d->q = this;
    d->window.setObjectName(QStringLiteral("nudgewellClockEvents"));
    d->window.setFlags(Qt::Tool | Qt::FramelessWindowHint);
    d->window.create(); // never shown: a hidden top-level window still gets the broadcasts
    QCoreApplication::instance()->installNativeEventFilter(d);
}

ClockEvents::~ClockEvents()
{
    QCoreApplication::instance()->removeNativeEventFilter(d);
    delete d;
}

} // namespace nudgewell
