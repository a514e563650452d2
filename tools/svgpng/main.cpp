// svg_png <picture.svg> <output.png> <width> <height>
// Draws the picture stretched over width × height pixels on a transparent ground, as Qt's SVG
// image reader does for a scaled size. Anything wrong fails the build.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const auto fail = [](const QString& why) {
        std::fprintf(stderr, "svg_png: %s\n", qPrintable(why));
        return 1;
    };
    if (args.size() != 4) return fail(QStringLiteral("usage: svg_png <picture.svg> <output.png> <width> <height>"));
    QSvgRenderer svg(args[0]);
    if (!svg.isValid()) return fail(QStringLiteral("cannot read ") + args[0]);
    bool okW = false, okH = false;
    const int w = args[2].toInt(&okW), h = args[3].toInt(&okH);
    if (!okW || !okH || w <= 0 || h <= 0 || w > 4096 || h > 4096) return fail(QStringLiteral("not a size"));
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        svg.render(&p);
    }
    QDir().mkpath(QFileInfo(args[1]).path());
    if (!image.save(args[1], "PNG")) return fail(QStringLiteral("cannot write ") + args[1]);
    return 0;
}
