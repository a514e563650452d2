// The popup's phrase: every shipped phrase shown whole and legible, the last line at the
// right, and any length of text laid out at the cost of what fits.
#include "reminder/popup/Form1.h"
#include "reminder/popup/PhraseFit.h"
#include "common/AppSetup.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QtTest>

using namespace nudgewell;

namespace {

QStringList shippedPhrases()
{
    QStringList all;
    // The built-in phrases as the program carries them, their verses expanded by the build.
    for (const QString& name : {QStringLiteral(":/nudgewell/builtin.txt"), QStringLiteral(SUITE_SOURCE_DIR "/data/phrases/tb1.txt"),
             QStringLiteral(SUITE_SOURCE_DIR "/data/phrases/tb2.txt"), QStringLiteral(SUITE_SOURCE_DIR "/data/phrases/tb3.txt")}) {
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            const QString phrase = line.trimmed();
            if (!phrase.isEmpty()) all.append(phrase);
        }
    }
    return all;
}

// 300 characters of a fully vowelled verse, the heaviest kind of text a user may add.
QString vowelled300()
{
    const QString verse = QStringLiteral("ٱلَّذِينَ يَذْكُرُونَ ٱللَّهَ قِيَـٰمًا وَقُعُودًا وَعَلَىٰ جُنُوبِهِمْ وَيَتَفَكَّرُونَ فِى خَلْقِ ٱلسَّمَـٰوَٰتِ وَٱلْأَرْضِ ");
    QString text;
    while (text.size() < 300) text += verse;
    return text.left(300);
}

// The box, with the pixel that a line's trailing bearing may reach at the right.
QRectF inBox(const QSize& box) { return QRectF(QPointF(0, 0), QSizeF(box)).adjusted(-0.5, -0.5, 1.5, 0.5); }

// The columns the phrase's letters reach when drawn, in the box's coordinates. A line's
// advance runs past its last letter at the right in the Arabic fonts; the letters do not.
QPair<int, int> inkColumns(const PhraseFit& fit, const QSize& box)
{
    const int margin = 24;
    QImage image(box + QSize(2 * margin, 2 * margin), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::black);
    fit.draw(&p, QPointF(margin, margin));
    p.end();
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] != 0xFFFFFFFFu) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    }
    return {left - margin, right - margin};
}

QSize textBox()
{
    Form1 f;
    f.stopAllTimers();
    return f.Label1->contentsRect().size();
}

} // namespace

class TestPhraseFit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The classic names stand for the fonts the popup draws with.
    void initTestCase() { suite::installFontSubstitutes(); }

    void everyPhraseFits_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("bold");
        const int largest = QFontDatabase::standardSizes().last();
        QTest::newRow("popup's own 12") << "MS Sans Serif" << 12 << false;
        QTest::newRow("favourite 14 bold") << "MS Sans Serif" << 14 << true;
        QTest::newRow("Times New Roman 14") << "Times New Roman" << 14 << false;
        QTest::newRow("largest offered") << "MS Sans Serif" << largest << false;
        QTest::newRow("largest offered bold") << "Tahoma" << largest << true;
    }
    void everyPhraseFits()
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        QFETCH(bool, bold);
        const QSize box = textBox();
        const QStringList phrases = shippedPhrases() << vowelled300();
        QVERIFY(phrases.size() > 180);
        QFont font(family);
        font.setPointSize(points);
        font.setBold(bold);
        for (const QString& phrase : phrases) {
            const PhraseFit fit(phrase, font, box);
            const QByteArray what = phrase.left(30).toUtf8();
            QVERIFY2(fit.whole(), what);
            const QRectF lines = fit.textRect();
            QVERIFY2(lines.top() >= -0.5 && lines.bottom() <= box.height() + 0.5, what);
            const auto [left, right] = inkColumns(fit, box);
            // The box, with the pixel that a line's trailing bearing may reach at the right.
            QVERIFY2(left >= 0 && right <= box.width(),
                     what + QByteArray(" ink ") + QByteArray::number(left) + ".." + QByteArray::number(right));
            QVERIFY2(fit.font().pointSizeF() >= PhraseFit::MinPointSize, what);
            QVERIFY2(fit.font().pointSizeF() <= points, what);
            QCOMPARE(fit.font().bold(), bold);
        }
    }

    // A phrase that fits keeps the size the user chose; only what does not fit shrinks.
    void shrinksOnlyWhenNeeded()
    {
        const QSize box = textBox();
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPointSize(12);
        const PhraseFit shortOne(QStringLiteral("سبحان الله"), font, box);
        QCOMPARE(shortOne.font().pointSize(), 12);
        QCOMPARE(shortOne.lineCount(), 1);
        const PhraseFit longOne(vowelled300(), font, box);
        QVERIFY(longOne.font().pointSize() < 12);
        // The next size up does not fit: it steps down too.
        QFont larger = font;
        larger.setPointSize(longOne.font().pointSize() + 1);
        QVERIFY(PhraseFit(vowelled300(), larger, box).font().pointSize() < larger.pointSize());
        // Lines closer than the font's own spacing, which leaves five lines in the box.
        QVERIFY(longOne.lineSpacing() < QFontMetricsF(longOne.font()).lineSpacing() * 2);
    }

    // Right-aligned in reading order: a short last line ends at the right edge of the box.
    void lastLineAtTheRight()
    {
        const QSize box = textBox();
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPointSize(12);
        const PhraseFit fit(QStringLiteral("اللهم إني أسألك علما نافعا ورزقا طيبا وعملا متقبلا يا أرحم الراحمين طلق"), font, box);
        QVERIFY(fit.lineCount() >= 2);
        const QRectF last = fit.lineRect(fit.lineCount() - 1);
        // Mirrored to the left, it would start at the left edge and stop short of the right.
        QVERIFY2(last.left() > 20, qPrintable(QString::number(last.left())));
        QVERIFY2(qAbs(last.right() - box.width()) <= 1.0, qPrintable(QString::number(last.right())));
    }

    // What the window draws: the ink of the short last line lies at the right of the label.
    void lastLineInkAtTheRight()
    {
        Form1 f;
        f.stopAllTimers();
        f.applyBackground(QStringLiteral("3"));
        f.resize(f.width(), f.Label1->geometry().bottom() + 10);
        f.Label1->setText(QString());
        const QImage bare = f.grab().toImage();
        f.Label1->setText(QStringLiteral("اللهم إني أسألك علما نافعا ورزقا طيبا وعملا متقبلا يا أرحم الراحمين طلق"));
        const QImage inked = f.grab().toImage();
        QCOMPARE(inked.size(), bare.size());
        const qreal dpr = inked.devicePixelRatio();
        int lowest = -1;
        for (int y = inked.height() - 1; y >= 0 && lowest < 0; --y)
            for (int x = 0; x < inked.width(); ++x)
                if (inked.pixel(x, y) != bare.pixel(x, y)) {
                    lowest = y;
                    break;
                }
        QVERIFY(lowest > 0);
        // The body of the last line: a band just above its lowest ink.
        int minX = inked.width(), maxX = -1;
        for (int y = lowest - int(6 * dpr); y <= lowest; ++y)
            for (int x = 0; x < inked.width(); ++x)
                if (inked.pixel(x, y) != bare.pixel(x, y)) {
                    minX = qMin(minX, x);
                    maxX = qMax(maxX, x);
                }
        const QRect label = f.Label1->geometry();
        QVERIFY2(minX / dpr > label.left() + 20, qPrintable(QString::number(minX / dpr)));
        QVERIFY2(maxX / dpr > label.right() - 8, qPrintable(QString::number(maxX / dpr)));
    }

    // A long phrase fills the box: its ink, down to the last line, stays inside the frame drawn
    // around it with the first background.
    void longPhraseInsideTheFrame_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("bold");
        QTest::newRow("popup's own 12") << "MS Sans Serif" << 12 << false;
        QTest::newRow("favourite 14 bold") << "MS Sans Serif" << 14 << true;
        QTest::newRow("largest offered") << "Tahoma" << QFontDatabase::standardSizes().last() << false;
    }
    void longPhraseInsideTheFrame()
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        QFETCH(bool, bold);
        Form1 f;
        f.stopAllTimers();
        f.applyBackground(QStringLiteral("1"));
        QVERIFY(f.Shape1->isVisibleTo(&f));
        QFont font(family);
        font.setPointSize(points);
        font.setBold(bold);
        f.Label1->setFont(font);
        f.Label1->setText(QString());
        const QImage bare = f.grab().toImage();
        const QString phrase = QStringLiteral("اغتنم خمسا قبل خمس: شبابك قبل هرمك، وصحتك قبل سقمك، وغناك قبل فقرك، "
                                              "وفراغك قبل شغلك، وحياتك قبل موتك");
        f.Label1->setText(phrase);
        const QImage inked = f.grab().toImage();
        QCOMPARE(inked.size(), bare.size());
        const qreal dpr = inked.devicePixelRatio();
        QRect ink;
        for (int y = 0; y < inked.height(); ++y)
            for (int x = 0; x < inked.width(); ++x)
                if (inked.pixel(x, y) != bare.pixel(x, y)) ink |= QRect(x, y, 1, 1);
        QVERIFY(!ink.isEmpty());
        // Inside the frame's one-pixel lines, in device pixels.
        const QRect frame = f.Shape1->geometry();
        const QRectF inside(frame.left() + 1, frame.top() + 1, frame.width() - 2, frame.height() - 2);
        const QRectF drawn(ink.left() / dpr, ink.top() / dpr, (ink.width()) / dpr, (ink.height()) / dpr);
        QVERIFY2(inside.contains(drawn),
                 qPrintable(QStringLiteral("ink %1,%2 %3x%4 frame %5,%6 %7x%8")
                                .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())
                                .arg(inside.x()).arg(inside.y()).arg(inside.width()).arg(inside.height())));
        // The whole phrase is there, down to its last words.
        const PhraseFit fit(phrase, f.Label1->font(), f.Label1->contentsRect().size());
        QVERIFY(fit.whole());
    }

    // Megabytes in one row cost the popup no more than the text that fits.
    void enormousPhrase()
    {
        const QSize box = textBox();
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPointSize(12);
        const QString huge = QStringLiteral("سبحان الله وبحمده ").repeated(300000);
        QVERIFY(huge.size() > 5000000);
        QCOMPARE(PhraseFit::capped(huge).size(), int(PhraseFit::MaxChars));
        const PhraseFit fit(huge, font, box);
        QVERIFY(!fit.whole());
        QCOMPARE(fit.font().pointSize(), int(PhraseFit::MinPointSize));
        QVERIFY(fit.lineCount() > 3);
        QVERIFY(inBox(box).contains(fit.textRect()));

        // A surrogate pair at the cut stays whole.
        const QString pairs = QString(PhraseFit::MaxChars - 1, QLatin1Char('a')) + QStringLiteral("😀😀");
        QCOMPARE(PhraseFit::capped(pairs), QString(PhraseFit::MaxChars - 1, QLatin1Char('a')));
        QCOMPARE(PhraseFit::capped(QStringLiteral("قصير")), QStringLiteral("قصير"));
    }
};

QTEST_MAIN(TestPhraseFit)
#include "test_phrase_fit.moc"
