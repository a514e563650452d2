// The prayer-times window at a fixed wall-clock time: a confirmed place, a place guessed from
// the system's time zone, and no place at all.
#include "gallery/Gallery.h"
#include "gallery/ReminderData.h"
#include "reminder/core/Clock.h"
#include "reminder/day/DaySettings.h"
#include "reminder/prayer/PrayerTimesWindow.h"
#include "tests/reminder/day/Places.h"

#include <QFile>

using namespace nudgewell;

namespace {

// The window reads the clock and the system zone while it is built and shown; both are put
// back when it goes, so the gallery's other windows run on the real ones.
QWidget* makeWindow(bool located, const QByteArray& systemZone)
{
    static AppDirFixture dir;
    dir.use();
    day::DaySettings s;
    if (located) s.location = testplaces::makkah();
    day::DaySettingsFile::write(s);

    auto* clock = new ManualClock;
    // 13:47 in Makkah, on a day in Jumada al-Akhirah.
    clock->setWallClock(QDateTime(QDate(2026, 12, 14), QTime(10, 47), Qt::UTC));
    const QByteArray oldZone = qgetenv("TZ");
    qputenv("TZ", systemZone);
    auto* w = new PrayerTimesWindow;
    if (oldZone.isEmpty()) qunsetenv("TZ");
    else qputenv("TZ", oldZone);
    QObject::connect(w, &QObject::destroyed, [clock] { delete clock; });
    return w;
}

GalleryEntry makkah("nudgewell.PrayerTimes", "makkah", [] { return makeWindow(true, "Asia/Riyadh"); });
GalleryEntry guessed("nudgewell.PrayerTimes", "guessed", [] { return makeWindow(false, "Africa/Cairo"); });
GalleryEntry nolocation("nudgewell.PrayerTimes", "nolocation", [] { return makeWindow(false, "UTC"); });

} // namespace
