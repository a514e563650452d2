#pragma once
#include <Qt>

namespace suite {

// Qt mirrors AlignLeft and AlignRight inside a right-to-left widget. The layouts of the
// suite name the edge as the user sees it, so a horizontal edge is made absolute.
inline Qt::Alignment onScreen(Qt::Alignment a)
{
    if (a & (Qt::AlignLeft | Qt::AlignRight)) a |= Qt::AlignAbsolute;
    return a;
}

// Text kept against the right edge on screen, whatever the layout direction.
inline Qt::Alignment rightAligned(Qt::Alignment vertical = Qt::AlignVCenter)
{
    return Qt::AlignRight | Qt::AlignAbsolute | vertical;
}

} // namespace suite
