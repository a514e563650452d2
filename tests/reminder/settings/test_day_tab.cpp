// The settings dialog's prayer-times page: what prayer.txt holds comes in and goes out again on
// Apply, a typed place is checked before anything is written, a city found by name fills the
// place, Cancel writes nothing, and damaged values are told.
#include "reminder/button/Command.h"
#include "reminder/core/Clock.h"
#include "reminder/core/Form2.h"
#include "reminder/day/CityIndex.h"
#include "reminder/day/DaySettings.h"
#include "reminder/day/HijriDate.h"
#include "reminder/day/Location.h"
#include "reminder/prayer/PrayerTimesWindow.h"
#include "reminder/settings/DayTab.h"
#include "reminder/settings/Form3.h"
#include "reminder/settings/StartUP.h"
#include "tests/reminder/settings/SettingsFixture.h"

#include "common/AppSetup.h"
#include "common/LocaleDigits.h"
#include "common/MsgBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace nudgewell;
using namespace nudgewell::day;

namespace {

// The system's zone, in place before the main window first reads it.
struct ZoneFirst {
    ManualZone zone;
    explicit ZoneFirst(const QByteArray& id) : zone(id) {}
};

// By default the system's zone is UTC, which has no city to guess.
struct TabFixture : ZoneFirst, SettingsFixture {
    explicit TabFixture(const QByteArray& systemZone = "UTC") : ZoneFirst(systemZone) {}
    ~TabFixture()
    {
        DayTab::setFileChooser({});
        DayTab::setAudioProbe({});
    }
    QByteArray prayerFile() const { return readFile(QStringLiteral("nudgewell/prayer.txt")); }
    DaySettings saved() const { return DaySettingsFile::read().settings; }
};

Location makkah()
{
    Location l;
    l.name = QStringLiteral("مكة المكرمة");
    l.latitude = 21.422487;
    l.longitude = 39.826206;
    l.zone = "Asia/Riyadh";
    l.countryCode = QStringLiteral("SA");
    return l;
}

// Every value away from its default.
DaySettings unusual()
{
    DaySettings s;
    s.location = makkah();
    s.method = Method::Egyptian;
    s.asr = AsrRule::Hanafi;
    s.highLatitude = HighLatitudeRule::SeventhOfNight;
    s.adjust = {1, -2, 3, -4, 5, -30};
    s.hijriShift = -2;
    s.hijriAtMaghrib = true;
    s.autoGroup = true;
    s.morningStart = -15;
    s.morningEnd = 20;
    s.eveningStart = 10;
    s.eveningEnd = -120;
    s.quiet = true;
    s.quietBefore = 5;
    s.quietAfter = 25;
    s.adhanNotice = true;
    s.noticeBefore = 10;
    s.adhanSound = true;
    s.soundFile = QStringLiteral("/home/user/أذان.ogg");
    return s;
}

void typePlace(DayTab* t, const QString& lat, const QString& lon, const QString& zone)
{
    t->Latitude->setText(lat);
    t->Longitude->setText(lon);
    t->Zone->setText(zone);
}

// The default locale for one test.
struct DefaultLocale {
    QLocale old;
    explicit DefaultLocale(const QLocale& l) { QLocale::setDefault(l); }
    ~DefaultLocale() { QLocale::setDefault(old); }
};

// "«a» ... «b»" -> {a, b}
QStringList quoted(const QString& text)
{
    QStringList out;
    for (qsizetype at = text.indexOf(u'«'); at >= 0; at = text.indexOf(u'«', at + 1)) {
        const qsizetype end = text.indexOf(u'»', at);
        if (end > at) out << text.mid(at + 1, end - at - 1);
    }
    return out;
}

// Which kinds of digit a text holds.
void countDigits(const QString& text, int& western, int& indic)
{
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ++western;
        if (c.unicode() >= 0x0660 && c.unicode() <= 0x0669) ++indic;
    }
}

} // namespace

class TestDayTab : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { suite::setProgramTitle(QStringLiteral("Nudgewell")); }

    // A fourth tab after the three classic ones, which stay as they were (the screen's tab follows).
    void fourthTabAfterTheClassicOnes()
    {
        TabFixture fx;
        Form3 d(fx.main.get());
        QCOMPARE(d.tabs->count(), 5);
        QCOMPARE(d.tabs->tabText(3), QStringLiteral("الصلاة"));
        QCOMPARE(d.tabs->currentIndex(), 2);
        QVERIFY(d.dayTab->isHidden());
        d.tabs->setCurrentIndex(3);
        QVERIFY(!d.dayTab->isHidden());
        for (int i = 0; i < 3; ++i) QVERIFY(d.page[i]->isHidden());
        // The page's content starts below the strip of tabs.
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(d.dayTab->Pages->geometry().top() >= d.tabs->geometry().bottom());
    }

    void loadAndApplyRoundTrip()
    {
        TabFixture fx;
        QVERIFY(DaySettingsFile::write(unusual()));
        const DaySettings before = fx.saved();
        Form3 d(fx.main.get());
        DayTab* t = d.dayTab;
        QCOMPARE(t->PlaceName->text(), before.location->name);
        QVERIFY2(t->Zone->text().startsWith(QStringLiteral("توقيت الرياض (")), qPrintable(t->Zone->text()));
        QCOMPARE(t->MethodBox->currentText(), methodTitle(Method::Egyptian));
        QCOMPARE(t->Adjust[5]->value(), -30);
        QCOMPARE(t->HijriShift->value(), -2);
        QVERIFY(t->HijriAtMaghrib->isChecked());
        QCOMPARE(t->EveningEnd->value(), -120);
        QCOMPARE(t->QuietAfter->value(), 25);
        QCOMPARE(t->NoticeBefore->value(), 10);
        QCOMPARE(t->SoundFile->text(), before.soundFile);

        // Unchanged: what comes back is what went in, to the last digit of the coordinates.
        DaySettings shown;
        QString error;
        QVERIFY(t->collect(shown, error));
        QVERIFY(shown == before);

        DaySettings expected = before;
        t->MethodBox->setCurrentIndex(0);
        expected.method.reset();
        t->AsrBox->setCurrentIndex(t->AsrBox->findData(int(AsrRule::Shafii)));
        expected.asr = AsrRule::Shafii;
        t->Adjust[2]->setValue(7);
        expected.adjust[2] = 7;
        t->HijriShift->setValue(1);
        expected.hijriShift = 1;
        t->MorningStart->setValue(30);
        expected.morningStart = 30;
        t->Notice->click();
        expected.adhanNotice = false;
        d.Command2_Click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(fx.boxes.shown().empty());
        const DaySettings after = fx.saved();
        QVERIFY2(after == expected, DaySettingsFile::format(after).constData());
        QVERIFY(DaySettingsFile::read().problems.isEmpty());
    }

    // Nothing on the page touched and no file yet: Apply makes none.
    void untouchedPageWritesNoFile()
    {
        TabFixture fx;
        Form3 d(fx.main.get());
        d.Command2_Click();
        QCOMPARE(fx.prayerFile(), QByteArray("<missing>"));
        QVERIFY(fx.boxes.shown().empty());
    }

    void cancelWritesNothing()
    {
        TabFixture fx;
        QVERIFY(DaySettingsFile::write(unusual()));
        const QByteArray before = fx.prayerFile();
        Form3 d(fx.main.get());
        d.tabs->setCurrentIndex(3);
        typePlace(d.dayTab, QStringLiteral("30"), QStringLiteral("31"), QStringLiteral("Africa/Cairo"));
        d.dayTab->Quiet->click();
        d.dayTab->AutoGroup->click();
        d.Command1_Click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(fx.prayerFile(), before);
    }

    void typedPlaceIsSaved_data()
    {
        QTest::addColumn<QString>("lat");
        QTest::addColumn<QString>("lon");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::newRow("Latin digits") << "-33.8688" << "151.2093" << "Australia/Sydney" << -33.8688 << 151.2093;
        QTest::newRow("Arabic-Indic digits") << "٢١٫٤٢" << "٣٩٫٨٣" << "Asia/Riyadh" << 21.42 << 39.83;
        QTest::newRow("edges, blanks around") << " 90 " << "-180" << " UTC " << 90.0 << -180.0;
        // Kept by tzdata's name of the day, though Windows knows the zone by its older one.
        QTest::newRow("renamed zone") << "28.61" << "77.21" << "Asia/Kolkata" << 28.61 << 77.21;
    }
    void typedPlaceIsSaved()
    {
        QFETCH(QString, lat);
        QFETCH(QString, lon);
        QFETCH(QString, zone);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        TabFixture fx;
        Form3 d(fx.main.get());
        typePlace(d.dayTab, lat, lon, zone);
        d.dayTab->PlaceName->setText(QStringLiteral("بيتي"));
        QVERIFY(d.dayTab->PlaceState->text().contains(QStringLiteral("بيتي")));
        d.Command2_Click();
        QVERIFY(fx.boxes.shown().empty());
        const DaySettings s = fx.saved();
        QVERIFY(s.location);
        QCOMPARE(s.location->name, QStringLiteral("بيتي"));
        QCOMPARE(s.location->latitude, latitude);
        QCOMPARE(s.location->longitude, longitude);
        QCOMPARE(s.location->zone, zone.trimmed().toLatin1());
        QVERIFY(!s.location->guessed);
    }

    void invalidPlaceIsRefused_data()
    {
        QTest::addColumn<QString>("lat");
        QTest::addColumn<QString>("lon");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("fault");
        QTest::newRow("latitude beyond the pole") << "90.5" << "39" << "Asia/Riyadh" << "خط العرض";
        QTest::newRow("longitude out of range") << "21" << "-181" << "Asia/Riyadh" << "خط الطول";
        QTest::newRow("latitude not a number") << "شمال" << "39" << "Asia/Riyadh" << "خط العرض";
        QTest::newRow("unknown zone") << "21" << "39" << "Mars/Olympus" << "المنطقة الزمنية";
        // Words Qt reads as a POSIX rule, that is as UTC, and a misspelt id.
        QTest::newRow("zone a word") << "21" << "39" << "xyz" << "المنطقة الزمنية";
        QTest::newRow("zone a POSIX rule") << "21" << "39" << "AST-3" << "المنطقة الزمنية";
        QTest::newRow("zone misspelt") << "24.7" << "46.7" << "Asia/Riyad" << "المنطقة الزمنية";
        QTest::newRow("zone missing") << "21" << "39" << "" << "المنطقة الزمنية";
        QTest::newRow("longitude missing") << "21" << "" << "Asia/Riyadh" << "خط الطول";
    }
    // Apply stops with a message; neither prayer.txt nor the other tabs' files are written,
    // and the dialog stays open on the field at fault.
    void invalidPlaceIsRefused()
    {
        QFETCH(QString, lat);
        QFETCH(QString, lon);
        QFETCH(QString, zone);
        QFETCH(QString, fault);
        TabFixture fx;
        QVERIFY(DaySettingsFile::write(unusual()));
        const QByteArray before = fx.prayerFile();
        const QByteArray scBefore = fx.readFile(QStringLiteral("nudgewell/sc.txt"));
        Form3 d(fx.main.get());
        d.show();
        d.dayTab->Pages->setCurrentIndex(2);
        typePlace(d.dayTab, lat, lon, zone);
        d.dayTab->Quiet->click();
        d.Command2_Click();
        QCOMPARE(fx.boxes.shown().size(), size_t(1));
        QVERIFY2(fx.boxes.shown()[0].text.contains(fault), qPrintable(fx.boxes.shown()[0].text));
        QCOMPARE(fx.prayerFile(), before);
        QCOMPARE(fx.readFile(QStringLiteral("nudgewell/sc.txt")), scBefore);
        QVERIFY(d.isVisible());
        QCOMPARE(d.tabs->currentIndex(), 3);
        QCOMPARE(d.dayTab->Pages->currentIndex(), 0);
        QVERIFY(d.dayTab->PlaceState->text().contains(fault));

        // Corrected, the same dialog applies.
        typePlace(d.dayTab, QStringLiteral("21.5"), QStringLiteral("39.2"), QStringLiteral("Asia/Riyadh"));
        fx.boxes.clear();
        d.Command2_Click();
        QVERIFY(fx.boxes.shown().empty());
        QCOMPARE(fx.saved().location->latitude, 21.5);
        QVERIFY(!fx.saved().quiet);
    }

    // Emptied fields give up the confirmed place: the guess from the system zone stands in again.
    void clearedPlaceIsForgotten()
    {
        TabFixture fx;
        QVERIFY(DaySettingsFile::write(unusual()));
        Form3 d(fx.main.get());
        typePlace(d.dayTab, QString(), QString(), QString());
        d.dayTab->PlaceName->clear();
        d.Command2_Click();
        QVERIFY(fx.boxes.shown().empty());
        QVERIFY(!fx.saved().location);
        QVERIFY(fx.saved().autoGroup);
    }

    void citySearchFillsThePlace()
    {
        if (CityIndex::builtIn().isEmpty()) QSKIP("no city list in this build");
        TabFixture fx;
        Form3 d(fx.main.get());
        d.tabs->setCurrentIndex(3);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        DayTab* t = d.dayTab;
        t->Search->setText(QStringLiteral("القاهرة"));
        QVERIFY(t->Results->count() > 0);
        QVERIFY(t->Results->count() <= 50);
        const QVector<int> found = CityIndex::builtIn().search(QStringLiteral("القاهرة"));
        const City& city = CityIndex::builtIn().city(found.first());
        QCOMPARE(t->Results->item(0)->text(), city.label());
        QCOMPARE(city.zone, QByteArray("Africa/Cairo"));
        // Each keystroke searches again.
        t->Search->setText(QStringLiteral("القاهرةx"));
        QCOMPARE(t->Results->count(), 0);
        QVERIFY(!t->SearchNote->isHidden());
        t->Search->setText(QStringLiteral("القاهرة"));
        QVERIFY(t->SearchNote->isHidden());

        QTest::mouseClick(t->Results->viewport(), Qt::LeftButton, {}, t->Results->visualItemRect(t->Results->item(0)).center());
        QVERIFY2(t->Zone->text().startsWith(QStringLiteral("توقيت القاهرة (")), qPrintable(t->Zone->text()));
        QVERIFY(t->MethodBox->itemText(0).startsWith(QStringLiteral("حسب البلد")));
        QVERIFY(t->MethodBox->itemText(0).contains(methodTitle(defaultMethodForCountry(QStringLiteral("EG")))));
        d.Command2_Click();
        const DaySettings s = fx.saved();
        QVERIFY(s.location);
        QCOMPARE(s.location->zone, QByteArray("Africa/Cairo"));
        QCOMPARE(s.location->countryCode, QStringLiteral("EG"));
        QCOMPARE(s.location->latitude, QString::number(city.latitude, 'f', 4).toDouble());
        QVERIFY(!s.method); // the country's
    }

    // Without the city list the search says so, and typed coordinates still work.
    void missingCityDataLeavesTypingToWork()
    {
        TabFixture fx;
        DayTab::setCityListPath(QStringLiteral("/nonexistent/cities.tsv"));
        Form3 d(fx.main.get());
        DayTab* t = d.dayTab;
        t->Search->setText(QStringLiteral("مكة"));
        QCOMPARE(t->Results->count(), 0);
        QVERIFY(!t->SearchNote->isHidden());
        QVERIFY(t->SearchNote->text().contains(QStringLiteral("قائمة المدن غير متوفرة")));
        typePlace(t, QStringLiteral("21.4266"), QStringLiteral("39.8256"), QStringLiteral("Asia/Riyadh"));
        d.Command2_Click();
        DayTab::setCityListPath(QString());
        QVERIFY(fx.boxes.shown().empty());
        QVERIFY(fx.saved().location);
        QCOMPARE(fx.saved().location->zone, QByteArray("Asia/Riyadh"));
    }

    // A search that finds nothing leaves the typed coordinates to work as before.
    void failedSearchLeavesTypingToWork()
    {
        TabFixture fx;
        Form3 d(fx.main.get());
        DayTab* t = d.dayTab;
        t->Search->setText(QStringLiteral("zzzqqq لا مدينة"));
        QCOMPARE(t->Results->count(), 0);
        QVERIFY(!t->SearchNote->isHidden());
        typePlace(t, QStringLiteral("24.47"), QStringLiteral("39.61"), QStringLiteral("Asia/Riyadh"));
        t->chooseCity(0); // nothing to choose: the typed place stays
        QCOMPARE(t->Latitude->text(), QStringLiteral("24.47"));
        d.Command2_Click();
        QVERIFY(fx.boxes.shown().empty());
        QCOMPARE(fx.saved().location->longitude, 39.61);
        QVERIFY(fx.saved().location->countryCode.isEmpty());
    }

    void placeStateTellsGuessOrNone_data()
    {
        QTest::addColumn<QByteArray>("systemZone");
        QTest::addColumn<QString>("says");
        QTest::newRow("guessed from the system zone") << QByteArray("Asia/Riyadh") << "تقديرية";
        QTest::newRow("no place at all") << QByteArray("UTC") << "لم يُحدَّد مكان";
    }
    void placeStateTellsGuessOrNone()
    {
        QFETCH(QByteArray, systemZone);
        QFETCH(QString, says);
        TabFixture fx(systemZone);
        Form3 d(fx.main.get());
        QVERIFY2(d.dayTab->PlaceState->text().contains(says), qPrintable(d.dayTab->PlaceState->text()));
        typePlace(d.dayTab, QStringLiteral("21.4"), QStringLiteral("39.8"), QStringLiteral("Asia/Riyadh"));
        QVERIFY(d.dayTab->PlaceState->text().contains(QStringLiteral("المكان المعتمد")));
    }

    // Turned on, quiet offers from the adhan to a quarter of an hour after it.
    void quietOffersAQuarterHourAfter()
    {
        TabFixture fx;
        DaySettings s;
        s.quietBefore = 20;
        s.quietAfter = 40;
        QVERIFY(DaySettingsFile::write(s));
        Form3 d(fx.main.get());
        DayTab* t = d.dayTab;
        QVERIFY(!t->QuietBefore->isEnabled());
        t->Quiet->click();
        QVERIFY(t->QuietBefore->isEnabled());
        QCOMPARE(t->QuietBefore->value(), 0);
        QCOMPARE(t->QuietAfter->value(), 15);
        t->QuietAfter->setValue(30);
        d.Command2_Click();
        QVERIFY(fx.saved().quiet);
        QCOMPARE(fx.saved().quietBefore, 0);
        QCOMPARE(fx.saved().quietAfter, 30);
    }

    void soundFileAndAudioOutput_data()
    {
        QTest::addColumn<bool>("audio");
        QTest::newRow("no audio output") << false;
        QTest::newRow("audio output") << true;
    }
    void soundFileAndAudioOutput()
    {
        QFETCH(bool, audio);
        TabFixture fx;
        int probes = 0;
        DayTab::setAudioProbe([&] {
            ++probes;
            return audio;
        });
        QString offered = QStringLiteral("<not asked>");
        DayTab::setFileChooser([&](const QString& current, QWidget*) {
            offered = current;
            return QStringLiteral("/srv/sounds/adhan.ogg");
        });
        Form3 d(fx.main.get());
        DayTab* t = d.dayTab;
        // The sound module is not asked until the adhan section is seen.
        QCOMPARE(probes, 0);
        d.tabs->setCurrentIndex(3);
        t->Pages->setCurrentIndex(DayTab::kAdhanPage);
        QCOMPARE(probes, 1);
        QCOMPARE(t->NoAudio->isHidden(), audio);
        QCOMPARE(t->NoAudio->text(), QStringLiteral("لا يوجد جهاز لإخراج الصوت"));
        t->Pages->setCurrentIndex(0);
        t->Pages->setCurrentIndex(DayTab::kAdhanPage);
        QCOMPARE(probes, 1);

        // Sound on without a file is refused.
        t->Sound->click();
        d.Command2_Click();
        QCOMPARE(fx.boxes.shown().size(), size_t(1));
        QCOMPARE(fx.prayerFile(), QByteArray("<missing>"));

        t->ChooseSound->Click();
        QCOMPARE(offered, QString());
        QCOMPARE(t->SoundFile->text(), QStringLiteral("/srv/sounds/adhan.ogg"));
        // A cancelled choice keeps the file.
        DayTab::setFileChooser([](const QString&, QWidget*) { return QString(); });
        t->ChooseSound->Click();
        QCOMPARE(t->SoundFile->text(), QStringLiteral("/srv/sounds/adhan.ogg"));
        d.Command2_Click();
        QVERIFY(fx.saved().adhanSound);
        QCOMPARE(fx.saved().soundFile, QStringLiteral("/srv/sounds/adhan.ogg"));
    }

    void searchNoteKeepsClearOfTheList_data()
    {
        QTest::addColumn<bool>("cityList");
        QTest::addColumn<bool>("damagedFile");
        QTest::newRow("no city of that name") << true << false;
        QTest::newRow("no city list") << false << false;
        QTest::newRow("no city, damaged file told") << true << true;
    }
    // The note under the result list and the messages below it take their room from the list:
    // no two of the place section's controls overlap, and each note shows all its lines.
    void searchNoteKeepsClearOfTheList()
    {
        QFETCH(bool, cityList);
        QFETCH(bool, damagedFile);
        TabFixture fx;
        if (damagedFile) {
            QByteArray bytes = DaySettingsFile::format(DaySettings());
            bytes.replace("hijri.shift=0", "hijri.shift=9");
            fx.writeFile(QStringLiteral("nudgewell/prayer.txt"), bytes);
        }
        if (!cityList) DayTab::setCityListPath(QStringLiteral("/nonexistent/cities.tsv"));
        Form3 d(fx.main.get());
        d.tabs->setCurrentIndex(3);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        DayTab* t = d.dayTab;
        t->Search->setText(QStringLiteral("zzzqqq لا مدينة"));
        DayTab::setCityListPath(QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(!t->SearchNote->isHidden());
        QCOMPARE(t->Problems->isHidden(), !damagedFile);
        QWidget* page = t->Results->parentWidget();
        QList<QWidget*> shown;
        for (QWidget* w : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isVisible()) shown << w;
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j)
                QVERIFY2(!shown[i]->geometry().intersects(shown[j]->geometry()),
                         qPrintable(shown[i]->accessibleName() + QStringLiteral(" / ") + shown[j]->accessibleName()));
        for (QLabel* note : {t->SearchNote, t->PlaceState, t->Problems}) {
            if (note->isHidden()) continue;
            QVERIFY2(note->height() >= note->heightForWidth(note->width()), qPrintable(note->text()));
            QVERIFY(page->rect().contains(note->geometry()));
        }
    }

    // The notes of the prayer-times window send the user to the settings page and section
    // where the place is chosen, by the names they bear there.
    void prayerWindowNotesNameThePlaceSection()
    {
        TabFixture fx;
        Form3 d(fx.main.get());
        QStringList pages, sections;
        for (int i = 0; i < d.tabs->count(); ++i) pages << d.tabs->tabText(i);
        for (int i = 0; i < d.dayTab->Pages->count(); ++i) sections << d.dayTab->Pages->tabText(i);
        PrayerTimesWindow w;
        for (QLabel* note : {w.NoPlace, w.GuessNote}) {
            const QStringList names = quoted(note->text());
            QCOMPARE(names.size(), 2);
            QVERIFY2(pages.contains(names[0]), qPrintable(note->text()));
            QVERIFY2(sections.contains(names[1]), qPrintable(note->text()));
            QCOMPARE(d.dayTab->Pages->tabText(0), names[1]); // where the place is set
        }
    }

    // The zone shows as its city and offset; prayer.txt keeps the zone's id, and the field
    // still takes a typed id or a city's name.
    void zoneShownInArabic_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("left as shown") << QString() << QByteArray("Asia/Riyadh");
        QTest::newRow("IANA id typed") << QStringLiteral("Africa/Cairo") << QByteArray("Africa/Cairo");
        QTest::newRow("city typed") << QStringLiteral("القاهرة") << QByteArray("Africa/Cairo");
        QTest::newRow("label typed") << QStringLiteral("توقيت لندن (UTC)") << QByteArray("Europe/London");
        QTest::newRow("older id typed") << QStringLiteral("Asia/Calcutta") << QByteArray("Asia/Calcutta");
        // Any city by its whole name, as the city search meets it.
        QTest::newRow("misspelt city typed") << QStringLiteral("جاكرتا") << QByteArray("Asia/Jakarta");
        QTest::newRow("Latin name typed") << QStringLiteral("Mekka") << QByteArray("Asia/Riyadh");
    }
    void zoneShownInArabic()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, saved);
        TabFixture fx;
        DaySettings s = unusual();
        QVERIFY(DaySettingsFile::write(s));
        Form3 d(fx.main.get());
        DayTab* t = d.dayTab;
        QCOMPARE(t->Zone->text(), zoneLabel("Asia/Riyadh", QDateTime::currentDateTimeUtc()));
        QVERIFY(!t->Zone->text().contains(QStringLiteral("Asia")));
        QCOMPARE(t->Zone->accessibleName(), QStringLiteral("المنطقة الزمنية"));
        if (!typed.isEmpty()) t->Zone->setText(typed);
        else t->Quiet->click(); // something to write
        d.Command2_Click();
        QVERIFY(fx.boxes.shown().empty());
        QCOMPARE(fx.saved().location->zone, saved);
        QVERIFY(fx.prayerFile().contains("location.zone=" + saved));
    }

    // At first start the fields show the place guessed from the system zone, marked, and
    // nothing is chosen until the user changes them.
    void firstStartShowsTheGuess()
    {
        TabFixture fx("Asia/Riyadh");
        const std::optional<Location> guess = guessFromZone("Asia/Riyadh");
        QVERIFY(guess);
        {
            Form3 d(fx.main.get());
            DayTab* t = d.dayTab;
            QCOMPARE(t->PlaceName->text(), guess->name + QStringLiteral(" (تقديري)"));
            QCOMPARE(t->Latitude->text(), QString::number(guess->latitude, 'f', 4));
            QCOMPARE(t->Longitude->text(), QString::number(guess->longitude, 'f', 4));
            QVERIFY2(t->Zone->text().startsWith(QStringLiteral("توقيت الرياض")), qPrintable(t->Zone->text()));
            QVERIFY(t->PlaceState->text().contains(QStringLiteral("تقديرية")));
            QVERIFY(t->MethodBox->itemText(0).contains(methodTitle(defaultMethodForCountry(QStringLiteral("SA")))));
            // Applied untouched, the guess stays a guess: no place is written.
            t->Quiet->click();
            d.Command2_Click();
            QVERIFY(fx.boxes.shown().empty());
            QVERIFY(!fx.saved().location);
        }
        Form3 d(fx.main.get());
        DayTab* t = d.dayTab;
        QCOMPARE(t->PlaceName->text(), guess->name + QStringLiteral(" (تقديري)"));
        // A change of a field makes the place the user's: the mark goes.
        t->Latitude->setText(QStringLiteral("24.7"));
        QCOMPARE(t->PlaceName->text(), guess->name);
        QVERIFY(t->PlaceState->text().contains(QStringLiteral("المكان المعتمد")));
        d.Command2_Click();
        QVERIFY(fx.boxes.shown().empty());
        const DaySettings s = fx.saved();
        QVERIFY(s.location);
        QCOMPARE(s.location->name, guess->name);
        QCOMPARE(s.location->latitude, 24.7);
        QCOMPARE(s.location->zone, QByteArray("Asia/Riyadh"));
        QVERIFY(!s.location->guessed);
    }

    // The page's "today" is the system zone's day, with the shift as it is typed.
    void hijriTodayIsTheSystemZonesDay()
    {
        ManualClock clock;
        clock.setWallClock(QDateTime(QDate(2026, 3, 20), QTime(22, 0), Qt::UTC));
        TabFixture fx("Etc/GMT-14"); // already the 21st there
        Form3 d(fx.main.get());
        DayTab* t = d.dayTab;
        const auto today = [](int shift) {
            return suite::localDigits(QStringLiteral("اليوم: %1").arg(formatHijri(hijriFromGregorian(QDate(2026, 3, 21), shift))));
        };
        QCOMPARE(t->HijriToday->text(), today(0));
        t->HijriShift->setValue(1);
        QCOMPARE(t->HijriToday->text(), today(1));
    }

    void digitsFollowTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("arabicIndic");
        QTest::newRow("ar_SA") << QLocale(QLocale::Arabic, QLocale::SaudiArabia) << true;
        QTest::newRow("ar_EG") << QLocale(QLocale::Arabic, QLocale::Egypt) << true;
        QTest::newRow("ar_MA") << QLocale(QLocale::Arabic, QLocale::Morocco) << false;
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << false;
    }
    // One digit convention on the page, the locale's; number boxes and coordinates take both
    // kinds, and the message about a wrong value writes its numbers as the page does.
    void digitsFollowTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(bool, arabicIndic);
        DefaultLocale use(locale);
        TabFixture fx;
        QVERIFY(DaySettingsFile::write(unusual()));
        Form3 d(fx.main.get());
        DayTab* t = d.dayTab;
        int western = 0, indic = 0;
        for (QLineEdit* e : t->findChildren<QLineEdit*>()) countDigits(e->text(), western, indic);
        for (QLabel* l : t->findChildren<QLabel*>()) countDigits(l->text(), western, indic);
        for (QWidget* w : t->findChildren<QWidget*>()) countDigits(w->toolTip(), western, indic);
        QCOMPARE(arabicIndic ? western : indic, 0);
        QVERIFY((arabicIndic ? indic : western) > 20);
        QCOMPARE(t->Adjust[5]->text(), suite::localDigits(QStringLiteral("-30 د")));

        // Typed digits of either kind are read.
        for (const QString& typed : {QStringLiteral("١٢"), QStringLiteral("7"), QStringLiteral("-۳")}) {
            t->Adjust[2]->selectAll();
            for (const QChar c : typed) {
                QTest::sendKeyEvent(QTest::Press, t->Adjust[2], Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, t->Adjust[2], Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
            // Shown as the page writes digits while it is typed, not only once it is read.
            int typedWestern = 0, typedIndic = 0;
            countDigits(t->Adjust[2]->text(), typedWestern, typedIndic);
            QVERIFY2((arabicIndic ? typedWestern : typedIndic) == 0, qPrintable(t->Adjust[2]->text()));
            t->Adjust[2]->interpretText();
            QCOMPARE(t->Adjust[2]->value(), suite::westernDigits(typed).toInt());
        }
        // A Western digit typed at the end of a coordinate shown in the locale's digits joins them.
        t->Latitude->setText(QStringLiteral("30.050"));
        QCOMPARE(t->Latitude->text(), suite::localDigits(QStringLiteral("30.050")));
        t->Latitude->end(false);
        QTest::keyClicks(t->Latitude, QStringLiteral("1"));
        QCOMPARE(t->Latitude->text(), suite::localDigits(QStringLiteral("30.0501")));
        typePlace(t, QStringLiteral("٢١٫٥"), QStringLiteral("39.25"), QStringLiteral("Asia/Riyadh"));
        QString error;
        DaySettings s;
        QVERIFY(t->collect(s, error));
        QCOMPARE(s.location->latitude, 21.5);
        QCOMPARE(s.adjust[2], -3);

        t->Latitude->setText(QStringLiteral("95"));
        d.Command2_Click();
        QCOMPARE(fx.boxes.shown().size(), size_t(1));
        const QString message = fx.boxes.shown()[0].text;
        QVERIFY2(message.contains(suite::localDigits(QStringLiteral("90"))), qPrintable(message));
    }

    // Damaged values are named on the page, and Apply writes the file sound again.
    void damagedFileIsTold()
    {
        TabFixture fx;
        QByteArray bytes = DaySettingsFile::format(unusual());
        bytes.replace("hijri.shift=-2", "hijri.shift=9");
        bytes.replace("quiet.after=25", "quiet.after=many");
        fx.writeFile(QStringLiteral("nudgewell/prayer.txt"), bytes);
        const QStringList problems = DaySettingsFile::read().problems;
        QCOMPARE(problems.size(), 2);
        Form3 d(fx.main.get());
        DayTab* t = d.dayTab;
        QVERIFY(!t->Problems->isHidden());
        for (const QString& p : problems) QVERIFY2(t->Problems->text().contains(p), qPrintable(t->Problems->text()));
        QVERIFY(t->Problems->text().contains(QStringLiteral("prayer.txt")));
        d.Command2_Click();
        QVERIFY(DaySettingsFile::read().problems.isEmpty());
        QCOMPARE(fx.saved().hijriShift, 0);
        QCOMPARE(fx.saved().eveningEnd, -120); // the sound values kept

        Form3 again(fx.main.get());
        QVERIFY(again.dayTab->Problems->isHidden());
    }
};

QTEST_MAIN(TestDayTab)
#include "test_day_tab.moc"
