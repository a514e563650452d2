// Windows sends WM_POWERBROADCAST after a resume and WM_TIMECHANGE after the clock or the time
// zone is set, to every top-level window. A hidden window of this program's own receives them,
// through its own window procedure, whichever Qt platform plugin draws the program's windows.
#include "reminder/platform/ClockEvents.h"

#include <windows.h>

namespace nudgewell {

namespace {

const wchar_t kClass[] = L"NudgewellClockEvents";

LRESULT CALLBACK clockWindowProc(HWND hwnd, UINT message, WPARAM w, LPARAM l)
{
    if (auto* events = reinterpret_cast<ClockEvents*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) {
        if (message == WM_POWERBROADCAST && (w == PBT_APMRESUMEAUTOMATIC || w == PBT_APMRESUMESUSPEND)) {
            Q_EMIT events->resumed();
        } else if (message == WM_TIMECHANGE) {
            // Sent for a new zone as for a set clock.
            Q_EMIT events->clockSet();
            Q_EMIT events->zoneMayHaveChanged();
        }
    }
    return DefWindowProcW(hwnd, message, w, l);
}

} // namespace

struct ClockEvents::Private {
    HWND window = nullptr;
};

ClockEvents::ClockEvents(QObject* parent) : QObject(parent), d(new Private)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = clockWindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = kClass;
    RegisterClassW(&wc); // fails harmlessly when a second watch registers it again
    // A top-level window, never shown: message-only windows get no broadcasts.
    d->window = CreateWindowExW(WS_EX_TOOLWINDOW, kClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    if (d->window) SetWindowLongPtrW(d->window, GWLP_USERDATA, LONG_PTR(this));
}

ClockEvents::~ClockEvents()
{
    if (d->window) DestroyWindow(d->window);
    delete d;
}

} // namespace nudgewell
