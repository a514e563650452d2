// icon_png <icon.svg> <output folder> <side>...
//   Writes <output folder>/<side>.png for each side: the icon drawn over a transparent square.
// icon_png --ico <icon.svg> <output.ico> [<side>...]
//   Writes one Windows icon holding the icon at each side (16, 24, 32, 48, 64 and 256 unless
//   given), each entry a PNG, which Windows reads since Vista and keeps the file small.
// Anything wrong fails the build.
#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QStringList>
#include <QSvgRenderer>
#include <cstdio>
#include <vector>

namespace {

int fail(const QString& why)
{
    std::fprintf(stderr, "icon_png: %s\n", qPrintable(why));
    return 1;
}

QImage draw(QSvgRenderer& svg, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    svg.render(&p);
    return image;
}

bool parseSides(const QStringList& args, int largest, std::vector<int>* sides, QString* bad)
{
    for (const QString& arg : args) {
        bool ok = false;
        const int side = arg.toInt(&ok);
        if (!ok || side <= 0 || side > largest) {
            *bad = arg;
            return false;
        }
        sides->push_back(side);
    }
    return true;
}

// ICONDIR, one ICONDIRENTRY per picture, then the pictures; all little-endian.
QByteArray icoFile(const std::vector<QByteArray>& pngs, const std::vector<int>& sides)
{
    QByteArray ico;
    QDataStream out(&ico, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const auto count = static_cast<quint16>(pngs.size());
    out << quint16(0) << quint16(1) << count;
    quint32 offset = 6 + 16 * count;
    for (size_t i = 0; i < pngs.size(); ++i) {
        // A side of 256 does not fit the byte and is written as 0.
        const auto side = static_cast<quint8>(sides[i] >= 256 ? 0 : sides[i]);
        out << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32)
            << static_cast<quint32>(pngs[i].size()) << offset;
        offset += static_cast<quint32>(pngs[i].size());
    }
    for (const QByteArray& png : pngs) out.writeRawData(png.constData(), static_cast<int>(png.size()));
    return ico;
}

int writeIco(const QStringList& args)
{
    if (args.size() < 2) return fail(QStringLiteral("usage: icon_png --ico <icon.svg> <output.ico> [<side>...]"));
    QSvgRenderer svg(args[0]);
    if (!svg.isValid()) return fail(QStringLiteral("cannot read ") + args[0]);
    std::vector<int> sides;
    QString bad;
    if (args.size() == 2) sides = {16, 24, 32, 48, 64, 256};
    else if (!parseSides(args.mid(2), 256, &sides, &bad)) return fail(QStringLiteral("not an icon size: ") + bad);

    std::vector<QByteArray> pngs;
    for (int side : sides) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!draw(svg, side).save(&buffer, "PNG")) return fail(QStringLiteral("cannot encode PNG"));
        pngs.push_back(png);
    }
    const QString path = args[1];
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return fail(QStringLiteral("cannot make folder for ") + path);
    // Written whole or not at all, so a failed run leaves no half icon for the next build.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return fail(QStringLiteral("cannot write ") + path);
    file.write(icoFile(pngs, sides));
    if (!file.commit()) return fail(QStringLiteral("cannot write ") + path);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The icon has no text: drawing it needs neither fonts nor a display.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && args[0] == QLatin1String("--ico")) return writeIco(args.mid(1));
    if (args.size() < 3) return fail(QStringLiteral("usage: icon_png <icon.svg> <output folder> <side>..."));
    QSvgRenderer svg(args[0]);
    if (!svg.isValid()) return fail(QStringLiteral("cannot read ") + args[0]);
    const QDir out(args[1]);
    if (!QDir().mkpath(out.path())) return fail(QStringLiteral("cannot make ") + out.path());
    std::vector<int> sides;
    QString bad;
    if (!parseSides(args.mid(2), 1024, &sides, &bad)) return fail(QStringLiteral("not a size: ") + bad);
    for (int side : sides) {
        const QString path = out.filePath(QString::number(side) + QStringLiteral(".png"));
        if (!draw(svg, side).save(path, "PNG")) return fail(QStringLiteral("cannot write ") + path);
    }
    return 0;
}
