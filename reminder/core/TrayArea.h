#pragma once
// The main window's notification-area icon. Hidden until made visible. It reports two
// events: MouseDown with the button number (2 for the right button, the one that asks
// for the menu) and Restore, for the action that brings the window back (a double click).
// A desktop that draws the icon itself (a status-notifier host) knows no double click: its
// main action (Activate, a single click there) is the Restore.
#include <QIcon>
#include <QObject>
#include <QString>

class QMenu;
class QSystemTrayIcon;

namespace nudgewell {

class TrayArea : public QObject {
    Q_OBJECT
public:
    explicit TrayArea(QObject* parent = nullptr);
    ~TrayArea() override;

    bool Visible() const { return m_visible; }
    void setVisible(bool on);

    QIcon Icon() const { return m_iconPicture; }
    void setIcon(const QIcon& icon);
    QString ToolTip() const { return m_toolTip; }
    void setToolTip(const QString& text);

    // The icon's menu. A status-notifier host reads it over D-Bus and shows it itself, without
    // asking the program; an XEmbed tray gets it from Qt on the right button.
    void setMenu(QMenu* menu);

    // Whether the desktop has a notification area to put the icon in.
    static bool available();
    // Tests decide the answer of available(): 1 yes, 0 no, -1 ask the desktop again.
    static void setAvailableOverride(int answer);

    // The system icon behind this one (null where the platform cannot make one).
    QSystemTrayIcon* systemIcon() const { return m_icon; }

    // Raises the events as a click on the icon would (the system icon's reports come here).
    void mouseDown(int button);
    void restore();

Q_SIGNALS:
    void visibleChanged(bool on);
    void MouseDown(int& Button);
    void Restore();

private:
    void applyVisible();

    QSystemTrayIcon* m_icon = nullptr;
    QIcon m_iconPicture;
    QString m_toolTip;
    bool m_visible = false;
};

} // namespace nudgewell
