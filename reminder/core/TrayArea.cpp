#include "reminder/core/TrayArea.h"

#include <QMenu>
#include <QSystemTrayIcon>

namespace nudgewell {

namespace {
int g_availableOverride = -1;
}

TrayArea::TrayArea(QObject* parent) : QObject(parent), m_icon(new QSystemTrayIcon(this))
{
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        switch (reason) {
        case QSystemTrayIcon::Context:
            // Qt has already shown the menu on an XEmbed tray; a host asking for it over D-Bus has not.
            if (!m_icon->contextMenu() || !m_icon->contextMenu()->isVisible()) mouseDown(2);
            break;
        case QSystemTrayIcon::Trigger:
            mouseDown(1);
            // An icon Qt has no place for on the screen is drawn by the desktop, which sends no
            // double click after this one.
            if (m_icon->geometry().isEmpty()) restore();
            break;
        case QSystemTrayIcon::MiddleClick: mouseDown(4); break;
        case QSystemTrayIcon::DoubleClick: restore(); break;
        case QSystemTrayIcon::Unknown: break;
        }
    });
}

TrayArea::~TrayArea() = default;

bool TrayArea::available()
{
    if (g_availableOverride >= 0) return g_availableOverride == 1;
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayArea::setAvailableOverride(int answer) { g_availableOverride = answer < 0 ? -1 : (answer ? 1 : 0); }

void TrayArea::setVisible(bool on)
{
    if (m_visible == on) return;
    m_visible = on;
    applyVisible();
    Q_EMIT visibleChanged(on);
}

void TrayArea::setIcon(const QIcon& icon)
{
    m_iconPicture = icon;
    m_icon->setIcon(icon);
}

void TrayArea::setToolTip(const QString& text)
{
    m_toolTip = text;
    m_icon->setToolTip(text);
}

void TrayArea::setMenu(QMenu* menu) { m_icon->setContextMenu(menu); }

void TrayArea::applyVisible()
{
    // Without a notification area the system icon cannot be shown; the switch still
    // records what the program asked for.
    if (m_visible && !QSystemTrayIcon::isSystemTrayAvailable()) return;
    m_icon->setVisible(m_visible);
}

void TrayArea::mouseDown(int button)
{
    int b = button;
    Q_EMIT MouseDown(b);
}

void TrayArea::restore() { Q_EMIT Restore(); }

} // namespace nudgewell
