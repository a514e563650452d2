#pragma once
// The reminder's three one-line settings files in the data folder: option.txt,
// background.txt and sc.txt. A record is comma-separated: texts quoted, numbers bare in
// their shortest form with a point, true/false as #TRUE#/#FALSE#, ended by CR LF.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace nudgewell {

// Builds one record line.
class RecordWriter {
public:
    RecordWriter& text(const QString& value);
    RecordWriter& number(double value);
    RecordWriter& boolean(bool value);
    // The whole line with its CR LF.
    QByteArray line() const;

private:
    QList<QByteArray> m_values;
};

// One parsed record. A value that is missing counts as empty: "" as text, false as
// true/false, 0 as a number.
class SettingsRecord {
public:
    enum Kind { Empty, Text, Number, Boolean };

    static SettingsRecord parse(const QByteArray& bytes);
    // A file that cannot be read gives an empty record.
    static SettingsRecord load(const QString& path);

    int size() const { return int(m_values.size()); }
    Kind kind(int i) const;
    // A number as its decimal text ("100"), true/false as "True"/"False".
    QString text(int i) const;
    bool boolean(int i) const;
    double number(int i) const;
    // The nearest whole number.
    int whole(int i) const;

private:
    struct Value {
        Kind kind = Empty;
        QString text;
        double number = 0;
        bool flag = false;
    };
    QList<Value> m_values;
};

// At most limit bytes of a regular file; anything else (missing, a directory, a named
// pipe, a device, no permission) reads as no bytes, and nothing blocks.
QByteArray readSettingsBytes(const QString& path, qint64 limit);

// Writes a new file beside the old one and puts it in place, so the old file stays
// whole when the write fails. False when nothing was replaced.
bool writeFileAtomically(const QString& path, const QByteArray& bytes);

// Shortest decimal text of a number with a point as the separator: 100, 12, 14.25.
QString formatNumber(double value);

namespace SettingsFiles {

QString optionPath();
QString backgroundPath();
QString scPath();

// option.txt: which phrase group is active.
struct Option {
    bool builtIn = false;
    bool morning = false;
    bool evening = false;
};
QByteArray optionLine(const Option& o);
bool writeOption(const Option& o);
// The raw record, so readers can take values as text ("True") or as true/false.
SettingsRecord readOption();
// A record names a group when one of its three values reads "True".
bool optionUsable(const SettingsRecord& r);
// option.txt, or the built-in group when the file names none (missing, empty, damaged).
SettingsRecord readOptionOrDefault();

// background.txt: the cycle's numbers and the popup's look, as the main window holds them.
struct Background {
    QString background;       // Text5
    QString fontName;         // Text4
    QString startWithWindows; // Text6
    QString interval;         // Text1
    QString stay;             // Text2
    bool seconds = false;     // Option1
    bool minutes = false;     // Option2
};
QByteArray backgroundLine(const Background& b);
bool writeBackground(const Background& b);
// What a fresh installation holds: background 1, the classic font, stopped (0 and 0), seconds.
Background backgroundDefaults();
struct BackgroundRead {
    Background values;
    // Arabic names of the values that were damaged (no number where one belongs, a font name of
    // stray bytes, ...) and fell back to their defaults; a missing value is not damaged.
    QStringList problems;
};
BackgroundRead readBackgroundChecked();
Background readBackground();

// What the settings dialog offers: speeds 10 to 100 in steps of 10 (stored doubled) and
// font sizes within the font dialog's range.
constexpr int kSpeedMin = 10;
constexpr int kSpeedMax = 100;
constexpr int kSpeedStep = 10;
constexpr int kSpeedDefault = 50;
constexpr double kFontSizeMin = 6;
constexpr double kFontSizeMax = 72;
// A stored step brought to the nearest one the dialog offers; 0 (no value) stays 0.
double clampStep(double step);
// A font size brought into the offered range; no usable size gives 0.
double clampFontSize(double size);

// sc.txt: the popup's speeds and font style, and the start-with-Windows flag.
// readSc gives values as the dialog could have written them (see the clamps above).
struct Sc {
    double startWithWindows = 0;
    double stepIn = 0;
    double stepOut = 0;
    double fontSize = 0;
    bool bold = false;
    bool italic = false;
};
QByteArray scLine(const Sc& s);
bool writeSc(const Sc& s);
Sc readSc();

} // namespace SettingsFiles

} // namespace nudgewell
