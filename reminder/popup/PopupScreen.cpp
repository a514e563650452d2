#include "reminder/popup/PopupScreen.h"

#include "common/LocaleDigits.h"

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

namespace {

// A Latin name among Arabic words: isolated, so it keeps its own order and moves no neighbour.
QString isolated(const QString& name) { return QChar(0x2068) + name + QChar(0x2069); }

} // namespace

QString title(QScreen* screen)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QString name = screen->name().isEmpty()
        ? suite::localDigits(QString::number(screens.indexOf(screen) + 1))
        : isolated(screen->name());
    const QSize size = screen->geometry().size();
    // Isolated too, so Western digits keep the Latin order and the brackets stay outside it.
    const QString measure = QChar(0x2066) + suite::localDigits(QStringLiteral("%1×%2").arg(size.width()).arg(size.height()))
        + QChar(0x2069);
    QString text = QStringLiteral("الشاشة ") + name + QStringLiteral(" (") + measure + QLatin1Char(')');
    if (screen == QGuiApplication::primaryScreen()) text += QStringLiteral("، الرئيسية");
    return text;
}

QString absentTitle(const QString& name)
{
    return QStringLiteral("الشاشة ") + isolated(name) + QStringLiteral(" (غير موصولة الآن)");
}

} // namespace nudgewell::PopupScreen
