#pragma once
// What Windows says of the user's attention (SHQueryUserNotificationState): a full-screen
// program, a Direct3D game, presentation mode, the quiet time. Asked when needed: Windows
// sends no message when it changes.
#include <functional>

namespace nudgewell::UserState {

enum class State {
    Unknown,
    NotPresent,         // screen saver, locked, fast user switching
    Busy,               // a full-screen application
    FullScreenDirect3D, // a full-screen Direct3D application
    Presentation,       // presentation mode
    AcceptsNotifications,
    QuietTime,          // the quiet time after a new user's first log-on or an update
    App,                // a full-screen store app
};

State current();
// The answer of the system as it stands.
bool fullScreen(State s);
// Tests stand in their own answer; an empty function restores the system's.
void setSource(std::function<State()> source);

} // namespace nudgewell::UserState
