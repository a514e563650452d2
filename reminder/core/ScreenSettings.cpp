#include "reminder/core/ScreenSettings.h"

#include "reminder/core/AppPaths.h"
#include "reminder/core/KeyValueReader.h"
#include "reminder/core/SettingsFiles.h"

#include <QFileInfo>
#include <optional>

namespace nudgewell {

bool ScreenSettings::operator==(const ScreenSettings& o) const
{
    return holdFullScreen == o.holdFullScreen && holdDoNotDisturb == o.holdDoNotDisturb
        && holdSessionInhibitors == o.holdSessionInhibitors && snoozeMenu == o.snoozeMenu && screen == o.screen
        && screenName == o.screenName && route == o.route;
}

namespace ScreenSettingsFile {

namespace {

constexpr qint64 kSizeLimit = 16 * 1024;

std::optional<ScreenSettings::Screen> screenFromKey(const QString& key)
{
    if (key == QLatin1String("primary")) return ScreenSettings::Screen::Primary;
    if (key == QLatin1String("pointer")) return ScreenSettings::Screen::UnderPointer;
    if (key == QLatin1String("named")) return ScreenSettings::Screen::Named;
    return std::nullopt;
}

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

// A name cut at a line break cannot smuggle another key into the file.
QString oneLine(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t.trimmed();
}

} // namespace

QString path() { return AppPaths::dataFile(QStringLiteral("screen.txt")); }

ReadResult parse(const QByteArray& bytes)
{
    ReadResult result;
    if (bytes.trimmed().isEmpty()) return result; // a new user
    ScreenSettings& s = result.settings;
    KeyValueReader r(bytes);
    r.boolean("hold.fullscreen", s.holdFullScreen);
    r.boolean("hold.donotdisturb", s.holdDoNotDisturb);
    r.boolean("hold.session", s.holdSessionInhibitors);
    r.boolean("snooze.menu", s.snoozeMenu);
    r.choice("screen", screenFromKey, s.screen);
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
    if (!QFileInfo::exists(file)) return ReadResult();
    return parse(readSettingsBytes(file, kSizeLimit));
}

QByteArray format(const ScreenSettings& s)
{
    auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    QStringList lines;
    lines << QStringLiteral("hold.fullscreen=") + flag(s.holdFullScreen)
          << QStringLiteral("hold.donotdisturb=") + flag(s.holdDoNotDisturb)
          << QStringLiteral("hold.session=") + flag(s.holdSessionInhibitors)
          << QStringLiteral("snooze.menu=") + flag(s.snoozeMenu)
          << QStringLiteral("screen=") + screenKey(s.screen)
          << QStringLiteral("screen.name=") + oneLine(s.screenName)
          << QStringLiteral("route=")
                 + (s.route == ScreenSettings::Route::Notifications ? QStringLiteral("notifications")
                                                                    : QStringLiteral("popup"));
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

bool write(const ScreenSettings& s, const QString& file) { return writeFileAtomically(file, format(s)); }

} // namespace ScreenSettingsFile

} // namespace nudgewell
