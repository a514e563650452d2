#pragma once
#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>

namespace suite {

// An SVG file (usually a resource) drawn at size (logical pixels) for a screen of the given
// pixel ratio, over background. It goes through Qt's SVG image-format plugin, which Qt loads
// at the first picture: a program that only waits carries no SVG code. Null when the file
// cannot be read or the size is empty.
// Gradients round by the device pixel they fall on: a picture that must match one drawn in
// place names that place (in device pixels) as at.
QPixmap svgPicture(const QString& path, const QSize& size, qreal devicePixelRatio = 1.0,
                   const QColor& background = Qt::transparent, const QPoint& at = QPoint());

} // namespace suite
