#pragma once
// Minutes, hours and days counted as Arabic counts them: the noun's form follows the number
// (one, two, three to ten, eleven and on), and one and two are said by the noun alone. The
// number is written in Western digits; the caller writes digits the way its window does.
#include <QString>

namespace suite {

enum class Counted { Minute, Hour, Day };

// "دقيقة واحدة", "دقيقتان", "3 دقائق", "11 دقيقة", "100 دقيقة"; count is not negative.
QString counted(qint64 count, Counted noun);

// A span of whole minutes in hours and minutes: "ساعتان و5 دقائق", "ساعة واحدة", "دقيقتان".
QString countedMinutes(qint64 minutes);

} // namespace suite
