#pragma once
#include <QIcon>

namespace nudgewell {

// The program's icon for its windows and the notification area: pictures of the usual icon
// sizes drawn from reminder/nudgewell.svg at build time, so the icon needs no SVG code.
QIcon programIcon();

} // namespace nudgewell
