// The three settings files read from a data folder holding any bytes.
#include "FuzzSupport.h"
#include "reminder/core/AppPaths.h"
#include "reminder/core/SettingsFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

using namespace nudgewell;

namespace {
QTemporaryDir* g_dir = nullptr;

// Texts are written on one line: line breaks inside a quoted text come back as blanks.
QString flat(QString s)
{
    return s.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // In memory where there is such a place: the run writes the files thousands of times.
    g_dir = QDir(QStringLiteral("/dev/shm")).exists() ? new QTemporaryDir(QStringLiteral("/dev/shm/fuzz-settings-XXXXXX"))
                                                      : new QTemporaryDir;
    QDir(g_dir->path()).mkpath(QStringLiteral("nudgewell"));
    AppPaths::setAppDirOverride(g_dir->path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    put(SettingsFiles::optionPath(), bytes);
    put(SettingsFiles::backgroundPath(), bytes);
    put(SettingsFiles::scPath(), bytes);

    const SettingsRecord o = SettingsRecord::parse(bytes);
    const SettingsRecord option = SettingsFiles::readOption();
    FUZZ_CHECK(option.size() == o.size());

    const SettingsFiles::Background b = SettingsFiles::readBackground();
    const SettingsFiles::Sc s = SettingsFiles::readSc();
    FUZZ_CHECK(std::isfinite(s.stepIn) && std::isfinite(s.stepOut) && std::isfinite(s.fontSize));

    // What was read is written and read again unchanged (the lines the writers make, put in
    // place without the writers' flush to disk, which would slow the run a hundredfold).
    put(SettingsFiles::backgroundPath(), SettingsFiles::backgroundLine(b));
    const SettingsFiles::Background b2 = SettingsFiles::readBackground();
    FUZZ_CHECK(b2.background == flat(b.background) && b2.fontName == flat(b.fontName)
               && b2.startWithWindows == flat(b.startWithWindows) && b2.interval == flat(b.interval)
               && b2.stay == flat(b.stay)
               && b2.seconds == b.seconds && b2.minutes == b.minutes);
    put(SettingsFiles::scPath(), SettingsFiles::scLine(s));
    const SettingsFiles::Sc s2 = SettingsFiles::readSc();
    FUZZ_CHECK(s2.startWithWindows == s.startWithWindows && s2.stepIn == s.stepIn && s2.stepOut == s.stepOut
               && s2.fontSize == s.fontSize && s2.bold == s.bold && s2.italic == s.italic);
    return 0;
}
