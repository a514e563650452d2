#pragma once
// Whether this process has a module mapped, by its file name ("nudgewell-sound.so"): for the
// tests that check a module stays unloaded until it is needed. Each platform answers its own
// way (tests/reminder/platform/<platform>/LoadedModule.cpp).
#include <QString>

namespace testproc {

bool moduleLoaded(const QString& fileName);

} // namespace testproc
