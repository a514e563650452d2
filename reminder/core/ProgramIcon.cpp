#include "reminder/core/ProgramIcon.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

namespace nudgewell {

QIcon programIcon()
{
    // Read once: every window and the tray share the pictures.
    static const QIcon icon = [] {
        QIcon i;
        // The build decides the sizes: each picture is named after its side.
        const QDir dir(QStringLiteral(":/nudgewell/icon"));
        for (const QString& name : dir.entryList({QStringLiteral("*.png")}, QDir::Files)) {
            // QIcon::addFile would guess the format, and guessing asks every image plugin,
            // the SVG one and its library included.
            QImageReader reader(dir.filePath(name), "png");
            reader.setAutoDetectImageFormat(false);
            const QImage image = reader.read();
            if (!image.isNull()) i.addPixmap(QPixmap::fromImage(image));
        }
        return i;
    }();
    return icon;
}

} // namespace nudgewell
