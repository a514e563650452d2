/*
 * Reads and writes the three classic settings files (option.txt, background.txt, sc.txt), each a
 * single record of comma-separated values. RecordWriter builds a record from quoted text,
 * #TRUE#/#FALSE# and C-locale numbers, ended by CRLF. SettingsRecord::parse turns the first line
 * back into typed values, and its accessors convert between kinds. writeFileAtomically saves
 * through QSaveFile. Each file has a line builder and a reader, and the readers check or clamp the
 * values, falling back to defaults.
 */
#include "reminder/core/SettingsFiles.h"

#include "common/LocaleDigits.h"
#include "common/TextCodec.h"
#include "reminder/core/AppPaths.h"
#include "reminder/platform/Files.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <algorithm>
#include <utility>
#include <cerrno>
#include <cmath>

namespace nudgewell {

namespace {
// A settings line is a few dozen bytes; anything beyond this is not a settings file.
constexpr qint64 kReadLimit = 64 * 1024;
} // namespace

QString formatNumber(double value)
{
    // NaN and infinities are written as "0".
    if (!std::isfinite(value)) value = 0;
    // -0 compares equal to 0, so this assignment drops the sign.
    if (value == 0) value = 0; // no "-0"
    // Shortest round-trip form in the C locale, so 3 gives "3" and 0.5 gives "0.5", never with a
    // comma decimal point.
    return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
}

RecordWriter& RecordWriter::text(const QString& value)
{
    // A line break would end the record early, and a bare quote would end the text:
    // line breaks become blanks and quotes are doubled, which the reader undoes.
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    v.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    // For example, a"b is written as "a""b", and the parser turns the doubled quote back into one.
    m_values.append('"' + v.toUtf8() + '"');
    return *this;
}

RecordWriter& RecordWriter::number(double value)
{
    m_values.append(formatNumber(value).toLatin1());
    return *this;
}

RecordWriter& RecordWriter::boolean(bool value)
{
    m_values.append(value ? QByteArrayLiteral("#TRUE#") : QByteArrayLiteral("#FALSE#"));
    return *this;
}

// Values are joined by commas and the record ends with CRLF.
QByteArray RecordWriter::line() const { return m_values.join(',') + "\r\n"; }

SettingsRecord SettingsRecord::parse(const QByteArray& raw)
{
    SettingsRecord r;
    // Files written before the switch to UTF-8 hold the Arabic code page.
    const QString s = suite::decodeArabicText(raw.left(kReadLimit));
    const int n = int(s.size());
    int i = 0;
    auto atLineEnd = [&](int k) { return k >= n || s[k] == QLatin1Char('\r') || s[k] == QLatin1Char('\n'); };
    // Each pass reads one value. Parsing stops at the first line end, so only the first line of
    // the file counts.
    while (i < n) {
        while (i < n && (s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('\t'))) ++i;
        // A line break where a value would start ends the record, so an empty file or a leading
        // newline yields no values at all.
        if (i < n && (s[i] == QLatin1Char('\r') || s[i] == QLatin1Char('\n'))) break;
        Value v;
        if (i < n && s[i] == QLatin1Char('"')) {
            ++i;
            QString text;
            while (i < n) {
                if (s[i] == QLatin1Char('"')) {
                    // Inside quotes, a doubled quote is one literal quote and a single quote
                    // closes the text.
                    if (i + 1 < n && s[i + 1] == QLatin1Char('"')) {
                        text += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += s[i++];
            }
            v.kind = Text;
            v.text = text;
            // Anything between the closing quote and the next comma is dropped.
            while (!atLineEnd(i) && s[i] != QLatin1Char(',')) ++i;
        } else {
            const int start = i;
            while (!atLineEnd(i) && s[i] != QLatin1Char(',')) ++i;
            // Unquoted tokens are trimmed, then classed in order: empty, #TRUE# or #FALSE# in any
            // case, a finite C-locale number, and otherwise text. For example, " 12.5 " is Number
            // 12.5 and "abc" is Text.
            const QString token = s.mid(start, i - start).trimmed();
            if (token.isEmpty()) {
                v.kind = Empty;
            } else if (token.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0) {
                v.kind = Boolean;
                v.flag = true;
            } else if (token.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0) {
                v.kind = Boolean;
                v.flag = false;
            } else {
                bool ok = false;
                const double d = QLocale::c().toDouble(token, &ok);
                // "inf" and "nan" parse as numbers but are kept as text, so a Number value is
                // always finite.
                if (ok && std::isfinite(d)) {
                    v.kind = Number;
                    v.number = d;
                } else {
                    v.kind = Text;
                    v.text = token;
                }
            }
        }
        r.m_values.append(v);
        if (atLineEnd(i)) break;
        ++i; // the comma
        // For example, "1,2," yields three values, the last of them Empty.
        if (atLineEnd(i)) {
            // A trailing comma announces one more, empty value.
            r.m_values.append(Value{});
            break;
        }
    }
    return r;
}

QByteArray readSettingsBytes(const QString& path, qint64 limit) { return Files::readRegularFile(path, limit); }

SettingsRecord SettingsRecord::load(const QString& path) { return parse(readSettingsBytes(path, kReadLimit)); }

SettingsRecord::Kind SettingsRecord::kind(int i) const
{
    // Any index outside the record reads as Empty, so a short record gives the default value for
    // every missing field.
    return i >= 0 && i < m_values.size() ? m_values[i].kind : Empty;
}

QString SettingsRecord::text(int i) const
{
    switch (kind(i)) {
    case Text: return m_values[i].text;
    case Number: return formatNumber(m_values[i].number);
    // A Boolean reads back as "True" or "False", the exact spelling that optionUsable compares
    // against.
    case Boolean: return m_values[i].flag ? QStringLiteral("True") : QStringLiteral("False");
    case Empty: break;
    }
    return QString();
}

bool SettingsRecord::boolean(int i) const
{
    switch (kind(i)) {
    case Boolean: return m_values[i].flag;
    // A number is true when nonzero. Text is true when it is "True" in any case or a nonzero
    // number.
    case Number: return m_values[i].number != 0;
    case Text: {
        const QString t = m_values[i].text.trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
        bool ok = false;
        const double d = QLocale::c().toDouble(t, &ok);
        return ok && d != 0;
    }
    case Empty: break;
    }
    return false;
}

double SettingsRecord::number(int i) const
{
    switch (kind(i)) {
    case Number: return m_values[i].number;
    // true reads as -1 and false as 0.
    case Boolean: return m_values[i].flag ? -1 : 0;
    case Text: {
        bool ok = false;
        const double d = QLocale::c().toDouble(m_values[i].text.trimmed(), &ok);
        return ok && std::isfinite(d) ? d : 0;
    }
    case Empty: break;
    }
    return 0;
}

int SettingsRecord::whole(int i) const
{
    const double d = number(i);
    // Values outside the int range saturate at its limits instead of overflowing in the
    // conversion.
    if (d >= 2147483647.0) return 2147483647;
    if (d <= -2147483648.0) return -2147483647 - 1;
    // With the default rounding mode, 2.5 becomes 2 and 3.5 becomes 4.
    return int(std::nearbyint(d)); // halves to even, as the classic conversion does
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    // The data folder is part of the installation; its absence is not repaired here.
    f.setDirectWriteFallback(false);
    // Unbuffered, so a short write (a full disk) shows in write() itself.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    // Cancelling and then committing discards the temporary file and leaves the existing file
    // untouched. The function then reports failure.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        f.cancelWriting();
        f.commit();
        return false;
    }
    // commit() puts the new file in place, and its result is what the caller gets.
    return f.commit();
}

namespace SettingsFiles {

QString optionPath() { return AppPaths::dataFile(QStringLiteral("option.txt")); }
QString backgroundPath() { return AppPaths::dataFile(QStringLiteral("background.txt")); }
QString scPath() { return AppPaths::dataFile(QStringLiteral("sc.txt")); }

QByteArray optionLine(const Option& o)
{
    // Three booleans in order: built-in, morning, evening.
    return RecordWriter().boolean(o.builtIn).boolean(o.morning).boolean(o.evening).line();
}

bool writeOption(const Option& o) { return writeFileAtomically(optionPath(), optionLine(o)); }

SettingsRecord readOption() { return SettingsRecord::load(optionPath()); }

bool optionUsable(const SettingsRecord& r)
{
    // Only a Boolean true or a text of exactly "True" matches; "true", #FALSE#, 1 and missing
    // values do not.
    for (int i = 0; i < 3; ++i)
        if (r.text(i) == QLatin1String("True")) return true;
    return false;
}

SettingsRecord readOptionOrDefault()
{
    const SettingsRecord r = readOption();
    // When no field matches, the built-in default (on, morning off, evening off) is reparsed from
    // its own line, so callers get the same record type either way.
    return optionUsable(r) ? r : SettingsRecord::parse(optionLine(Option{true, false, false}));
}

QByteArray backgroundLine(const Background& b)
{
    // The five leading fields are written as quoted text even when they hold digits; the two time
    // units are written as booleans.
    return RecordWriter()
        .text(b.background)
        .text(b.fontName)
        .text(b.startWithWindows)
        .text(b.interval)
        .text(b.stay)
        .boolean(b.seconds)
        .boolean(b.minutes)
        .line();
}

bool writeBackground(const Background& b) { return writeFileAtomically(backgroundPath(), backgroundLine(b)); }

Background backgroundDefaults()
{
    Background b;
    b.background = QStringLiteral("1");
    // The classic family (common/ClassicFont.h, which this Qt Core library cannot include).
    b.fontName = QStringLiteral("MS Sans Serif");
    b.startWithWindows = QStringLiteral("0");
    b.interval = QStringLiteral("0");
    b.stay = QStringLiteral("0");
    b.seconds = true;
    b.minutes = false;
    return b;
}

namespace {

// A count as the main window's boxes take it: digits with at most one point.
bool countText(const QString& text)
{
    // The text passes through suite::westernDigits and is trimmed before the check. "12.5" passes;
    // "1.2.3", "." and "" fail.
    const QString t = suite::westernDigits(text).trimmed();
    bool digits = false, point = false;
    for (const QChar c : t) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits = true;
        else if (c == QLatin1Char('.') && !point) point = true;
        else return false;
    }
    return digits;
}

// A family name is a few words; stray bytes read in the code page bring control characters,
// symbols and replacement characters that no family name has.
bool fontNameText(const QString& name)
{
    // A name longer than 64 characters is refused whatever it contains.
    if (name.size() > 64) return false;
    for (const QChar c : name) {
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
        case QChar::Symbol_Currency:
        case QChar::Symbol_Modifier:
        case QChar::Symbol_Other:
            return false;
        case QChar::Symbol_Math:
            // Of the math symbols, only '+' is allowed.
            if (c != QLatin1Char('+')) return false;
            break;
        default:
            if (c == QChar::ReplacementCharacter) return false;
        }
    }
    return true;
}

bool unitValue(const SettingsRecord& r, int i)
{
    // Booleans, numbers and missing values are all accepted. Text must be True or False in any
    // case, or a count.
    if (r.kind(i) != SettingsRecord::Text) return true;
    const QString t = r.text(i).trimmed();
    return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || countText(t);
}

} // namespace

BackgroundRead readBackgroundChecked()
{
    const SettingsRecord r = SettingsRecord::load(backgroundPath());
    const Background fallback = backgroundDefaults();
    BackgroundRead read;
    Background& b = read.values;
    // text() turns a Number back into its shortest form, so a stored 5 is checked as "5".
    b.background = r.text(0);
    b.fontName = r.text(1);
    b.startWithWindows = r.text(2);
    b.interval = r.text(3);
    b.stay = r.text(4);
    b.seconds = r.boolean(5);
    b.minutes = r.boolean(6);

    // A missing value is left empty, as before: the main window fills its own defaults.
    auto check = [&](QString& value, bool good, const QString& fallbackValue, const QString& name) {
        // An empty value stays empty and is not counted as a problem. A bad value takes its
        // default and its name is added to problems.
        if (value.isEmpty() || good) return;
        value = fallbackValue;
        read.problems << name;
    };
    bool ok = false;
    // For example, "11" or "x" becomes "1" and is reported.
    const int number = suite::westernDigits(b.background).trimmed().toInt(&ok);
    check(b.background, ok && number >= 1 && number <= 10, fallback.background, QStringLiteral("رقم الخلفية"));
    check(b.fontName, fontNameText(b.fontName), fallback.fontName, QStringLiteral("اسم الخط"));
    // Only the exact strings "0" and "1" are accepted.
    check(b.startWithWindows, b.startWithWindows == QLatin1String("0") || b.startWithWindows == QLatin1String("1"),
          fallback.startWithWindows, QStringLiteral("التشغيل مع بداية التشغيل"));
    check(b.interval, countText(b.interval), fallback.interval, QStringLiteral("وقت ظهور شاشة التذكير"));
    check(b.stay, countText(b.stay), fallback.stay, QStringLiteral("مدة بقاء شاشة التذكير"));
    // The two units are replaced together, so a bad value in either one resets both.
    if (!unitValue(r, 5) || !unitValue(r, 6)) {
        b.seconds = fallback.seconds;
        b.minutes = fallback.minutes;
        read.problems << QStringLiteral("وحدة الوقت");
    }
    // A damaged file says nothing reliable of what it lacks either: those take the defaults too.
    if (!read.problems.isEmpty()) {
        for (auto [value, preset] : {std::pair{&b.background, fallback.background}, {&b.fontName, fallback.fontName},
                                     {&b.startWithWindows, fallback.startWithWindows},
                                     {&b.interval, fallback.interval}, {&b.stay, fallback.stay}})
            if (value->isEmpty()) *value = preset;
        if (r.kind(5) == SettingsRecord::Empty && r.kind(6) == SettingsRecord::Empty) {
            b.seconds = fallback.seconds;
            b.minutes = fallback.minutes;
        }
    }
    return read;
}

// The problem list is discarded; only the checked values are returned.
Background readBackground() { return readBackgroundChecked().values; }

double clampStep(double step)
{
    // No value at all stays 0 (the reader's own default); a value is brought into range.
    if (step == 0 || !std::isfinite(step)) return 0;
    // The step is twice a speed: it is halved, rounded to a multiple of kSpeedStep, clamped to
    // [kSpeedMin, kSpeedMax] and doubled again.
    const double speed = std::clamp(std::round(step / 2 / kSpeedStep) * kSpeedStep, double(kSpeedMin), double(kSpeedMax));
    return 2 * speed;
}

double clampFontSize(double size)
{
    // !(size > 0) also catches NaN. Zero and negative sizes become 0; the others are clamped to
    // the font-size range.
    if (!(size > 0) || !std::isfinite(size)) return 0;
    return std::clamp(size, kFontSizeMin, kFontSizeMax);
}

QByteArray scLine(const Sc& s)
{
    // Four numbers followed by two booleans, in the same order that readSc reads them by index.
    return RecordWriter()
        .number(s.startWithWindows)
        .number(s.stepIn)
        .number(s.stepOut)
        .number(s.fontSize)
        .boolean(s.bold)
        .boolean(s.italic)
        .line();
}

bool writeSc(const Sc& s) { return writeFileAtomically(scPath(), scLine(s)); }

Sc readSc()
{
    const SettingsRecord r = SettingsRecord::load(scPath());
    Sc s;
    // Only a number of exactly 1 turns the option on. A #TRUE# value reads as -1 and therefore
    // gives 0.
    s.startWithWindows = r.number(0) == 1 ? 1 : 0;
    s.stepIn = clampStep(r.number(1));
    s.stepOut = clampStep(r.number(2));
    s.fontSize = clampFontSize(r.number(3));
    s.bold = r.boolean(4);
    s.italic = r.boolean(5);
    return s;
}

} // namespace SettingsFiles

} // namespace nudgewell
