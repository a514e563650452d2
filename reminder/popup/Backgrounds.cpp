#include "reminder/popup/Backgrounds.h"

#include "common/SvgPicture.h"

#include <QGuiApplication>
#include <QHash>

namespace nudgewell {

namespace {

QString resourcePath(int number)
{
    return QStringLiteral(":/nudgewell/backgrounds/background%1.svg").arg(number);
}

bool inRange(int number) { return number >= 1 && number <= Backgrounds::Count; }

} // namespace

namespace Backgrounds {

QSize pictureSize() { return QSize(231, 186); }

QPixmap picture(int number)
{
    return picture(number, pictureSize(), qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
}

QPixmap picture(int number, const QSize& size, qreal devicePixelRatio)
{
    if (!inRange(number) || size.isEmpty()) return QPixmap();
    if (devicePixelRatio <= 0) devicePixelRatio = 1.0;
    // Drawn once per number, size and ratio: a reminder every few seconds should not
    // parse its picture again each time.
    static QHash<QString, QPixmap> cache;
    const QString key = QStringLiteral("%1/%2x%3/%4").arg(number).arg(size.width()).arg(size.height())
                            .arg(devicePixelRatio);
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;

    const QPixmap pm = suite::svgPicture(resourcePath(number), size, devicePixelRatio, Qt::white);
    if (!pm.isNull()) cache.insert(key, pm);
    return pm;
}

bool textColor(int number, quint32* bgr)
{
    static const quint32 colours[Count] = {
        0x00FFFFFFu, // 1 white
        0x00800000u, // 2 dark blue
        0x00000000u, // 3 black
        0x00000000u, // 4
        0x00404040u, // 5 dark grey
        0x00FFFFFFu, // 6 white
        0x00FFFFFFu, // 7 white
        0x00000000u, // 8
        0x00000000u, // 9
        0x00000000u, // 10
    };
    if (!inRange(number)) return false;
    if (bgr) *bgr = colours[number - 1];
    return true;
}

} // namespace Backgrounds

} // namespace nudgewell
