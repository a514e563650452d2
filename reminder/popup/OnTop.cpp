#include "reminder/popup/OnTop.h"

#include <QWidget>

namespace nudgewell {

namespace OnTop {

bool SetTopMost(QWidget* window, bool topMost)
{
    if (!window) return false;
    const bool was = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (was != topMost) {
        // Changing a window's flags unmaps it; show it again if it was shown.
        const bool visible = window->isVisible();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
        if (visible) window->show();
    }
    // Another window that went on top meanwhile is covered again.
    if (topMost && window->isVisible()) window->raise();
    return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topMost;
}

} // namespace OnTop

} // namespace nudgewell
