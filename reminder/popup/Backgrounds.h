#pragma once
// The ten background pictures of the reminder popup, numbered 1 to 10. The popup and the
// settings dialog's preview both take them from here, so both show the same picture for
// each number.
#include <QColor>
#include <QPixmap>
#include <QSize>

namespace nudgewell {

namespace Backgrounds {

constexpr int Count = 10;

// The pictures' own size in pixels.
QSize pictureSize();

// Picture number at its own size, drawn for the densest screen; a null pixmap for a number
// outside 1..10.
QPixmap picture(int number);

// Picture number drawn at size (logical pixels) for a screen of the given pixel ratio,
// so a stretched picture stays sharp. Null for a number outside 1..10 or an empty size.
QPixmap picture(int number, const QSize& size, qreal devicePixelRatio = 1.0);

// The popup's text colour on picture number, as &H00BBGGRR& (white on the dark pictures
// 1, 6 and 7, dark blue on 2, dark grey on 5, black on the others); false outside 1..10.
bool textColor(int number, quint32* bgr);

} // namespace Backgrounds

} // namespace nudgewell
