// The settings dialog on each of its tabs, over a throw-away data folder.
#include "gallery/Gallery.h"
#include "gallery/ReminderData.h"
#include "reminder/core/Form2.h"
#include "reminder/day/DaySettings.h"
#include "reminder/settings/DayTab.h"
#include "reminder/settings/Form3.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

using namespace nudgewell;

namespace {

QWidget* makeForm3(int tab, int background, const QByteArray& backgroundFile = {})
{
    static AppDirFixture dir;
    prepareReminderData(dir, "#TRUE#,#FALSE#,#FALSE#\r\n", "1,100,60,12,#TRUE#,#FALSE#\r\n",
                        !backgroundFile.isEmpty() ? backgroundFile
                            : "\"" + QByteArray::number(background) + "\",\"MS Sans Serif\",\"1\",\"0\",\"0\",#TRUE#,#FALSE#\r\n");
    static Form2* main = nullptr;
    if (!main) main = new Form2;
    main->Text5 = QString::number(background);
    auto* d = new Form3(main, nullptr);
    d->tabs->setCurrentIndex(tab);
    return d;
}

// The prayer-times page on one of its sections: a city chosen from a search, the automatic
// group and quiet at prayer turned on.
QWidget* makePrayerTab(int section)
{
    auto* d = static_cast<Form3*>(makeForm3(3, 1));
    DayTab::setAudioProbe([] { return false; });
    DayTab* t = d->dayTab;
    t->Pages->setCurrentIndex(section);
    if (section == 0) {
        t->Search->setText(QStringLiteral("مكة"));
        t->chooseCity(0);
    }
    if (section == 3) t->AutoGroup->setChecked(true);
    if (section == DayTab::kAdhanPage) t->Quiet->click();
    return d;
}

// The place section after a search that found nothing, and at first start with the place guessed
// from the system zone.
QWidget* makePlaceState(bool firstStart)
{
    if (firstStart) qputenv("TZ", "Asia/Riyadh");
    auto* d = static_cast<Form3*>(makeForm3(3, 1));
    if (!firstStart) d->dayTab->Search->setText(QStringLiteral("مكةزز"));
    return d;
}

GalleryEntry program("nudgewell.Form3", "program", [] { return makeForm3(2, 1); });
GalleryEntry speed("nudgewell.Form3", "speed", [] { return makeForm3(0, 1); });
GalleryEntry background1("nudgewell.Form3", "background1", [] { return makeForm3(1, 1); });
GalleryEntry prayer("nudgewell.Form3", "prayer", [] { return makePrayerTab(0); });
GalleryEntry prayerCalc("nudgewell.Form3", "prayer-calculation", [] { return makePrayerTab(1); });
GalleryEntry prayerHijri("nudgewell.Form3", "prayer-hijri", [] { return makePrayerTab(2); });
GalleryEntry prayerGroups("nudgewell.Form3", "prayer-groups", [] { return makePrayerTab(3); });
GalleryEntry prayerAdhan("nudgewell.Form3", "prayer-adhan", [] { return makePrayerTab(DayTab::kAdhanPage); });
GalleryEntry prayerNoCity("nudgewell.Form3", "prayer-no-city", [] { return makePlaceState(false); });
GalleryEntry prayerFirstStart("nudgewell.Form3", "prayer-first-start", [] { return makePlaceState(true); });
GalleryEntry screen("nudgewell.Form3", "screen", [] { return makeForm3(4, 1); });
GalleryEntry background6("nudgewell.Form3", "background6", [] { return makeForm3(1, 6); });
// background.txt of stray bytes: the note between the program tab's frames.
GalleryEntry damagedBackground("nudgewell.Form3", "damaged-background", [] {
    return makeForm3(2, 1, QByteArray("\x8f\x03\xd1\x7f\"\x1b\xfe,\x90\x01q\xc8\xa4\x02,\xff\xee\x05\x81,#\x04\x9a\r\n"));
});

} // namespace
