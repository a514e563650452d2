#include "common/SvgPicture.h"

#include <QImage>
#include <QImageReader>
#include <QRect>

namespace suite {

QPixmap svgPicture(const QString& path, const QSize& size, qreal devicePixelRatio, const QColor& background,
                   const QPoint& at)
{
    if (size.isEmpty()) return QPixmap();
    if (devicePixelRatio <= 0) devicePixelRatio = 1.0;
    const QSize pixels = size * devicePixelRatio;
    const bool placed = !at.isNull() && at.x() >= 0 && at.y() >= 0;
    // Named, and not guessed: guessing loads every image plugin to ask it.
    QImageReader reader(path, "svg");
    reader.setAutoDetectImageFormat(false);
    reader.setScaledSize(pixels);
    // Drawn at its place on a canvas reaching back to the device's corner, then cut out.
    if (placed) reader.setScaledClipRect(QRect(-at, pixels + QSize(at.x(), at.y())));
    reader.setBackgroundColor(background);
    QImage image = reader.read();
    if (image.isNull()) return QPixmap();
    if (placed) image = image.copy(QRect(at, pixels));
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace suite
