#pragma once
// How the reminder treats the screen, in its own file of the data folder ("screen.txt"), so the
// three classic settings files keep their formats: which reasons may hold reminders, the screen
// the popup goes to, and whether reminders go through the desktop's notifications instead.
// Lines "key=value" in UTF-8, written atomically; a damaged value falls back to its default and
// is named in problems.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace nudgewell {

struct ScreenSettings {
    // The reasons that may hold reminders; each can be turned off.
    bool holdFullScreen = true;   // a full-screen window where the popup would appear
    bool holdDoNotDisturb = true; // the desktop's do-not-disturb (notification server, GNOME switch)
    bool holdSessionInhibitors = true; // GNOME's session inhibitors (films, slide shows)
    bool snoozeMenu = true;       // "إيقاف مؤقت" in the tray menu

    enum class Screen { Primary, UnderPointer, Named };
    Screen screen = Screen::Primary;
    QString screenName; // the screen's name (QScreen::name()) when screen is Named

    // Notifications: through the desktop's notification service even where the popup could
    // show (without X11 they are the only way).
    enum class Route { Popup, Notifications };
    Route route = Route::Popup;

    bool operator==(const ScreenSettings& o) const;
    bool operator!=(const ScreenSettings& o) const { return !(*this == o); }
};

namespace ScreenSettingsFile {

// dataFile("screen.txt") of the reminder's data folder.
QString path();

struct ReadResult {
    ScreenSettings settings;
    // Arabic descriptions of the values that fell back to their defaults.
    QStringList problems;
};
ReadResult parse(const QByteArray& bytes);
ReadResult read(const QString& path = path());
QByteArray format(const ScreenSettings& s);
// Atomic; false when nothing was written.
bool write(const ScreenSettings& s, const QString& path = path());

} // namespace ScreenSettingsFile

} // namespace nudgewell
