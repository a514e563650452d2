#pragma once
// The screen a reminder goes to, for the setting "the screen the popup goes to".
#include "reminder/core/ScreenSettings.h"

#include <QString>

class QScreen;

namespace nudgewell::PopupScreen {

// The screen for the choice as the screens stand now: a screen that is gone, or no screen under
// the pointer, means the primary one. Null only while there is no screen at all.
QScreen* choose(ScreenSettings::Screen which, const QString& name);

// A screen as the settings list it, Arabic words first and the system's name and the size each
// kept whole in its own direction: "الشاشة HDMI-1 (١٩٢٠×١٠٨٠)، الرئيسية". A screen without a
// name is called by its place among the screens.
QString title(QScreen* screen);
// A chosen screen that is not plugged in now.
QString absentTitle(const QString& name);

} // namespace nudgewell::PopupScreen
