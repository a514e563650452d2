#pragma once
// The hijri date from ICU's Umm al-Qura calendar, with the user's shift of −2…+2 days and,
// optionally, the new day beginning at Maghrib.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace nudgewell::day {

struct HijriDate {
    int year = 0;
    int month = 0; // 1 = Muharram … 12 = Dhu al-Hijja
    int day = 0;
    bool isValid() const { return year > 0 && month >= 1 && month <= 12 && day >= 1 && day <= 30; }
    bool operator==(const HijriDate& o) const { return year == o.year && month == o.month && day == o.day; }
};

// The Umm al-Qura date of a Gregorian day, moved by shift days (−2…+2). Within the months ICU
// has observed (1300–1600 AH) it is read from their table, drawn out of ICU at build time, so
// the waiting program keeps no calendar code in memory; outside them ICU is asked.
HijriDate hijriFromGregorian(const QDate& date, int shift = 0);
// ICU's answer itself, for the check of the table.
HijriDate hijriFromIcu(const QDate& date);
// The date at an instant: the location's local date, and the next day's once maghrib has
// passed when changeAtMaghrib is set (maghrib: that local day's Maghrib, invalid if none).
HijriDate hijriAt(const QDateTime& instant, const QByteArray& zone, const QDateTime& maghrib, int shift,
                  bool changeAtMaghrib);

// "محرم" … "ذو الحجة"
QString hijriMonthName(int month);
// Latin digits as Arabic-Indic ones: "05:12" → "٠٥:١٢".
QString arabicDigits(const QString& latin);
// "٢٥ جمادى الآخرة ١٤٤٨ هـ"
QString formatHijri(const HijriDate& d);
// "YYYY-MM-DD" with Latin digits, for the command line's table.
QString isoHijri(const HijriDate& d);
// "الاثنين ١٤ ديسمبر ٢٠٢٦"
QString formatGregorian(const QDate& d);

} // namespace nudgewell::day
