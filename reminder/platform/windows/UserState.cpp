/*
 * Turns SHQueryUserNotificationState into the State enum, unless a test has installed its own
 * source, which then answers instead of the system. fullScreen groups the states in which a
 * full-screen program or presentation holds the user.
 */
#include "reminder/platform/windows/UserState.h"

#include <windows.h>
#include <shellapi.h>

namespace nudgewell::UserState {

namespace {

std::function<State()>& source()
{
    static std::function<State()> f;
    return f;
}

State fromSystem()
{
    QUERY_USER_NOTIFICATION_STATE s{};
    if (FAILED(SHQueryUserNotificationState(&s))) return State::Unknown;
    switch (s) {
    case QUNS_NOT_PRESENT: return State::NotPresent;
    case QUNS_BUSY: return State::Busy;
    case QUNS_RUNNING_D3D_FULL_SCREEN: return State::FullScreenDirect3D;
    case QUNS_PRESENTATION_MODE: return State::Presentation;
    case QUNS_ACCEPTS_NOTIFICATIONS: return State::AcceptsNotifications;
    case QUNS_QUIET_TIME: return State::QuietTime;
    case QUNS_APP: return State::App;
    }
    // A value outside the switch gives Unknown, as a failed query does, and fullScreen counts
    // Unknown as not full screen.
    return State::Unknown;
}

} // namespace

State current() { return source() ? source()() : fromSystem(); }

bool fullScreen(State s)
{
    return s == State::Busy || s == State::FullScreenDirect3D || s == State::Presentation || s == State::App;
}

void setSource(std::function<State()> f) { source() = std::move(f); }

} // namespace nudgewell::UserState
