/*
 * Turns the SVG resources under :/adhkar/pictures into the program's icons and pointers. picture
 * renders one file at a requested size through suite::svgPicture. Icons gather renders at six
 * square sizes. Pointers are rendered at the primary screen's pixel density and fall back to a
 * standard Qt shape when the render comes back null.
 */
#include "adhkar/Pictures.h"

#include "common/SvgPicture.h"

#include <QGuiApplication>
#include <QScreen>

namespace adhkar {
namespace {

QString path(const QString& name) { return QStringLiteral(":/adhkar/pictures/") + name + QStringLiteral(".svg"); }

// Pointers are drawn at the screen's pixel density so they stay sharp when scaled.
QCursor svgCursor(const QString& name, const QSize& size, const QPoint& hotSpot, Qt::CursorShape fallback)
{
    // Without an application object or a screen, the ratio is 1. At a ratio of 2, a 32 by 32
    // pointer is rendered at 64 by 64.
    const qreal dpr = qGuiApp && QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1.0;
    QPixmap pix = picture(name, size * dpr);
    if (pix.isNull()) return QCursor(fallback);
    // Marking the pixmap with the ratio makes it show at its logical size, 32 in that example, and
    // keeps the hot spot in logical pixels.
    pix.setDevicePixelRatio(dpr);
    return QCursor(pix, hotSpot.x(), hotSpot.y());
}

QIcon svgIcon(const QString& name)
{
    QIcon icon;
    // When drawn, QIcon picks among the sizes from 16 to 128 the one nearest to what it needs.
    for (int side : {16, 24, 32, 48, 64, 128}) icon.addPixmap(picture(name, QSize(side, side)));
    return icon;
}

} // namespace

QPixmap picture(const QString& name, const QSize& size) { return suite::svgPicture(path(name), size); }

QIcon windowIcon() { return svgIcon(QStringLiteral("book")); }
QIcon creditsPicture() { return svgIcon(QStringLiteral("bulb")); }
QIcon exitPicture() { return svgIcon(QStringLiteral("stop")); }

QCursor surfaceCursor() { return svgCursor(QStringLiteral("cursor-icon"), QSize(32, 32), QPoint(16, 16), Qt::ArrowCursor); }
QCursor entryCursor() { return svgCursor(QStringLiteral("cursor-check"), QSize(32, 32), QPoint(2, 16), Qt::PointingHandCursor); }
QCursor creditsCursor() { return svgCursor(QStringLiteral("cursor-note"), QSize(32, 32), QPoint(16, 2), Qt::WhatsThisCursor); }
QCursor exitCursor() { return svgCursor(QStringLiteral("cursor-x"), QSize(16, 16), QPoint(8, 8), Qt::ForbiddenCursor); }

} // namespace adhkar
