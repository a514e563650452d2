// The popup's pictures on dense screens: run at 100 %, 150 % and 200 % (QT_SCALE_FACTOR), each
// picture is drawn for the screen's pixels, not drawn at 100 % and enlarged.
#include "reminder/button/Command.h"
#include "reminder/info/InfoWidgets.h"
#include "reminder/popup/Backgrounds.h"
#include "reminder/popup/Form1.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QtTest>

using namespace nudgewell;

namespace {

// True when every aligned factor×factor block of the area holds one colour: a picture drawn
// at 100 % and enlarged.
bool enlarged(const QImage& img, const QRect& area, int factor)
{
    for (int y = area.top(); y + factor <= area.bottom() + 1; y += factor)
        for (int x = area.left(); x + factor <= area.right() + 1; x += factor)
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx)
                    if (img.pixel(x + dx, y + dy) != img.pixel(x, y)) return false;
    return true;
}

QRect devicePixels(const QRect& r, qreal dpr)
{
    return QRect(qRound(r.x() * dpr), qRound(r.y() * dpr), int(r.width() * dpr), int(r.height() * dpr));
}

} // namespace

class TestSharpPictures : public QObject {
    Q_OBJECT
    qreal dpr = 1;
private Q_SLOTS:
    void initTestCase()
    {
        dpr = qApp->devicePixelRatio();
        qInfo() << "device pixel ratio" << dpr;
    }

    // The settings dialog's preview takes the pictures at their own size.
    void backgroundsForTheScreen()
    {
        for (int n = 1; n <= Backgrounds::Count; ++n) {
            const QPixmap pm = Backgrounds::picture(n);
            QCOMPARE(pm.devicePixelRatio(), dpr);
            QCOMPARE(pm.size(), (QSizeF(Backgrounds::pictureSize()) * dpr).toSize());
        }
    }

    // The information windows' pictures too.
    void infoPicturesForTheScreen()
    {
        for (const QString& name : {QString::fromLatin1(info::kLogo), QStringLiteral("contact.svg")}) {
            const QPixmap pm = info::resourcePicture(name, QSize(40, 32));
            QVERIFY(!pm.isNull());
            QCOMPARE(pm.devicePixelRatio(), dpr);
            QCOMPARE(pm.size(), (QSizeF(40, 32) * dpr).toSize());
            QVERIFY(pm.toImage().pixelColor(pm.width() / 2, pm.height() / 2).alpha() > 0);
        }
    }

    void popupButtonsForTheScreen()
    {
        Form1 f;
        f.stopAllTimers();
        f.applyBackground(QStringLiteral("1"));
        f.Command1_Click(); // the paused look: a flat face
        for (Command* b : {f.close1, f.Command1}) {
            QCOMPARE(b->faceImage().devicePixelRatio(), dpr);
            QCOMPARE(b->faceImage().size(), (QSizeF(b->size()) * dpr).toSize());
        }
        const QImage shot = f.grab().toImage();
        QCOMPARE(shot.devicePixelRatio(), dpr);
        // The caption "X" has smooth edges at the screen's own pixels.
        if (dpr == 2) QVERIFY(!enlarged(shot, devicePixels(f.close1->geometry(), dpr), 2));
    }
};

QTEST_MAIN(TestSharpPictures)
#include "test_sharp_pictures.moc"
