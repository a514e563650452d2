// The picture store: ten distinct pictures, each readable with its text colour. And the
// program's SVG pictures as the image-format plugin draws them: at the size asked for, with
// the pixels the SVG renderer itself gives.
#include "common/AppSetup.h"
#include "common/SvgPicture.h"
#include "reminder/core/ProgramIcon.h"
#include "reminder/popup/Backgrounds.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>
#include <cmath>

using namespace nudgewell;

namespace {

double channel(int v)
{
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QColor c) { return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue()); }

// The SVG renderer's own drawing over background, placed at `at` on its device.
QImage rendered(const QString& path, const QSize& pixels, const QColor& background, const QPoint& at = QPoint())
{
    QSvgRenderer svg(path);
    QImage image(pixels + QSize(at.x(), at.y()), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter p(&image);
    svg.render(&p, QRectF(at, QSizeF(pixels)));
    p.end();
    return image.copy(QRect(at, pixels));
}

QImage premultiplied(const QPixmap& pm) { return pm.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

double contrast(QColor a, QColor b)
{
    double la = luminance(a), lb = luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

} // namespace

class TestBackgrounds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pictures_data();
    void pictures();
    void distinct();
    void outsideRange();
    void sizeAsked_data();
    void sizeAsked();
    void sameAsTheRenderer_data();
    void sameAsTheRenderer();
    void programIconFromTheSvg();
};

void TestBackgrounds::pictures_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<quint32>("text");
    QTest::newRow("1 white") << 1 << 0x00FFFFFFu;
    QTest::newRow("2 dark blue") << 2 << 0x00800000u;
    QTest::newRow("3 black") << 3 << 0x00000000u;
    QTest::newRow("4 black") << 4 << 0x00000000u;
    QTest::newRow("5 dark grey") << 5 << 0x00404040u;
    QTest::newRow("6 white") << 6 << 0x00FFFFFFu;
    QTest::newRow("7 white") << 7 << 0x00FFFFFFu;
    QTest::newRow("8 black") << 8 << 0x00000000u;
    QTest::newRow("9 black") << 9 << 0x00000000u;
    QTest::newRow("10 black") << 10 << 0x00000000u;
}

void TestBackgrounds::pictures()
{
    QFETCH(int, number);
    QFETCH(quint32, text);
    quint32 bgr = 0xDEADBEEF;
    QVERIFY(Backgrounds::textColor(number, &bgr));
    QCOMPARE(bgr, text);

    const QPixmap pm = Backgrounds::picture(number);
    QVERIFY(!pm.isNull());
    QCOMPARE(pm.size(), QSize(231, 186));

    // Under the label (its box lies 16 px inside the edges) the text must stay readable:
    // a contrast of at least 4.5 to 1 against the text colour on 99 % of the pixels, and
    // nowhere below 3 to 1 (faint ornaments such as a star may come close to the text).
    const QImage img = pm.toImage();
    const QColor ink = suite::bgrColor(text);
    double worst = 1e9;
    int weak = 0, all = 0;
    for (int y = 16; y < 170; ++y)
        for (int x = 16; x < 215; ++x) {
            const double c = contrast(img.pixelColor(x, y), ink);
            worst = std::min(worst, c);
            weak += c < 4.5;
            ++all;
        }
    QVERIFY2(worst >= 3.0, qPrintable(QStringLiteral("worst contrast %1").arg(worst)));
    QVERIFY2(weak * 100 <= all, qPrintable(QStringLiteral("%1 of %2 pixels below 4.5").arg(weak).arg(all)));
}

void TestBackgrounds::distinct()
{
    // Any two pictures differ clearly on average, not by a few pixels.
    QList<QImage> imgs;
    for (int n = 1; n <= Backgrounds::Count; ++n) imgs << Backgrounds::picture(n).toImage().convertToFormat(QImage::Format_RGB32);
    for (int a = 0; a < imgs.size(); ++a)
        for (int b = a + 1; b < imgs.size(); ++b) {
            double sum = 0;
            for (int y = 0; y < 186; y += 3)
                for (int x = 0; x < 231; x += 3) {
                    const QRgb p = imgs[a].pixel(x, y), q = imgs[b].pixel(x, y);
                    sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
                }
            const double mean = sum / ((186 / 3 + 1) * (231 / 3 + 1));
            QVERIFY2(mean > 12, qPrintable(QStringLiteral("pictures %1 and %2 differ by %3").arg(a + 1).arg(b + 1).arg(mean)));
        }
}

void TestBackgrounds::outsideRange()
{
    for (int n : {0, -1, 11, 100}) {
        QVERIFY(Backgrounds::picture(n).isNull());
        QVERIFY(!Backgrounds::textColor(n, nullptr));
    }
    QVERIFY(Backgrounds::picture(3, QSize()).isNull());
    // Stretched pictures are drawn at the size asked for.
    const QPixmap big = Backgrounds::picture(3, QSize(236, 185), 2.0);
    QCOMPARE(big.deviceIndependentSize().toSize(), QSize(236, 185));
    QCOMPARE(big.size(), QSize(472, 370));
}

void TestBackgrounds::sizeAsked_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    const struct {
        const char* name;
        const char* path;
        QSize size;
    } pictures[] = {
        {"background", ":/nudgewell/backgrounds/background4.svg", QSize(231, 186)},
        {"background stretched", ":/nudgewell/backgrounds/background4.svg", QSize(236, 185)},
        {"banner", ":/nudgewell/banner.svg", QSize(287, 61)},
        {"logo", ":/nudgewell/nudgewell.svg", QSize(32, 32)},
        {"info picture", ":/nudgewell/info/contact.svg", QSize(32, 32)},
    };
    for (const auto& p : pictures) QTest::newRow(p.name) << QString::fromLatin1(p.path) << p.size;
}

void TestBackgrounds::sizeAsked()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    Q_INIT_RESOURCE(nudgewell_info);
    for (qreal ratio : {1.0, 2.0}) {
        const QPixmap pm = suite::svgPicture(path, size, ratio);
        QVERIFY(!pm.isNull());
        QCOMPARE(pm.size(), size * ratio);
        QCOMPARE(pm.devicePixelRatio(), ratio);
        QCOMPARE(pm.deviceIndependentSize().toSize(), size);
        // A picture at all, not an empty square of the right size.
        const QImage img = pm.toImage();
        QVERIFY(img.pixel(img.width() / 2, img.height() / 2) != img.pixel(0, 0)
                || img.pixel(img.width() / 4, img.height() / 4) != img.pixel(0, 0));
    }
    for (int n = 1; n <= Backgrounds::Count; ++n)
        for (qreal ratio : {1.0, 2.0}) {
            const QPixmap pm = Backgrounds::picture(n, Backgrounds::pictureSize(), ratio);
            QVERIFY(!pm.isNull());
            QCOMPARE(pm.size(), Backgrounds::pictureSize() * ratio);
        }
    QVERIFY(suite::svgPicture(QStringLiteral(":/nudgewell/none.svg"), QSize(32, 32)).isNull());
    QVERIFY(suite::svgPicture(path, QSize(0, 32)).isNull());
}

void TestBackgrounds::sameAsTheRenderer_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QPoint>("at");
    // As each window draws it: the popup over white, the banner at its place in the main
    // window (gradients round by device pixel), the information pictures over nothing.
    for (int ratio : {1, 2}) {
        const QByteArray r = " @" + QByteArray::number(ratio) + "x";
        QTest::newRow("background 1" + r) << QStringLiteral(":/nudgewell/backgrounds/background1.svg")
                                          << QSize(231, 186) * ratio << QColor(Qt::white) << QPoint();
        QTest::newRow("background 7 stretched" + r) << QStringLiteral(":/nudgewell/backgrounds/background7.svg")
                                                    << QSize(236, 185) * ratio << QColor(Qt::white) << QPoint();
        QTest::newRow("banner in place" + r) << QStringLiteral(":/nudgewell/banner.svg") << QSize(287, 61) * ratio
                                             << QColor(Qt::transparent) << QPoint(15, 272) * ratio;
        QTest::newRow("logo" + r) << QStringLiteral(":/nudgewell/nudgewell.svg") << QSize(40, 40) * ratio
                                  << QColor(Qt::transparent) << QPoint();
    }
}

void TestBackgrounds::sameAsTheRenderer()
{
    QFETCH(QString, path);
    QFETCH(QSize, pixels);
    QFETCH(QColor, background);
    QFETCH(QPoint, at);
    const QPixmap pm = suite::svgPicture(path, pixels, 1.0, background, at);
    QCOMPARE(premultiplied(pm), rendered(path, pixels, background, at));
}

void TestBackgrounds::programIconFromTheSvg()
{
    // The pictures the build drew are the program's SVG at each size.
    const QIcon icon = nudgewell::programIcon();
    QVERIFY(!icon.availableSizes().isEmpty());
    for (const QSize& size : icon.availableSizes())
        QCOMPARE(premultiplied(icon.pixmap(size)), rendered(QStringLiteral(":/nudgewell/nudgewell.svg"), size, Qt::transparent));
}

QTEST_MAIN(TestBackgrounds)
#include "test_backgrounds.moc"
