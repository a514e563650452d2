#include "common/AppSetup.h"

namespace suite {

// The fonts come from the distribution's packages.
int registerBundledFonts() { return 0; }

} // namespace suite
