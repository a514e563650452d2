#include "reminder/popup/PopupScreen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace nudgewell::PopupScreen {

QScreen* choose(ScreenSettings::Screen which, const QString& name)
{
    QScreen* chosen = nullptr;
    switch (which) {
    case ScreenSettings::Screen::Primary:
        break;
    case ScreenSettings::Screen::UnderPointer:
        // Between screens (or where the platform cannot tell the pointer) there is no screen.
        chosen = QGuiApplication::screenAt(QCursor::pos());
        break;
    case ScreenSettings::Screen::Named:
        if (name.isEmpty()) break;
        for (QScreen* s : QGuiApplication::screens()) {
            if (s->name() == name) {
                chosen = s;
                break;
            }
        }
        break;
    }
    if (!chosen) chosen = QGuiApplication::primaryScreen();
    if (!chosen) {
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (!screens.isEmpty()) chosen = screens.first();
    }
    return chosen;
}

} // namespace nudgewell::PopupScreen
