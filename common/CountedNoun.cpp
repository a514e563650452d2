/*
 * Writes a count of minutes, hours or days with the Arabic noun form its number calls for. formsOf
 * picks one noun's five forms, counted chooses among them by the count, and countedMinutes splits
 * minutes into hours and the minutes left.
 */
#include "common/CountedNoun.h"

namespace suite {

namespace {

struct Forms {
    const char* one;      // "دقيقة واحدة"
    const char* two;      // "دقيقتان"
    const char* few;      // after 3 to 10
    const char* many;     // after 11 to 99
    const char* other;    // after 100, 101, 102, …
};

// Any value not listed in the switch falls through to the minute forms.
const Forms& formsOf(Counted noun)
{
    static const Forms minute{"دقيقة واحدة", "دقيقتان", "دقائق", "دقيقة", "دقيقة"};
    static const Forms hour{"ساعة واحدة", "ساعتان", "ساعات", "ساعة", "ساعة"};
    static const Forms day{"يوم واحد", "يومان", "أيام", "يوماً", "يوم"};
    switch (noun) {
    case Counted::Hour: return hour;
    case Counted::Day: return day;
    case Counted::Minute: break;
    }
    return minute;
}

} // namespace

QString counted(qint64 count, Counted noun)
{
    const Forms& f = formsOf(noun);
    // Only the exact counts 1 and 2 drop the number; 101 and 102 fall to the tail rule below.
    if (count == 1) return QString::fromUtf8(f.one);
    if (count == 2) return QString::fromUtf8(f.two);
    // Past a hundred the last two digits choose the form, as they do below it.
    const qint64 tail = count % 100;
    // Tail 3 to 10 takes few, tail 11 to 99 many, and tails 0, 1 and 2 other: 105 gives few, 111
    // many, 100, 101 and 0 other.
    const char* form = tail >= 3 && tail <= 10 ? f.few : tail >= 11 ? f.many : f.other;
    return QString::number(count) + QLatin1Char(' ') + QString::fromUtf8(form);
}

QString countedMinutes(qint64 minutes)
{
    // 125 minutes gives 2 hours and 5 left, read as hours then minutes joined by "و".
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes % 60;
    // Below an hour only minutes are written, so 0 comes out as the number 0 with the minute noun.
    if (hours == 0) return counted(rest, Counted::Minute);
    if (rest == 0) return counted(hours, Counted::Hour);
    return counted(hours, Counted::Hour) + QStringLiteral(" و") + counted(rest, Counted::Minute);
}

} // namespace suite
