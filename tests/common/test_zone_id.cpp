// A zone from a stored IANA id where the system knows it by another name only: the fallback
// against a given set of known names (Windows' among them, so any platform tests it), and the
// real resolution on the platform at hand.
#include "common/ZoneId.h"

#include <QSet>
#include <QtTest>

Q_DECLARE_METATYPE(QSet<QByteArray>)

namespace {

// Names Qt 6.4 knows on Windows from CLDR's table, where tzdata has newer ones since.
const QSet<QByteArray> kWindowsNames{"Asia/Calcutta", "America/Buenos_Aires", "Europe/Kiev", "Asia/Katmandu", "Asia/Rangoon",
                                     "Asia/Saigon", "America/Godthab", "Asia/Riyadh", "Africa/Asmera", "Pacific/Ponape"};
// Names a recent tzdata knows, none of the old ones among them.
const QSet<QByteArray> kCurrentNames{"Asia/Kolkata", "America/Argentina/Buenos_Aires", "Europe/Kyiv", "Asia/Riyadh"};

} // namespace

class TestZoneId : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void otherNameStandsIn_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<QSet<QByteArray>>("known");
        QTest::addColumn<QByteArray>("found");
        QTest::newRow("known as it is") << QByteArray("Asia/Riyadh") << kWindowsNames << QByteArray("Asia/Riyadh");
        QTest::newRow("India on Windows") << QByteArray("Asia/Kolkata") << kWindowsNames << QByteArray("Asia/Calcutta");
        QTest::newRow("three parts to two") << QByteArray("America/Argentina/Buenos_Aires") << kWindowsNames
                                            << QByteArray("America/Buenos_Aires");
        QTest::newRow("Kyiv") << QByteArray("Europe/Kyiv") << kWindowsNames << QByteArray("Europe/Kiev");
        QTest::newRow("Nepal") << QByteArray("Asia/Kathmandu") << kWindowsNames << QByteArray("Asia/Katmandu");
        QTest::newRow("Myanmar") << QByteArray("Asia/Yangon") << kWindowsNames << QByteArray("Asia/Rangoon");
        QTest::newRow("Vietnam") << QByteArray("Asia/Ho_Chi_Minh") << kWindowsNames << QByteArray("Asia/Saigon");
        QTest::newRow("Greenland") << QByteArray("America/Nuuk") << kWindowsNames << QByteArray("America/Godthab");
        // Another link to the same zone: Zaporozhye is Kyiv, which Windows calls Kiev.
        QTest::newRow("through the zone") << QByteArray("Europe/Zaporozhye") << kWindowsNames << QByteArray("Europe/Kiev");
        // Zones Debian's tzdata keeps apart for their history before 1970, under an old link
        // to the zone whose clock they have kept since.
        QTest::newRow("Eritrea") << QByteArray("Africa/Asmara") << kWindowsNames << QByteArray("Africa/Asmera");
        QTest::newRow("Pohnpei") << QByteArray("Pacific/Pohnpei") << kWindowsNames << QByteArray("Pacific/Ponape");
        QTest::newRow("old name on a newer system") << QByteArray("Asia/Calcutta") << kCurrentNames << QByteArray("Asia/Kolkata");
        QTest::newRow("no other name") << QByteArray("Africa/Cairo") << kWindowsNames << QByteArray();
        QTest::newRow("unknown") << QByteArray("Mars/Olympus") << kWindowsNames << QByteArray();
        QTest::newRow("empty") << QByteArray() << kWindowsNames << QByteArray();
    }
    void otherNameStandsIn()
    {
        QFETCH(QByteArray, id);
        QFETCH(QSet<QByteArray>, known);
        QFETCH(QByteArray, found);
        QCOMPARE(suite::knownZoneName(id, [&](const QByteArray& name) { return known.contains(name); }), found);
    }

    // On this platform, whatever names its zone data has.
    void resolvesHere_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<int>("winterOffset");
        QTest::newRow("Asia/Kolkata") << QByteArray("Asia/Kolkata") << 19800;
        QTest::newRow("Asia/Calcutta") << QByteArray("Asia/Calcutta") << 19800;
        QTest::newRow("America/Argentina/Buenos_Aires") << QByteArray("America/Argentina/Buenos_Aires") << -10800;
        QTest::newRow("Asia/Kathmandu") << QByteArray("Asia/Kathmandu") << 20700;
        QTest::newRow("Africa/Asmara") << QByteArray("Africa/Asmara") << 10800;
        QTest::newRow("Pacific/Pohnpei") << QByteArray("Pacific/Pohnpei") << 39600;
        QTest::newRow("Asia/Riyadh") << QByteArray("Asia/Riyadh") << 10800;
    }
    void resolvesHere()
    {
        QFETCH(QByteArray, id);
        QFETCH(int, winterOffset);
        const QTimeZone zone = suite::zoneFromId(id);
        QVERIFY2(zone.isValid(), id.constData());
        QCOMPARE(zone.offsetFromUtc(QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC)), winterOffset);
    }

    void unknownStaysInvalid()
    {
        QVERIFY(!suite::zoneFromId("Mars/Olympus").isValid());
        // Qt would read an empty id as the system's zone.
        QVERIFY(!suite::zoneFromId(QByteArray()).isValid());
    }

    // Only a name tzdata or the system gives a zone is one: Qt reads any word as a POSIX rule,
    // which made "Mekka" a zone of UTC and the prayer times three hours early.
    void zoneNames_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<bool>("known");
        QTest::newRow("zone") << QByteArray("Asia/Riyadh") << true;
        QTest::newRow("link") << QByteArray("Asia/Calcutta") << true;
        QTest::newRow("backward link") << QByteArray("US/Eastern") << true;
        QTest::newRow("fixed offset") << QByteArray("Etc/GMT+3") << true;
        QTest::newRow("UTC") << QByteArray("UTC") << true;
        QTest::newRow("rule-named zone") << QByteArray("EST5EDT") << true;
        QTest::newRow("a city's other name") << QByteArray("Mekka") << false;
        QTest::newRow("a word") << QByteArray("xyz") << false;
        QTest::newRow("a POSIX rule") << QByteArray("AST-3") << false;
        QTest::newRow("misspelt id") << QByteArray("Asia/Riyad") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void zoneNames()
    {
        QFETCH(QByteArray, id);
        QFETCH(bool, known);
        QCOMPARE(suite::isZoneId(id), known);
        QCOMPARE(suite::zoneFromId(id).isValid(), known);
    }

    // Another name is the same place; a zone of the same clock is only the same time.
    void otherNamesAreLinksOnly()
    {
        QCOMPARE(suite::otherZoneNames("Asia/Kolkata"), QList<QByteArray>{"Asia/Calcutta"});
        QCOMPARE(suite::otherZoneNames("Asia/Calcutta"), QList<QByteArray>{"Asia/Kolkata"});
        QVERIFY(suite::otherZoneNames("Asia/Riyadh").isEmpty());
        QVERIFY(suite::otherZoneNames("Africa/Asmara").isEmpty());
        QVERIFY(suite::otherZoneNames("Mars/Olympus").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestZoneId)
#include "test_zone_id.moc"
