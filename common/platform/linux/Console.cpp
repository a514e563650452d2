/*
 * Writes text to the given stream as UTF-8 bytes.
 */
#include "common/Console.h"

namespace suite {

void print(FILE* to, const QString& text) { std::fputs(text.toUtf8().constData(), to); }

} // namespace suite
