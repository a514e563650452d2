// nudgewell-times [--date YYYY-MM-DD] [--days N] [--lat DEG --lon DEG --tz ZONE | --city TEXT]
//                 [--method NAME] [--asr shafii|hanafi] [--settings FILE] [--tsv | --events]
// The reminder's prayer times and hijri dates for a run of days, or the alerts they bring.
// Without a place it uses the user's saved settings (the confirmed location, else the system
// zone's city), or those of --settings. Exit status: 0, or 2 with a message on standard error.
// Digits: --tsv and --events are for programs and write Western digits whatever the locale;
// everything a person reads (the table, the messages, the usage) writes them as the locale
// does, through suite::localDigits, while what the user typed is echoed as typed.
#include "reminder/day/CityIndex.h"
#include "reminder/day/DaySettings.h"
#include "reminder/day/HijriDate.h"
#include "reminder/day/PrayerAlerts.h"
#include "reminder/day/PrayerTimes.h"

#include "common/Console.h"
#include "common/LocaleDigits.h"
#include "common/ZoneId.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>
#include <cstdio>

using namespace nudgewell::day;

namespace {

using suite::print;

// Text for a person: digits as the locale writes them.
QString said(const QString& text) { return suite::localDigits(text); }

QString usage()
{
    return said(QStringLiteral(
        "الاستعمال: nudgewell-times [--date YYYY-MM-DD] [--days N] [--lat DEG --lon DEG --tz ZONE | --city TEXT]\n"
        "                       [--method NAME] [--asr shafii|hanafi] [--settings FILE] [--tsv | --events]\n"
        "مواقيت الصلاة والتاريخ الهجري لعدد من الأيام.\n"
        "  --date    اليوم الأول (اليوم إن لم يُذكر)\n"
        "  --days    عدد الأيام، من 1 إلى 3660 (يوم واحد إن لم يُذكر)\n"
        "  --lat --lon --tz    خط العرض وخط الطول بالدرجات والمنطقة الزمنية: معرّفها (مثل Asia/Riyadh)\n"
        "                      أو اسم مدينة فيها (مثل الرياض)\n"
        "  --city    اسم مدينة بالعربية أو اللاتينية\n"
        "  --method  mwl أو egyptian أو karachi أو umm-al-qura أو isna أو kuwait أو qatar\n"
        "  --asr     shafii (الجمهور) أو hanafi\n"
        "  --settings  ملف إعدادات اليوم (prayer.txt) بدل المحفوظ\n"
        "  --tsv     سطر لكل يوم: التاريخ، الهجري، ثم الأوقات الستة مفصولة بعلامة الجدولة\n"
        "  --events  سطر لكل تنبيه: التاريخ، الوقت، النوع، النص، مرتبة بالوقت؛ تنبيهات --settings\n"
        "            وحدها إن أُعطي، وإلا كل التنبيهات\n"
        "بلا موقع تُستعمل الإعدادات المحفوظة للمذكّر.\n"
        "أرقام الجدول والرسائل على عادة لغة النظام، وأرقام --tsv و--events لاتينية دائماً.\n"));
}

int fail(const QString& why)
{
    print(stderr, QStringLiteral("nudgewell-times: ") + why + QLatin1Char('\n'));
    return 2;
}

// A message about a value the user gave: the words for a person, the value as typed.
QString about(const QString& text, const QString& value, const QString& after = QString())
{
    return said(text) + value + said(after);
}

bool parseNumber(const QString& text, double& out)
{
    static const QRegularExpression shape(QStringLiteral("^[-+]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    if (!shape.match(text).hasMatch()) return false;
    out = text.toDouble();
    return true;
}

struct Options {
    QDate date;
    int days = 1;
    std::optional<double> lat, lon;
    QByteArray zone;
    QString city;
    std::optional<Method> method;
    std::optional<AsrRule> asr;
    QString settingsFile;
    bool tsv = false;
    bool events = false;
    bool help = false;
};

// Empty when the arguments are sound, else the message.
QString parseArguments(const QStringList& args, Options& o)
{
    for (int i = 0; i < args.size(); ++i) {
        QString name = args[i];
        QString value;
        bool inlineValue = false;
        const int eq = name.indexOf(QLatin1Char('='));
        if (name.startsWith(QLatin1String("--")) && eq > 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            inlineValue = true;
        }
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            o.help = true;
            continue;
        }
        if (name == QLatin1String("--tsv")) {
            o.tsv = true;
            continue;
        }
        if (name == QLatin1String("--events")) {
            o.events = true;
            continue;
        }
        static const QStringList withValue{QStringLiteral("--date"), QStringLiteral("--days"), QStringLiteral("--lat"),
                                           QStringLiteral("--lon"),  QStringLiteral("--tz"),   QStringLiteral("--city"),
                                           QStringLiteral("--method"), QStringLiteral("--asr"),
                                           QStringLiteral("--settings")};
        if (!withValue.contains(name)) return about(QStringLiteral("خيار غير معروف: "), args[i]);
        if (!inlineValue) {
            if (i + 1 >= args.size())
                return about(QStringLiteral("الخيار "), name, QStringLiteral(" يحتاج إلى قيمة"));
            value = args[++i];
        }
        if (name == QLatin1String("--date")) {
            static const QRegularExpression iso(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
            o.date = QDate::fromString(value, Qt::ISODate);
            if (!iso.match(value).hasMatch() || !o.date.isValid())
                return about(QStringLiteral("تاريخ غير صالح: "), value, QStringLiteral(" (المطلوب YYYY-MM-DD)"));
        } else if (name == QLatin1String("--days")) {
            static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
            o.days = digits.match(value).hasMatch() ? value.toInt() : 0;
            if (o.days < 1 || o.days > 3660)
                return about(QStringLiteral("عدد الأيام يجب أن يكون من 1 إلى 3660: "), value);
        } else if (name == QLatin1String("--lat")) {
            double v = 0;
            if (!parseNumber(value, v) || v < -90 || v > 90)
                return about(QStringLiteral("خط العرض يجب أن يكون بين ‎-90 و90 درجة: "), value);
            o.lat = v;
        } else if (name == QLatin1String("--lon")) {
            double v = 0;
            if (!parseNumber(value, v) || v < -180 || v > 180)
                return about(QStringLiteral("خط الطول يجب أن يكون بين ‎-180 و180 درجة: "), value);
            o.lon = v;
        } else if (name == QLatin1String("--tz")) {
            // The settings field's rule: an id, a label or a city's name; nothing else. The city
            // list is read only for a text that is no zone's id.
            o.zone = zoneFromText(value);
            if (o.zone.isEmpty()) return about(QStringLiteral("منطقة زمنية غير معروفة: "), value);
        } else if (name == QLatin1String("--city")) {
            o.city = value.trimmed();
            if (o.city.isEmpty()) return said(QStringLiteral("اسم المدينة فارغ"));
        } else if (name == QLatin1String("--method")) {
            o.method = methodFromKey(value);
            if (!o.method)
                return about(QStringLiteral("طريقة حساب غير معروفة: "), value,
                             QStringLiteral(" (المعروفة: mwl، egyptian، karachi، umm-al-qura، isna، kuwait، qatar)"));
        } else if (name == QLatin1String("--asr")) {
            o.asr = asrFromKey(value);
            if (!o.asr) return about(QStringLiteral("مذهب العصر غير معروف: "), value, QStringLiteral(" (shafii أو hanafi)"));
        } else if (name == QLatin1String("--settings")) {
            o.settingsFile = value;
            if (!QFileInfo(value).isFile()) return about(QStringLiteral("لا يوجد ملف إعدادات: "), value);
        }
    }
    const bool coordinates = o.lat || o.lon || !o.zone.isEmpty();
    if (coordinates && (!o.lat || !o.lon || o.zone.isEmpty()))
        return said(QStringLiteral("الخيارات --lat و--lon و--tz تُعطى معاً"));
    if (coordinates && !o.city.isEmpty())
        return said(QStringLiteral("إما --city وإما --lat و--lon و--tz، لا الاثنان معاً"));
    if (o.tsv && o.events) return said(QStringLiteral("إما --tsv وإما --events، لا الاثنان معاً"));
    return QString();
}

// Every alert switched on, with its default minutes, or 10 where the default is none.
DaySettings everyAlert(DaySettings s)
{
    constexpr int kMinutes = 10;
    const DaySettings defaults;
    s.adhanNotice = s.adhanSound = true;
    s.noticeBefore = kMinutes;
    for (int i = 0; i < kAlertPrayerCount; ++i) {
        PrayerAlert& a = s.prayerAlerts[i];
        a.notice = a.sound = true;
        a.before = defaults.prayerAlerts[i].before.value_or(0) > 0 ? *defaults.prayerAlerts[i].before : kMinutes;
        a.iqama = defaults.prayerAlerts[i].iqama > 0 ? defaults.prayerAlerts[i].iqama : kMinutes;
    }
    s.occasions = Occasions();
    s.imsakBefore = defaults.imsakBefore > 0 ? defaults.imsakBefore : kMinutes;
    return s;
}

// One line an alert, local time of the place, Western digits; a month at a time, so that a
// long run needs no long list and a pipe sees the lines as they come.
void printEvents(const Location& where, const DaySettings& s, const QDate& first, int days)
{
    const PrayerAlerts alerts(where, s);
    for (int done = 0; done < days;) {
        const int n = qMin(31, days - done);
        QString out;
        for (const Alert& a : alerts.ofDays(first.addDays(done), n)) {
            const QDate d = a.at.date();
            const QTime t = a.at.time();
            out += QString::asprintf("%04d-%02d-%02d\t%02d:%02d\t", d.year(), d.month(), d.day(), t.hour(), t.minute())
                + a.kindKey() + QLatin1Char('\t') + a.text + QLatin1Char('\n');
        }
        print(stdout, out);
        done += n;
    }
}

QString padded(const QString& text, int width)
{
    return text.size() >= width ? text : text + QString(width - text.size(), QLatin1Char(' '));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Options o;
    const QString error = parseArguments(app.arguments().mid(1), o);
    if (!error.isEmpty()) return fail(error + QLatin1Char('\n') + usage());
    if (o.help) {
        print(stdout, usage());
        return 0;
    }

    DaySettings saved;
    std::optional<Location> where;
    // The day's settings of --settings stand in for the saved ones: place, method, shift, alerts.
    const bool given = !o.settingsFile.isEmpty();
    if (given) {
        const DaySettingsFile::ReadResult r = DaySettingsFile::read(o.settingsFile);
        for (const QString& p : r.problems) print(stderr, about(QStringLiteral("تنبيه: "), p, QStringLiteral("\n")));
        saved = r.settings;
    }
    if (o.lat) {
        Location l;
        l.latitude = *o.lat;
        l.longitude = *o.lon;
        l.zone = o.zone;
        l.name = QStringLiteral("%1، %2").arg(*o.lat).arg(*o.lon);
        where = l;
    } else if (!o.city.isEmpty()) {
        const CityIndex& cities = CityIndex::builtIn();
        const QVector<int> hits = cities.search(o.city, 1);
        if (hits.isEmpty()) return fail(about(QStringLiteral("لم توجد مدينة بهذا الاسم: "), o.city));
        const City& c = cities.city(hits.first());
        where = c.location();
        where->name = c.label();
    } else if (given) {
        where = effectiveLocation(saved, QTimeZone::systemTimeZoneId());
        if (!where)
            return fail(said(QStringLiteral("لا موقع في ملف الإعدادات ولا يُعرف موقع من المنطقة الزمنية للنظام؛ "
                                            "أعطِ --city أو --lat و--lon و--tz")));
    } else {
        const DaySettingsFile::ReadResult r = DaySettingsFile::read();
        for (const QString& p : r.problems) print(stderr, about(QStringLiteral("تنبيه: "), p, QStringLiteral("\n")));
        saved = r.settings;
        where = effectiveLocation(saved, QTimeZone::systemTimeZoneId());
        if (!where)
            return fail(said(QStringLiteral("لا موقع محفوظ ولا يُعرف موقع من المنطقة الزمنية للنظام؛ "
                                            "أعطِ --city أو --lat و--lon و--tz")));
    }
    if (!where->isValid()) return fail(said(QStringLiteral("الموقع غير صالح: ") + where->name));

    if (o.method) saved.method = o.method;
    if (o.asr) saved.asr = *o.asr;
    const CalcSettings how = saved.calcSettings(*where);
    const QTimeZone zone = suite::zoneFromId(where->zone);
    QDate first = o.date.isValid() ? o.date : QDateTime::currentDateTimeUtc().toTimeZone(zone).date();

    if (o.events) {
        printEvents(*where, given ? saved : everyAlert(saved), first, o.days);
        return 0;
    }

    QString out;
    if (!o.tsv) {
        // The zone's id as tzdata writes it (Etc/GMT+3), the rest for a person.
        out += said(QStringLiteral("الموقع: ") + where->name + QStringLiteral(" (")) + QString::fromUtf8(where->zone)
            + said(QLatin1Char(')') + (where->guessed ? QStringLiteral(" — تقدير من المنطقة الزمنية للنظام") : QString())
                   + QLatin1Char('\n'));
        out += said(QStringLiteral("طريقة الحساب: %1، العصر: %2\n\n").arg(methodTitle(how.method), asrTitle(how.asr)));
        QString head = padded(QStringLiteral("التاريخ"), 24) + padded(QStringLiteral("الهجري"), 24);
        for (int i = 0; i < kPrayerCount; ++i) head += padded(prayerName(Prayer(i)), 8);
        out += head.trimmed() + QLatin1Char('\n');
    }
    for (int n = 0; n < o.days; ++n) {
        const QDate d = first.addDays(n);
        const DayTimes t = computeDay(*where, how, d);
        const HijriDate h = hijriFromGregorian(d, saved.hijriShift);
        QStringList cells;
        if (o.tsv) {
            cells << d.toString(Qt::ISODate) << isoHijri(h);
            for (int i = 0; i < kPrayerCount; ++i) cells << t.clock(Prayer(i), where->zone);
            out += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
        } else {
            QString row = padded(formatGregorian(d), 24) + padded(formatHijri(h), 24);
            for (int i = 0; i < kPrayerCount; ++i) row += padded(t.clock(Prayer(i), where->zone), 8);
            out += said(row.trimmed()) + QLatin1Char('\n');
        }
        // Long runs go out in pieces so a pipe sees them as they come.
        if (out.size() > 1 << 16) {
            print(stdout, out);
            out.clear();
        }
    }
    print(stdout, out);
    return 0;
}
