#pragma once
// Window geometry is given in twips; Qt's high-DPI scaling maps logical pixels to the screen.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

namespace suite {

constexpr int kTwipsPerPixel = 15;

inline int tw(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
inline int toTwips(int pixels) { return pixels * kTwipsPerPixel; }
inline QPoint twPoint(double x, double y) { return QPoint(tw(x), tw(y)); }
inline QSize twSize(double w, double h) { return QSize(tw(w), tw(h)); }
inline QRect twRect(double x, double y, double w, double h) { return QRect(tw(x), tw(y), tw(w), tw(h)); }

} // namespace suite
