// The settings dialog's prayer-times page: what prayer.txt holds comes in and goes out again on
// Apply, a typed place is checked before anything is written, a city found by name fills the
// place, Cancel writes nothing, and damaged values are told.
#include "reminder/button/Command.h"
#include "reminder/core/Form2.h"
#include "reminder/day/CityIndex.h"
#include "reminder/day/DaySettings.h"
#include "reminder/settings/DayTab.h"
#include "reminder/settings/Form3.h"
#include "reminder/settings/StartUP.h"
#include "tests/reminder/settings/SettingsFixture.h"

#include "common/AppSetup.h"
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

struct TabFixture : SettingsFixture {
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
        QCOMPARE(t->Zone->text(), QStringLiteral("Asia/Riyadh"));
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
        QCOMPARE(t->Zone->text(), QStringLiteral("Africa/Cairo"));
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
        const QByteArray oldZone = qgetenv("TZ");
        qputenv("TZ", systemZone);
        TabFixture fx;
        Form3 d(fx.main.get());
        QVERIFY2(d.dayTab->PlaceState->text().contains(says), qPrintable(d.dayTab->PlaceState->text()));
        typePlace(d.dayTab, QStringLiteral("21.4"), QStringLiteral("39.8"), QStringLiteral("Asia/Riyadh"));
        QVERIFY(d.dayTab->PlaceState->text().contains(QStringLiteral("المكان المعتمد")));
        if (oldZone.isEmpty()) qunsetenv("TZ");
        else qputenv("TZ", oldZone);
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
