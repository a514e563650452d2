// The picture store: ten distinct pictures, each readable with its text colour.
#include "common/AppSetup.h"
#include "reminder/popup/Backgrounds.h"

#include <QApplication>
#include <QImage>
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

QTEST_MAIN(TestBackgrounds)
#include "test_backgrounds.moc"
