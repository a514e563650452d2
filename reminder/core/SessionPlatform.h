#pragma once
#include <QByteArray>

namespace nudgewell {

// The popup slides in at a screen position, which a Wayland compositor ignores for its clients.
// Where the session offers X11 too (XWayland), the reminder runs on X11, unless the user chose a
// platform. Returns the platform to ask Qt for, or empty to let Qt choose.
namespace SessionPlatform {

struct Environment {
    QByteArray qtQpaPlatform;  // QT_QPA_PLATFORM
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray display;        // DISPLAY
    QByteArray sessionType;    // XDG_SESSION_TYPE
};

inline QByteArray choose(const Environment& env)
{
    if (!env.qtQpaPlatform.isEmpty()) return {};
    const bool wayland = !env.waylandDisplay.isEmpty() || env.sessionType == "wayland";
    if (wayland && !env.display.isEmpty()) return QByteArrayLiteral("xcb");
    return {};
}

inline Environment current()
{
    return {qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"), qgetenv("XDG_SESSION_TYPE")};
}

} // namespace SessionPlatform

} // namespace nudgewell
