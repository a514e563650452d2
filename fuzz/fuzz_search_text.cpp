// Search-text folding and the LIKE pattern on any text.
#include "FuzzSupport.h"
#include "quran/SearchText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(fuzzBytes(data, size));

    const QString folded = quran::SearchText::fold(text);
    // A second pass changes nothing: the index and the typed text meet.
    FUZZ_CHECK(quran::SearchText::fold(folded) == folded);

    const QString index = quran::SearchText::indexForm(text);
    // One blank on each side of single-blank separated words (two blanks when there are none).
    FUZZ_CHECK(index.size() >= 2 && index.startsWith(QLatin1Char(' ')) && index.endsWith(QLatin1Char(' ')));
    const QString words = index.mid(1, index.size() - 2);
    FUZZ_CHECK(words == words.simplified());
    FUZZ_CHECK(quran::SearchText::indexForm(words) == index);

    const QString whole = quran::SearchText::likePattern(text.trimmed(), true);
    const QString any = quran::SearchText::likePattern(text.trimmed(), false);
    if (folded.simplified().isEmpty()) {
        // nothing to search for: no pattern at all, never "%%", which would list every verse
        FUZZ_CHECK(whole.isEmpty() && any.isEmpty());
    } else {
        FUZZ_CHECK(whole.startsWith(QStringLiteral("% ")) && whole.endsWith(QStringLiteral(" %")));
        FUZZ_CHECK(any.startsWith(QLatin1Char('%')) && any.endsWith(QLatin1Char('%')) && any.size() > 2);
    }
    return 0;
}
