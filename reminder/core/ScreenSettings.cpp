/*
 * Reads and writes screen.txt through KeyValueReader and KeyValueWriter. parse starts from the
 * struct's defaults and overrides them key by key, collecting an entry in problems for each
 * missing or unusable value. format writes every key, using the same words that the key-to-enum
 * functions accept, so a written file reads back without problems.
 */
#include "reminder/core/ScreenSettings.h"

#include "reminder/core/AppPaths.h"
#include "reminder/core/KeyValueFile.h"
#include "reminder/core/SettingsFiles.h"

#include <QFileInfo>
#include <optional>

namespace nudgewell {

bool ScreenSettings::operator==(const ScreenSettings& o) const
{
    // Compares all seven fields, so a change to any one setting counts as a difference.
    return holdFullScreen == o.holdFullScreen && holdDoNotDisturb == o.holdDoNotDisturb
        && holdSessionInhibitors == o.holdSessionInhibitors && snoozeMenu == o.snoozeMenu && screen == o.screen
        && screenName == o.screenName && route == o.route;
}

namespace ScreenSettingsFile {

namespace {

// The 16 KiB cap is passed to readSettingsBytes as its read limit.
constexpr qint64 kSizeLimit = 16 * 1024;

std::optional<ScreenSettings::Screen> screenFromKey(const QString& key)
{
    if (key == QLatin1String("primary")) return ScreenSettings::Screen::Primary;
    if (key == QLatin1String("pointer")) return ScreenSettings::Screen::UnderPointer;
    if (key == QLatin1String("named")) return ScreenSettings::Screen::Named;
    return std::nullopt;
}

// Primary is written as "primary", the same word screenFromKey reads back.
QString screenKey(ScreenSettings::Screen s)
{
    switch (s) {
    case ScreenSettings::Screen::UnderPointer: return QStringLiteral("pointer");
    case ScreenSettings::Screen::Named: return QStringLiteral("named");
    case ScreenSettings::Screen::Primary: break;
    }
    return QStringLiteral("primary");
}

std::optional<ScreenSettings::Route> routeFromKey(const QString& key)
{
    if (key == QLatin1String("popup")) return ScreenSettings::Route::Popup;
    if (key == QLatin1String("notifications")) return ScreenSettings::Route::Notifications;
    return std::nullopt;
}

} // namespace

QString path() { return AppPaths::dataFile(QStringLiteral("screen.txt")); }

ReadResult parse(const QByteArray& bytes)
{
    ReadResult result;
    // An empty or blank file gives the defaults and no problems. A file that has content but lacks
    // keys gets a missing-value problem for each absent key.
    if (bytes.trimmed().isEmpty()) return result; // a new user
    ScreenSettings& s = result.settings;
    KeyValueReader r(bytes);
    r.boolean("hold.fullscreen", s.holdFullScreen);
    r.boolean("hold.donotdisturb", s.holdDoNotDisturb);
    r.boolean("hold.session", s.holdSessionInhibitors);
    r.boolean("snooze.menu", s.snoozeMenu);
    r.choice("screen", screenFromKey, s.screen);
    // A missing screen.name adds its own missing-value problem through value() and leaves the name
    // empty.
    if (const auto name = r.value("screen.name")) s.screenName = *name;
    // A named screen without a name cannot be found: the primary screen is meant.
    if (s.screen == ScreenSettings::Screen::Named && s.screenName.isEmpty()) {
        r.problems << KeyValueReader::fellBack(QStringLiteral("screen"), QStringLiteral("named"));
        s.screen = ScreenSettings::Screen::Primary;
    }
    r.choice("route", routeFromKey, s.route);
    result.problems = r.problems;
    return result;
}

ReadResult read(const QString& file)
{
    // A file that does not exist is treated like a new user: defaults and no problems.
    if (!QFileInfo::exists(file)) return ReadResult();
    return parse(readSettingsBytes(file, kSizeLimit));
}

QByteArray format(const ScreenSettings& s)
{
    // Every key is always written, so a later read reports no missing values.
    return KeyValueWriter()
        .flag("hold.fullscreen", s.holdFullScreen)
        .flag("hold.donotdisturb", s.holdDoNotDisturb)
        .flag("hold.session", s.holdSessionInhibitors)
        .flag("snooze.menu", s.snoozeMenu)
        .text("screen", screenKey(s.screen))
        .text("screen.name", s.screenName)
        .text("route", s.route == ScreenSettings::Route::Notifications ? QStringLiteral("notifications")
                                                                        : QStringLiteral("popup"))
        .bytes();
}

// Writes the whole file atomically, so a failed write leaves the previous file in place.
bool write(const ScreenSettings& s, const QString& file) { return writeFileAtomically(file, format(s)); }

} // namespace ScreenSettingsFile

} // namespace nudgewell
