#pragma once
// The settings dialog's page of the screen: which reasons may hold reminders (a full-screen
// window, the desktop's do-not-disturb, a film or slide show keeping the session awake, the
// snooze in the tray menu), the screen the popup goes to, and whether reminders come as the
// desktop's notifications. It edits a copy of screen.txt; the dialog's Apply writes it.
#include "reminder/core/ScreenSettings.h"

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace nudgewell {

class ScreenTab : public QWidget {
    Q_OBJECT
public:
    // Reads screen.txt.
    explicit ScreenTab(QWidget* parent = nullptr);

    ScreenSettings collect() const;
    const ScreenSettings& loaded() const { return m_loaded; }
    const QStringList& problems() const { return m_problems; }
    // Apply: writes screen.txt when something changed or the file was damaged. False with an
    // Arabic reason on a failed write; written tells whether the file was written.
    bool save(QString& error, bool& written);

    // Holds.
    QCheckBox* HoldFullScreen = nullptr;
    QCheckBox* HoldDoNotDisturb = nullptr;
    QCheckBox* HoldSession = nullptr;
    QCheckBox* SnoozeMenu = nullptr;
    // The popup's screen.
    QRadioButton* ScreenPrimary = nullptr;
    QRadioButton* ScreenPointer = nullptr;
    QRadioButton* ScreenNamed = nullptr;
    QComboBox* ScreenList = nullptr; // item data: the screen's name
    // The route.
    QRadioButton* RoutePopup = nullptr;
    QRadioButton* RouteNotifications = nullptr;
    QLabel* RouteNote = nullptr; // why the popup cannot be chosen here
    QLabel* Problems = nullptr;

private:
    void showSettings(const ScreenSettings& s);
    // The connected screens, and a chosen one that is not connected now.
    void fillScreens(const QString& chosen);

    ScreenSettings m_loaded;
    QStringList m_problems;
};

} // namespace nudgewell
