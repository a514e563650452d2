// The hijri date: Umm al-Qura month starts known from the Saudi calendar, the user's shift,
// the day changing at Maghrib, and the Arabic forms of both calendars.
#include "reminder/day/HijriDate.h"

#include <QTimeZone>
#include <QtTest>

using namespace nudgewell::day;

Q_DECLARE_METATYPE(nudgewell::day::HijriDate)

namespace {
HijriDate h(int y, int m, int d)
{
    HijriDate x;
    x.year = y;
    x.month = m;
    x.day = d;
    return x;
}
} // namespace

class TestHijriDate : public QObject {
    Q_OBJECT
private slots:
    void umAlQura_data();
    void umAlQura();
    void shift_data();
    void shift();
    void changeAtMaghrib();
    void arabicText();
    void tableAgreesWithIcuEveryDay();
};

void TestHijriDate::umAlQura_data()
{
    QTest::addColumn<QDate>("gregorian");
    QTest::addColumn<HijriDate>("hijri");
    QTest::newRow("1 Ramadan 1447") << QDate(2026, 2, 18) << h(1447, 9, 1);
    QTest::newRow("30 Shaban 1447 eve") << QDate(2026, 2, 17) << h(1447, 8, 29);
    QTest::newRow("1 Shawwal 1446") << QDate(2025, 3, 30) << h(1446, 10, 1);
    QTest::newRow("1 Muharram 1447") << QDate(2025, 6, 26) << h(1447, 1, 1);
    QTest::newRow("last of 1446") << QDate(2025, 6, 25) << h(1446, 12, 29);
    QTest::newRow("1 Shawwal 1447") << QDate(2026, 3, 20) << h(1447, 10, 1);
}

void TestHijriDate::umAlQura()
{
    QFETCH(QDate, gregorian);
    QFETCH(HijriDate, hijri);
    const HijriDate got = hijriFromGregorian(gregorian);
    QVERIFY2(got == hijri, qPrintable(isoHijri(got)));
}

void TestHijriDate::shift_data()
{
    QTest::addColumn<int>("shift");
    QTest::addColumn<HijriDate>("hijri");
    // Around 1 Ramadan 1447 (2026-02-18): the shift moves the month's start both ways.
    QTest::newRow("-2") << -2 << h(1447, 8, 28);
    QTest::newRow("-1") << -1 << h(1447, 8, 29);
    QTest::newRow("0") << 0 << h(1447, 9, 1);
    QTest::newRow("+1") << 1 << h(1447, 9, 2);
    QTest::newRow("+2") << 2 << h(1447, 9, 3);
}

void TestHijriDate::shift()
{
    QFETCH(int, shift);
    QFETCH(HijriDate, hijri);
    QVERIFY(hijriFromGregorian(QDate(2026, 2, 18), shift) == hijri);
}

void TestHijriDate::changeAtMaghrib()
{
    const QByteArray zone = "Asia/Riyadh";
    const QTimeZone tz(zone);
    const QDateTime maghrib(QDate(2026, 2, 17), QTime(18, 19), tz);
    const QDateTime before = maghrib.addSecs(-60), after = maghrib.addSecs(60);
    // Without the option the date follows midnight.
    QVERIFY(hijriAt(after, zone, maghrib, 0, false) == h(1447, 8, 29));
    QVERIFY(hijriAt(before, zone, maghrib, 0, true) == h(1447, 8, 29));
    QVERIFY(hijriAt(maghrib, zone, maghrib, 0, true) == h(1447, 9, 1));
    QVERIFY(hijriAt(after, zone, maghrib, 0, true) == h(1447, 9, 1));
    QVERIFY(hijriAt(after, zone, maghrib, -1, true) == h(1447, 8, 29));
    // No Maghrib that day (polar summer): the date follows midnight.
    QVERIFY(hijriAt(after, zone, QDateTime(), 0, true) == h(1447, 8, 29));
    // The local date, not the UTC one: 01:00 in Riyadh is still the evening before in UTC.
    const QDateTime earlyMorning(QDate(2026, 2, 18), QTime(1, 0), tz);
    QVERIFY(hijriAt(earlyMorning, zone, QDateTime(), 0, false) == h(1447, 9, 1));
}

void TestHijriDate::arabicText()
{
    QCOMPARE(formatHijri(h(1448, 6, 25)), QStringLiteral("٢٥ جمادى الآخرة ١٤٤٨ هـ"));
    QCOMPARE(isoHijri(h(1447, 9, 1)), QStringLiteral("1447-09-01"));
    QCOMPARE(formatGregorian(QDate(2026, 12, 14)), QStringLiteral("الاثنين ١٤ ديسمبر ٢٠٢٦"));
    QCOMPARE(formatGregorian(QDate(2026, 2, 20)), QStringLiteral("الجمعة ٢٠ فبراير ٢٠٢٦"));
    const QStringList months{QStringLiteral("محرم"),   QStringLiteral("صفر"),       QStringLiteral("ربيع الأول"),
                             QStringLiteral("ربيع الآخر"), QStringLiteral("جمادى الأولى"), QStringLiteral("جمادى الآخرة"),
                             QStringLiteral("رجب"),     QStringLiteral("شعبان"),     QStringLiteral("رمضان"),
                             QStringLiteral("شوال"),    QStringLiteral("ذو القعدة"), QStringLiteral("ذو الحجة")};
    for (int m = 1; m <= 12; ++m) QCOMPARE(hijriMonthName(m), months[m - 1]);
    QVERIFY(hijriMonthName(13).isEmpty());
    QVERIFY(formatHijri(HijriDate()).isEmpty());
}

void TestHijriDate::tableAgreesWithIcuEveryDay()
{
    // A build without ICU (Windows) has the table alone.
    if (!hijriFromIcu(QDate(2000, 1, 1)).isValid()) QSKIP("no ICU in this build to compare with");
    // The month table is ICU's calendar drawn out at build time: every day it covers, and the
    // days on either side of it where ICU answers by itself, must read the same.
    int days = 0;
    for (QDate d(1882, 11, 1); d <= QDate(2175, 1, 31); d = d.addDays(1), ++days) {
        const HijriDate fromTable = hijriFromGregorian(d);
        const HijriDate fromIcu = hijriFromIcu(d);
        if (!(fromTable == fromIcu))
            QFAIL(qPrintable(QStringLiteral("%1: %2 against ICU's %3")
                                 .arg(d.toString(Qt::ISODate), isoHijri(fromTable), isoHijri(fromIcu))));
    }
    QVERIFY(days > 100000);
    QCOMPARE(isoHijri(hijriFromGregorian(QDate(2026, 2, 18), 2)), isoHijri(hijriFromIcu(QDate(2026, 2, 20))));
}

QTEST_GUILESS_MAIN(TestHijriDate)
#include "test_hijri_date.moc"
