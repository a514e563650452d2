#include "reminder/core/Form2.h"
#include "reminder/settings/Form3.h"
#include "reminder/settings/StartUP.h"
#include "tests/common/TextInk.h"
#include "tests/reminder/core/CoreFixture.h"

#include "common/AppSetup.h"
#include "common/MsgBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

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
