#include "reminder/button/Command.h"
#include "reminder/core/Form2.h"
#include "reminder/settings/Form3.h"
#include "reminder/settings/StartUP.h"
#include "tests/common/TextInk.h"
#include "tests/reminder/core/CoreFixture.h"

#include "common/AppSetup.h"
#include "common/MsgBox.h"
#include "common/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>
#include <cmath>

using namespace nudgewell;

namespace {

struct LookFixture : CoreFixture {
    suite::MsgBoxRecorder boxes;
    std::unique_ptr<Form2> main;
    LookFixture()
    {
        StartUP::setAutostartDirOverride(path(QStringLiteral("autostart")));
        makeDatabase({});
        setOption("#TRUE#,#FALSE#,#FALSE#\r\n");
        setBackground("\"1\",\"MS Sans Serif\",\"0\",\"0\",\"0\",#TRUE#,#FALSE#\r\n");
        writeFile(QStringLiteral("nudgewell/sc.txt"), "0,100,100,12,#TRUE#,#FALSE#\r\n");
        main = std::make_unique<Form2>();
    }
    ~LookFixture()
    {
        main.reset();
        StartUP::setAutostartDirOverride(QString());
    }
};

// The bluest pixel of a widget's text ink, as blue minus red (0 for black or grey text).
int blueCast(QWidget* w, const QRect& ink)
{
    const QImage image = textink::picture(w);
    int cast = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            cast = qMax(cast, c.blue() - c.red());
        }
    return cast;
}

// The ink of a button's text drawn at a device pixel ratio, in device pixels.
QRect inkAt(QAbstractButton* b, qreal scale)
{
    auto draw = [&] {
        QImage image((QSizeF(b->size()) * scale).toSize(), QImage::Format_ARGB32);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        b->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return image;
    };
    const QString text = b->text();
    const QImage with = draw();
    b->setText(QString());
    const QImage without = draw();
    b->setText(text);
    return textink::difference(with, without);
}

// WCAG's contrast ratio of two colours.
double contrast(const QColor& a, const QColor& b)
{
    auto lum = [](const QColor& c) {
        auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    const double la = lum(a), lb = lum(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

} // namespace

class TestSettingsLook : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        suite::setProgramTitle(QStringLiteral("Nudgewell"));
        suite::installFontSubstitutes(); // the Arabic fonts and their tall lines, as in the program
    }

    void headingsRightAlignedOnScreen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("font list heading") << "Label2";
        QTest::newRow("appear speed heading") << "Label3";
        QTest::newRow("disappear speed heading") << "Label5";
    }
    void headingsRightAlignedOnScreen()
    {
        QFETCH(QString, name);
        LookFixture fx;
        Form3 d(fx.main.get());
        QLabel* label = name == QLatin1String("Label2") ? d.Label2 : name == QLatin1String("Label3") ? d.Label3 : d.Label5;
        const QRect ink = textink::of(label);
        QVERIFY(!ink.isEmpty());
        const int rightGap = label->contentsRect().right() - ink.right();
        QVERIFY2(rightGap <= 3 && rightGap < ink.left(), qPrintable(QString::number(rightGap)));
    }

    // The frames' captions are coloured; what stands inside them is written in black.
    void contentsOfColouredFramesStayBlack()
    {
        LookFixture fx;
        Form3 d(fx.main.get());
        QList<QWidget*> texts{d.Check1, d.Label1};
        for (int n = 1; n <= 10; ++n) texts << d.Option[n];
        for (QWidget* w : texts) {
            QRect ink;
            if (auto* b = qobject_cast<QAbstractButton*>(w)) ink = textink::of(b);
            else ink = textink::of(qobject_cast<QLabel*>(w));
            QVERIFY2(!ink.isEmpty(), qPrintable(w->objectName()));
            QVERIFY2(blueCast(w, ink) < 40, qPrintable(w->accessibleName()));
        }
        const QColor caption = d.Frame1->palette().color(QPalette::WindowText);
        QVERIFY(caption.blue() > 150 && caption.red() < 50);
    }

    // The font list's heading lies below the top line of its frame, not across it.
    void fontHeadingClearOfTheFrameLine()
    {
        LookFixture fx;
        Form3 d(fx.main.get());
        const QRect ink = textink::of(d.Label2).translated(d.Label2->pos());
        d.Label2->hide();
        const QImage frame = textink::picture(d.Frame2);
        const int x = d.Frame2->width() / 4; // away from the caption and the controls
        const QColor background = frame.pixelColor(x, d.Frame2->height() / 3);
        int line = -1;
        for (int y = 0; y < ink.top() + ink.height() && line < 0; ++y)
            if (frame.pixelColor(x, y) != background) line = y;
        QVERIFY(line >= 0);
        QVERIFY2(ink.top() > line + 1, qPrintable(QStringLiteral("line %1, heading ink from %2").arg(line).arg(ink.top())));
    }

    // The sample shows both of its lines, bold as at the start and after the default font.
    void sampleShowsWhole()
    {
        LookFixture fx;
        Form3 d(fx.main.get());
        QVERIFY(d.Label1->font().bold());
        QVERIFY(d.Label1->heightForWidth(d.Label1->width()) <= d.Label1->height());
        d.Command5_Click();
        QVERIFY(!d.Label1->font().bold());
        QVERIFY2(d.Label1->heightForWidth(d.Label1->width()) <= d.Label1->height(),
                 qPrintable(QStringLiteral("%1 > %2").arg(d.Label1->heightForWidth(d.Label1->width())).arg(d.Label1->height())));
    }

    // Each background option shows its whole number beside its mark, and keeps the right edge
    // (the mark's side) it was laid out with.
    void backgroundNumbersWhole_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
    }
    void backgroundNumbersWhole()
    {
        QFETCH(qreal, scale);
        LookFixture fx;
        Form3 d(fx.main.get());
        // Option number, and the left and right edges of its box in twips.
        const struct { int number, left, right; } designed[] = {
            {8, 3120, 3495}, {2, 3000, 3495}, {3, 2280, 2895}, {4, 2520, 2895}, {5, 1920, 2295},
            {6, 1920, 2295}, {7, 1320, 1695}, {1, 1305, 1680}, {9, 660, 1095}, {10, 585, 1080}};
        for (const auto& o : designed) {
            QRadioButton* r = d.Option[o.number];
            QCOMPARE(r->geometry().right() + 1, suite::tw(o.right));
            // What a box grew by reaches into no other box.
            const QRect grown(r->x(), r->y(), suite::tw(o.left) - r->x(), r->height());
            for (int n = 1; n <= 10; ++n)
                QVERIFY2(grown.isEmpty() || n == o.number || !grown.intersects(d.Option[n]->geometry()),
                         qPrintable(QStringLiteral("%1 into %2").arg(r->text(), d.Option[n]->text())));
            const QRect ink = inkAt(r, scale);
            QVERIFY(!ink.isEmpty());
            // Cut by the box, the digit's ink would start at its very edge.
            QVERIFY2(ink.left() >= qCeil(scale), qPrintable(QStringLiteral("%1: ink from x=%2").arg(r->text()).arg(ink.left())));
        }
    }

    // The white caption of "more fonts" reads on its face, whichever halo the blink gives it.
    void moreFontsCaptionReadable()
    {
        LookFixture fx;
        Form3 d(fx.main.get());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const QColor caption = cmdface::ToQColor(d.Command4->ForeColor());
        const QImage& face = d.Command4->faceImage();
        // The face beside the caption, row by row from top to bottom, at the left inner edge.
        const int x = qRound(5 * face.devicePixelRatio());
        double least = 21;
        for (int y = qRound(4 * face.devicePixelRatio()); y < face.height() - 4 * face.devicePixelRatio(); ++y)
            least = qMin(least, contrast(caption, face.pixelColor(x, y)));
        QVERIFY2(least >= 4.5, qPrintable(QString::number(least)));
        for (int i = 0; i < 2; ++i) {
            d.Timer7_Timer();
            QVERIFY(contrast(cmdface::ToQColor(d.Command4->LightColor()), caption) >= 3);
        }
    }

    void fixedSizeAndExactTitle()
    {
        LookFixture fx;
        Form3 d(fx.main.get());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.minimumSize(), d.maximumSize());
        QVERIFY(!(d.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(d.windowHandle()->title(), QStringLiteral(" الاعدادات"));
    }
};

QTEST_MAIN(TestSettingsLook)
#include "test_settings_look.moc"
