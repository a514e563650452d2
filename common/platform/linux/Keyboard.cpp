#include "common/Desktop.h"

namespace suite {

// A desktop's keyboard layouts belong to the user's session: nothing to switch here.
void loadArabicKeyboardLayout() {}

} // namespace suite
