// Without Qt's SVG module the pictures come drawn at build time (cmake/SvgRenderings.cmake):
// ":/x/y.svg" is read from ":/x/y.svg.png", drawn at twice its largest size, and scaled here.
#include "common/SvgPicture.h"

#include <QImage>
#include <QPainter>

namespace suite {

QPixmap svgPicture(const QString& path, const QSize& size, qreal devicePixelRatio, const QColor& background,
                   const QPoint&)
{
    if (size.isEmpty()) return QPixmap();
    if (devicePixelRatio <= 0) devicePixelRatio = 1.0;
    const QImage drawn(path + QStringLiteral(".png"));
    if (drawn.isNull()) return QPixmap();
    const QSize pixels = size * devicePixelRatio;
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(QPoint(), pixels),
                    drawn.size() == pixels ? drawn : drawn.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace suite
