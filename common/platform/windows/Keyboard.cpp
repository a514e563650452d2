#include "common/Desktop.h"

#include <windows.h>

namespace suite {

// Arabic (101) for this program's thread, so that a search is typed in Arabic at once.
void loadArabicKeyboardLayout() { LoadKeyboardLayoutW(L"00000401", KLF_ACTIVATE); }

} // namespace suite
