// The settings-line reader on any bytes, and the writer's lines read back.
#include "FuzzSupport.h"
#include "reminder/core/SettingsFiles.h"

#include <cmath>

using namespace nudgewell;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const SettingsRecord r = SettingsRecord::parse(bytes);
    for (int i = -1; i <= r.size(); ++i) {
        (void)r.kind(i);
        (void)r.text(i);
        (void)r.boolean(i);
        FUZZ_CHECK(std::isfinite(r.number(i)));
        (void)r.whole(i);
    }

    // Whatever texts the program writes come back the same (line breaks become blanks).
    const QString text = QString::fromUtf8(bytes);
    QString flat = text;
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const SettingsRecord back = SettingsRecord::parse(RecordWriter().text(text).boolean(true).text(flat).line());
    FUZZ_CHECK(back.size() == 3);
    FUZZ_CHECK(back.kind(0) == SettingsRecord::Text && back.text(0) == flat);
    FUZZ_CHECK(back.kind(1) == SettingsRecord::Boolean && back.boolean(1));
    FUZZ_CHECK(back.text(2) == flat);

    // Numbers written in their shortest form read back exactly.
    if (size >= sizeof(double)) {
        double d;
        memcpy(&d, data, sizeof d);
        const SettingsRecord n = SettingsRecord::parse(RecordWriter().number(d).line());
        FUZZ_CHECK(n.kind(0) == SettingsRecord::Number);
        FUZZ_CHECK(n.number(0) == (std::isfinite(d) ? d : 0));
    }
    return 0;
}
