#include "tests/reminder/LoadedModule.h"

#include <windows.h>

namespace testproc {

bool moduleLoaded(const QString& fileName)
{
    // A module's base name is enough for the process's own module list.
    return GetModuleHandleW(reinterpret_cast<const wchar_t*>(fileName.utf16())) != nullptr;
}

} // namespace testproc
