#pragma once
// What the command-line tools print: UTF-8 bytes, the same on every platform, whether the
// output goes to a file, a pipe or a terminal. A Windows console is given the text as UTF-16,
// which it shows whatever its code page.
#include <QString>
#include <cstdio>

namespace suite {

void print(FILE* to, const QString& text);

} // namespace suite
