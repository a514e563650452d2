#pragma once

// Keeps a window above all others, or lets it fall back among them.
class QWidget;

namespace nudgewell {

namespace OnTop {

// True when the window now has the requested stacking; a window that is already above
// all others is only raised again, so it is never hidden and shown to change its flags.
bool SetTopMost(QWidget* window, bool topMost);

} // namespace OnTop

} // namespace nudgewell
