// The autostart entry: any path without line breaks runs as exactly that path, and any
// entry text read back does not crash.
#include "FuzzSupport.h"
#include "reminder/settings/StartUP.h"
#include "reminder/platform/linux/Autostart.h"

using namespace nudgewell;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString name, path;
    fuzzSplit(data, size, name, path);

    (void)StartUP::execArguments(name);

    const QString entry = StartUP::desktopEntryText(name, path);
    if (path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r'))) {
        FUZZ_CHECK(entry.isEmpty());
        return 0;
    }
    FUZZ_CHECK(!entry.isEmpty());
    FUZZ_CHECK(StartUP::execArguments(entry) == QStringList{path});
    return 0;
}
