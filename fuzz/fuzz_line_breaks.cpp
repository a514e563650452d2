// The fetched update notes: decoding and line breaking of any bytes.
#include "FuzzSupport.h"
#include "common/TextCodec.h"
#include "reminder/info/update1.h"

using namespace nudgewell;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const QString text = suite::decodeArabicText(bytes);
    // Nothing is lost: only no bytes, or a byte-order mark alone, make an empty text.
    FUZZ_CHECK(!text.isEmpty() || bytes.isEmpty() || bytes == "\xEF\xBB\xBF");

    QString sep;
    const QString out = ApplyLineBreaks(text, &sep);
    if (text.isEmpty()) {
        FUZZ_CHECK(out.isEmpty() && sep.isEmpty());
        return 0;
    }
    FUZZ_CHECK(text.endsWith(sep) && (sep.size() == 1 || sep.size() == 2));
    // The separator is the whole last character, never half of a pair.
    FUZZ_CHECK(!sep.at(0).isLowSurrogate());
    FUZZ_CHECK(out.endsWith(QStringLiteral("\r\n")));
    if (sep != QStringLiteral("\r") && sep != QStringLiteral("\n") && sep != QStringLiteral("\r\n"))
        FUZZ_CHECK(!out.contains(sep));
    return 0;
}
