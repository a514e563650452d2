// icon_png <icon.svg> <output folder> <side>...
// Writes <output folder>/<side>.png for each side: the icon drawn over a transparent square.
// Anything wrong fails the build.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <cstdio>

namespace {

int fail(const QString& why)
{
    std::fprintf(stderr, "icon_png: %s\n", qPrintable(why));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // The icon has no text: drawing it needs neither fonts nor a display.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3) return fail(QStringLiteral("usage: icon_png <icon.svg> <output folder> <side>..."));
    QSvgRenderer svg(args[0]);
    if (!svg.isValid()) return fail(QStringLiteral("cannot read ") + args[0]);
    const QDir out(args[1]);
    if (!QDir().mkpath(out.path())) return fail(QStringLiteral("cannot make ") + out.path());
    for (const QString& arg : args.mid(2)) {
        bool ok = false;
        const int side = arg.toInt(&ok);
        if (!ok || side <= 0 || side > 1024) return fail(QStringLiteral("not a size: ") + arg);
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            svg.render(&p);
        }
        const QString path = out.filePath(QString::number(side) + QStringLiteral(".png"));
        if (!image.save(path, "PNG")) return fail(QStringLiteral("cannot write ") + path);
    }
    return 0;
}
