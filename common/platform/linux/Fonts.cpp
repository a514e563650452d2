#include "common/AppSetup.h"

namespace suite {

// The fonts come from the distribution's packages.
int registerBundledFonts() { return 0; }

// No font of the classic names is installed here: Qt's substitutes stand in for them.
QStringList classicFamilies(const QString& windowsFamily) { return {windowsFamily}; }

} // namespace suite
