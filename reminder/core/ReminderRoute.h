#pragma once
// How a reminder reaches the user: the program's own popup, which it places at a corner of a
// screen (X11 lets it; a Wayland compositor places its clients itself), or the desktop's
// notification service. Pure, so the choice is tested without a desktop.
#include "reminder/core/ScreenSettings.h"

#include <QGuiApplication>
#include <QString>

namespace nudgewell::ReminderRoute {

enum class Way { Popup, Notifications, None };

// Whether the program can put the popup where it belongs on this platform plugin.
inline bool popupPlaceable(const QString& platformName)
{
    return !platformName.startsWith(QLatin1String("wayland"));
}

// Tests stand in another platform plugin (an empty name restores the real one).
inline QString& platformOverride()
{
    static QString name;
    return name;
}
inline void setPlatformNameOverride(const QString& name) { platformOverride() = name; }
inline QString platformName()
{
    return platformOverride().isEmpty() ? QGuiApplication::platformName() : platformOverride();
}

// The user's wish where it can be met; else the other route; else none.
inline Way choose(ScreenSettings::Route wanted, bool popupPlaceable, bool notificationsAvailable)
{
    if (wanted == ScreenSettings::Route::Notifications && notificationsAvailable) return Way::Notifications;
    if (popupPlaceable) return Way::Popup;
    return notificationsAvailable ? Way::Notifications : Way::None;
}

// Why no reminder can be shown, for the one message that says so.
inline QString noRouteReason()
{
    return QStringLiteral("لا يمكن عرض التذكير في هذه الجلسة: سطح المكتب لا يسمح للبرنامج بوضع نافذة التذكير "
                          "في ركن الشاشة (Wayland دون X11)، ولا توجد خدمة لإشعارات سطح المكتب. "
                          "شغّل خدمة إشعارات أو ادخل جلسة X11 ليظهر التذكير.");
}

} // namespace nudgewell::ReminderRoute
