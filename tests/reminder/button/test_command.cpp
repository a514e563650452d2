// The owner-drawn push button: colour maths, pixels of the face, input, hover and saved settings.
#include "reminder/button/Command.h"
#include "reminder/core/Clock.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

using namespace nudgewell;
using namespace cmdface;

namespace {

// Reorders a Qt pixel (0xAARRGGBB) into the &H00BBGGRR& layout the control's colour properties
// use, dropping alpha, so sampled pixels compare directly with values like 0x00C0C0C0; pure red
// 0xFFFF0000 becomes 0x000000FF.
quint32 bgr(QRgb c) { return quint32(qRed(c)) | (quint32(qGreen(c)) << 8) | (quint32(qBlue(c)) << 16); }
// Samples the control's own face image rather than a screen grab.
quint32 at(const Command& b, int x, int y) { return bgr(b.faceImage().pixel(x, y)); }

using PixelSet = QSet<QPair<int, int>>;

// Collects every coordinate whose colour matches exactly; the caption tests pair it with crispFont
// so that glyph edges carry no blended colours that would escape the match.
PixelSet pixelsOf(const Command& b, quint32 colour)
{
    PixelSet out;
    const QImage& img = b.faceImage();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (bgr(img.pixel(x, y)) == colour)
                out.insert({x, y});
    return out;
}

// Translates a pixel set; the tests use it to predict where a one-pixel offset copy (the etched
// text, the pressed caption) should land.
PixelSet shifted(const PixelSet& s, int dx, int dy)
{
    PixelSet out;
    for (const auto& p : s)
        out.insert({p.first + dx, p.second + dy});
    return out;
}

// Grows a set by one pixel in all eight directions by uniting the nine shifts of a 3 by 3
// neighbourhood; dilated(glyphs) - glyphs is then the one-pixel ring around the glyphs, which is
// where a halo is expected.
PixelSet dilated(const PixelSet& s)
{
    PixelSet out;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            out.unite(shifted(s, i, j));
    return out;
}

// A font whose glyphs are drawn without smoothing, so caption pixels take exact colours.
QFont crispFont()
{
    QFont f(QStringLiteral("Noto Sans Arabic"));
    f.setPixelSize(14);
    f.setBold(true);
    // Without antialiasing each glyph pixel is either fully in the caption colour or untouched,
    // which is what the exact compare in pixelsOf needs.
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

void hoverIn(Command& b)
{
    // Sends the enter event straight to the button instead of moving the real pointer, so hover
    // can be tested without a cursor over the window; the local and window positions are both (5,
    // 5).
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), b.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&b, &e);
}

void hoverOut(Command& b)
{
    // The matching Leave event, which the button's hover code receives as it would a real pointer
    // exit.
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(&b, &e);
}

// A shown button of the given size in grey, without caption unless one is given.
struct Fixture {
    // host is declared before b so it is built first: b's initialiser creates the Command with
    // host as its parent, and host's destructor then deletes it, so no separate delete is needed.
    QWidget host;
    Command& b;
    explicit Fixture(QSize size = QSize(75, 25), const QString& caption = QString()) : b(*new Command(&host))
    {
        // Grey 0x00C0C0C0 is the back colour from which every expected face colour in the tests
        // below is derived.
        b.setBackColor(0x00C0C0C0);
        b.setCaption(caption);
        // The button sits 4 pixels in from the host's edges, and the host is made 8 pixels larger
        // in each direction so the whole button is visible.
        b.setGeometry(QRect(QPoint(4, 4), size));
        host.resize(size + QSize(8, 8));
        host.show();
    }
};

} // namespace

// Each private slot is a test case; a slot whose name ends in _data supplies the rows that QTest
// feeds, one run per row, to the slot of the same name without the suffix.
class TestCommand : public QObject {
    Q_OBJECT
private slots:
    void shadeAndResolve();
    void faceColours_data();
    void faceColours();
    void gradientRows();
    void flatFaceInEveryState();
    void outlineAndShape();
    void focusRingInFocusColor();
    void focusMarkStandsOut_data();
    void focusMarkStandsOut();
    void focusColorFollowsBackColor_data();
    void focusColorFollowsBackColor();
    void setterReportsAndRedraws();
    void etchedDisabledCaption();
    void haloColoursSwapWithState();
    void pressedShiftsCaptionAndPicture();
    void pictureLayout_data();
    void pictureLayout();
    void mouseEventsInTwips();
    void doubleClickGivesOneClick_data();
    void doubleClickGivesOneClick();
    void rightPressDoesNotClick();
    void pictureClickTakesAnyButton();
    void keys();
    void hoverTransitions();
    void dragOffReturnsToNormalAfterOneTick();
    void designModeKeepsNormal();
    void savedSettingsDefaults();
    void savedSettingsRoundTrip();
    void savedSettingsNamesIgnoreCase();
    void hostSettings();
    void accessibility();
};

void TestCommand::shadeAndResolve()
{
    // 0xC0 is 192, and 192 - 30 = 162 = 0xA2, so a positive amount darkens by subtracting it from
    // each byte.
    QCOMPARE(ShadeColor(0x00C0C0C0, 30), 0x00A2A2A2u);
    QCOMPARE(ShadeColor(0x00FFFFFF, -20), 0x00FFFFFFu); // each byte stops at 255
    QCOMPARE(ShadeColor(0x00102028, 40), 0x00000000u);  // and at 0
    QCOMPARE(ShadeColor(0x00FF0010, -5), 0x00FF0515u);  // bytes are shaded independently
    QCOMPARE(ResolveColor(0x00123456), 0x00123456u);
    const QPalette pal = QGuiApplication::palette();
    auto rgb = [](const QColor& c) { return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16; };
    // High-bit values index system colours: 0x0F, 0x12, 0x08 and 0x10 follow the application
    // palette's roles, so they change with the running style.
    QCOMPARE(ResolveColor(0x8000000F), rgb(pal.color(QPalette::Button)));
    QCOMPARE(ResolveColor(0x80000012), rgb(pal.color(QPalette::ButtonText)));
    QCOMPARE(ResolveColor(0x80000008), rgb(pal.color(QPalette::WindowText)));
    QCOMPARE(ResolveColor(0x80000010), rgb(pal.color(QPalette::Dark)));
    QCOMPARE(ResolveColor(0x80000006), 0x00000000u); // no palette role: the classic window frame
    QCOMPARE(ResolveColor(0x80000003), 0x00808080u); // classic inactive caption
    QCOMPARE(ResolveColor(0x01000000), SystemColor(0)); // above &H00FFFFFF& counts as a system colour
}

void TestCommand::faceColours_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QList<quint32>>("colours"); // base, top-left outer/inner, bottom-right outer/inner
    // Against the 0xC0 back colour, the normal base is 0xD4 (20 lighter), the hover base 0xE3 (35
    // lighter) and the pressed base 0x98 (40 darker); in the pressed row the top-left bevel is
    // darker than the bottom-right, inverting the raised look.
    QTest::newRow("normal") << int(Normal) << QList<quint32>{0xD4D4D4, 0xDEDEDE, 0xD9D9D9, 0x989898, 0x9D9D9D};
    QTest::newRow("hover") << int(Hover) << QList<quint32>{0xE3E3E3, 0xEDEDED, 0xE8E8E8, 0xA7A7A7, 0xACACAC};
    QTest::newRow("pressed") << int(Pressed) << QList<quint32>{0x989898, 0x7F7F7F, 0x8C8C8C, 0xA2A2A2, 0x9D9D9D};
}

void TestCommand::faceColours()
{
    QFETCH(int, state);
    QFETCH(QList<quint32>, colours);
    // 24 is the face height passed for the gradient; it matches the BottomEdge of the 25-pixel
    // button checked below.
    const FacePalette p = FaceColors(0x00C0C0C0, state, 24);
    QCOMPARE((QList<quint32>{p.BaseColor, p.TopLeftOuter, p.TopLeftInner, p.BottomRightOuter, p.BottomRightInner}),
             colours);

    // The same colours on a real face: the eight bevel lines and the first gradient row.
    Fixture f(QSize(75, 25));
    Command& b = f.b;
    // hoverIn and mousePress drive the real state changes, so the face drawn is the one the
    // control picks, not one forced by the test.
    if (state == Hover)
        hoverIn(b);
    if (state == Pressed)
        QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(30, 12));
    QCOMPARE(b.FaceState(), state);
    const int W = b.RightEdge(), H = b.BottomEdge();
    // RightEdge and BottomEdge are the last pixel column and row, one less than the 75 by 25 size.
    QCOMPARE(W, 74);
    QCOMPARE(H, 24);
    // The top and left bevels are the lines at offsets 1 (outer) and 2 (inner); the bottom and
    // right bevels are at H-2 or W-2 (outer) and H-3 or W-3 (inner); each is sampled mid-edge,
    // away from the corners.
    QCOMPARE(at(b, 40, 1), colours[1]);
    QCOMPARE(at(b, 1, 12), colours[1]);
    QCOMPARE(at(b, 40, 2), colours[2]);
    QCOMPARE(at(b, 2, 12), colours[2]);
    QCOMPARE(at(b, 40, H - 2), colours[3]);
    QCOMPARE(at(b, W - 2, 12), colours[3]);
    QCOMPARE(at(b, 40, H - 3), colours[4]);
    QCOMPARE(at(b, W - 3, 12), colours[4]);
    // The end points of the bevel lines are left to the face underneath.
    QCOMPARE(at(b, W - 2, 1), GradientRow(p, 1));
    // The last column lies outside every line and keeps the back colour.
    QCOMPARE(at(b, W, 12), 0x00C0C0C0u);
    // Releases the press so that the Fixture is torn down with no button held.
    if (state == Pressed)
        QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(30, 12));
}

void TestCommand::gradientRows()
{
    const FacePalette n = FaceColors(0x00C0C0C0, Normal, 24);
    // 2.0833325 is close to 50 / 24, so over 24 rows the gradient shades the base by roughly 50 in
    // total.
    QCOMPARE(n.step, 2.0833325f);
    // Row y shades the base by about step * y: row 1 gives 2.08, so 2; row 12 gives 25.0, so 25;
    // row 23 gives 47.92, so 48. The amount is therefore rounded, not truncated.
    QCOMPARE(GradientRow(n, 1), ShadeColor(n.BaseColor, 2));
    QCOMPARE(GradientRow(n, 12), ShadeColor(n.BaseColor, 25));
    QCOMPARE(GradientRow(n, 23), ShadeColor(n.BaseColor, 48));
    const FacePalette p = FaceColors(0x00C0C0C0, Pressed, 24);
    // Pressed uses a negative shade, so its rows lighten downwards; with the same step, row 12
    // gives -25.
    QCOMPARE(GradientRow(p, 12), ShadeColor(p.BaseColor, -25)); // pressed runs lighter downwards

    // Rows on the face of a 25-pixel-high button, away from the bevel.
    Fixture f(QSize(75, 25));
    // Column 40 lies between the ends of the bevel lines, and rows 1, 2, H-2 and H-3 are avoided
    // because the bevel lines overwrite them.
    for (int y : {3, 7, 12, 18})
        QCOMPARE(at(f.b, 40, y), GradientRow(n, y));
    QCOMPARE(at(f.b, 1, 1), GradientRow(n, 1)); // inside the cut corner of the outline

    // A white face stays white: every byte stops at 255.
    f.b.setBackColor(0x00FFFFFF);
    // The setBackColor just above redraws at once, so the pixels sampled below already show the
    // white face.
    const FacePalette w = FaceColors(0x00FFFFFF, Normal, 24);
    QCOMPARE(w.BaseColor, 0x00FFFFFFu);
    QCOMPARE(w.TopLeftOuter, 0x00FFFFFFu);
    QCOMPARE(w.TopLeftInner, 0x00FFFFFFu);
    QCOMPARE(at(f.b, 40, 1), 0x00FFFFFFu);
    QCOMPARE(at(f.b, 40, 2), 0x00FFFFFFu);
}

void TestCommand::flatFaceInEveryState()
{
    Fixture f(QSize(75, 25));
    Command& b = f.b;
    // BackStyle 1 is the flat face: the gradient is replaced by the plain back colour, while the
    // top bevel line and the outline are still drawn.
    b.setBackStyle(1);
    auto check = [&](int state) {
        const FacePalette p = FaceColors(0x00C0C0C0, state, 24);
        for (int y : {5, 12, 18})
            QCOMPARE(at(b, 40, y), 0x00C0C0C0u);
        QCOMPARE(at(b, 40, 1), p.TopLeftOuter);
        // Row 23 is the last pixel row of the 25-pixel button (BottomEdge 24 minus 1), the outline
        // row, which keeps 0x00787878 in every state.
        QCOMPARE(at(b, 40, 23), 0x00787878u);
    };
    check(Normal);
    hoverIn(b);
    QCOMPARE(b.FaceState(), int(Hover));
    check(Hover);
    // The lambda is run again while the press is held; the release afterwards leaves no mouse
    // capture behind.
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(30, 12));
    check(Pressed);
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(30, 12));
}

void TestCommand::outlineAndShape()
{
    Fixture f(QSize(60, 30));
    Command& b = f.b;
    const int W = b.RightEdge(), H = b.BottomEdge();
    // The outline is one pixel wide on all four sides; (1, 0) and (0, 1) are still outline, so
    // only the single corner pixel is cut.
    for (QPoint p : {QPoint(30, 0), QPoint(0, 15), QPoint(W - 1, 15), QPoint(30, H - 1), QPoint(1, 0), QPoint(0, 1)})
        QCOMPARE(at(b, p.x(), p.y()), 0x00787878u);
    QCOMPARE(at(b, 0, 0), 0x00C0C0C0u); // the rounded corner leaves the corner pixel out
    // DisplayAsDefault turns the outline black; turning it off restores the grey 0x00787878.
    b.setDisplayAsDefault(true);
    QVERIFY(b.DisplayAsDefault());
    QCOMPARE(at(b, 30, 0), 0x00000000u);
    QCOMPARE(at(b, W - 1, 15), 0x00000000u);
    b.setDisplayAsDefault(false);
    QCOMPARE(at(b, 30, 0), 0x00787878u);

    // The window's shape cuts its corners, and follows every resize.
    QRegion m = b.mask();
    // The widget mask clips input and painting to the rounded shape; (59, 28) is inside because
    // only the outermost corner pixel is removed.
    QVERIFY(!m.contains(QPoint(0, 0)));
    QVERIFY(!m.contains(QPoint(59, 29)));
    QVERIFY(m.contains(QPoint(1, 0)));
    QVERIFY(m.contains(QPoint(59, 28)));
    // After the resize, the edges, the mask and the face image are all recomputed for 90 by 40;
    // RightEdge is the width minus 1, so 89.
    b.resize(90, 40);
    QCOMPARE(b.RightEdge(), 89);
    QCOMPARE(b.BottomEdge(), 39);
    m = b.mask();
    QVERIFY(!m.contains(QPoint(89, 39)));
    QVERIFY(m.contains(QPoint(89, 38)));
    QCOMPARE(b.faceImage().size(), QSize(90, 40));
    // Column 89 lies outside every outline line, so it keeps the back colour, as column W did on
    // the 75-pixel face.
    QCOMPARE(at(b, 89, 20), 0x00C0C0C0u);
}

void TestCommand::focusRingInFocusColor()
{
    Fixture f(QSize(75, 25));
    Command& b = f.b;
    // The default focus colour equals ShadeColor(0x00C0C0C0, 30), 30 darker than the back colour
    // the Fixture set.
    QCOMPARE(b.FocusColor(), 0x00A2A2A2u);
    // A focus colour that stands out from the face is drawn as it is.
    b.setFocusColor(0x00202020);
    const quint32 ring = b.FocusColor();
    // Remembered to prove that the ring is removed on focus out and that the face underneath is
    // fully restored.
    const quint32 before = at(b, 40, 3);
    // A synthetic FocusIn updates the control's own HasFocus flag without needing the window to be
    // active.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&b, &in);
    QVERIFY(b.HasFocus());
    const int W = b.RightEdge(), H = b.BottomEdge();
    // The ring runs three pixels in from each edge, just inside the two-line bevel.
    for (QPoint p : {QPoint(40, 3), QPoint(3, 12), QPoint(W - 4, 12), QPoint(40, H - 4)})
        QCOMPARE(at(b, p.x(), p.y()), ring);
    QVERIFY(at(b, 3, 3) != ring); // rounded corner
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&b, &out);
    QVERIFY(!b.HasFocus());
    QCOMPARE(at(b, 40, 3), before);

    // SetFocus takes the real keyboard focus.
    QWidget host;
    // This half needs real keyboard focus, so it uses an active top-level window;
    // qWaitForWindowActive fails the test if the platform never activates it.
    Command* c = new Command(&host);
    c->setGeometry(10, 10, 75, 25);
    host.show();
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    c->SetFocus();
    QVERIFY(c->hasFocus());
    QVERIFY(c->HasFocus());
}

// WCAG's contrast ratio of two &H00BBGGRR& colours.
static double contrastRatio(quint32 a, quint32 b)
{
    // Relative luminance of one colour: each byte is linearised from sRGB and weighted 0.2126 for
    // red, 0.7152 for green and 0.0722 for blue, with red read from the low byte of the
    // &H00BBGGRR& value.
    auto lum = [](quint32 c) {
        auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin((c & 0xFF) / 255.0) + 0.7152 * lin(((c >> 8) & 0xFF) / 255.0)
            + 0.0722 * lin(((c >> 16) & 0xFF) / 255.0);
    };
    const double la = lum(a), lb = lum(b);
    // The ratio lies between 1 (equal luminance) and 21 (black against white); 0.05 is added to
    // both sides, as in the WCAG formula.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

void TestCommand::focusMarkStandsOut_data()
{
    QTest::addColumn<quint32>("back");
    QTest::addColumn<quint32>("focus"); // 0: the one the face gives
    QTest::addColumn<int>("backStyle");
    QTest::addColumn<bool>("hover");
    // The faces of the program's windows.
    QTest::newRow("button face") << 0x8000000Fu << 0u << 0 << false;
    // 0x8000000F is the system button face; rows with focus 0 keep whatever focus colour
    // setBackColor derived from it.
    QTest::newRow("button face, under the pointer") << 0x8000000Fu << 0u << 0 << true;
    QTest::newRow("flat button face") << 0x8000000Fu << 0u << 1 << false;
    // The explicit focus colours in these rows are ShadeColor(back, 30): 0xFF - 30 = 0xE1 and 0xC0
    // - 30 = 0xA2.
    QTest::newRow("phrase editor") << 0x00FFC0C0u << 0x00E1A2A2u << 0 << false;
    QTest::newRow("popup close") << 0x00FF8080u << 0x00E16262u << 1 << false;
    QTest::newRow("popup pause, red") << 0x000000FFu << 0x000000E1u << 0 << false;
    QTest::newRow("popup pause, green") << 0x0000FF00u << 0u << 1 << false;
    QTest::newRow("more fonts") << 0x00800000u << 0u << 0 << false;
    QTest::newRow("dark face") << 0x00202020u << 0u << 0 << false;
}

// Keyboard focus shows as a mark of at least 3:1 against the face (WCAG's contrast for
// non-text marks), all round the button.
void TestCommand::focusMarkStandsOut()
{
    QFETCH(quint32, back);
    QFETCH(quint32, focus);
    QFETCH(int, backStyle);
    QFETCH(bool, hover);
    // The caption makes sure the ring is measured on a face that also carries text.
    Fixture f(QSize(118, 41), QStringLiteral("حفظ الإعدادات"));
    Command& b = f.b;
    b.setBackColor(back);
    if (focus) b.setFocusColor(focus);
    b.setBackStyle(backStyle);
    if (hover) hoverIn(b);
    // copy() detaches the snapshot from the image the control repaints, so the later focus change
    // cannot alter it.
    const QImage plain = b.faceImage().copy();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&b, &in);
    const QImage focused = b.faceImage().copy();
    int marked = 0;
    // Starts at 21, the largest ratio possible, so the first changed pixel always lowers it.
    double least = 21;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != focused.pixel(x, y)) {
                // Every pixel that focus changed counts as part of the mark, and its contrast is
                // measured against the same pixel unfocused.
                ++marked;
                least = qMin(least, contrastRatio(bgr(focused.pixel(x, y)), bgr(plain.pixel(x, y))));
            }
    // The whole ring inside the bevel, its four corners left out.
    const int W = b.RightEdge(), H = b.BottomEdge();
    // For 118 by 41, W is 117 and H is 40, so at least 2*109 + 2*32 - 8 = 274 pixels must change:
    // the four sides of the ring, inset by 4, less 8 corner pixels.
    QVERIFY2(marked >= 2 * (W - 8) + 2 * (H - 8) - 8, qPrintable(QString::number(marked)));
    QVERIFY2(least >= 3.0, qPrintable(QString::number(least)));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&b, &out);
    // Losing focus must return the face to exactly its unfocused pixels.
    QCOMPARE(b.faceImage(), plain);
}

void TestCommand::focusColorFollowsBackColor_data()
{
    QTest::addColumn<quint32>("back");
    QTest::addColumn<quint32>("focus");
    QTest::newRow("red") << 0x000000FFu << 0x000000E1u;
    QTest::newRow("light blue") << 0x00FF8080u << 0x00E16262u;
    // The button-face row derives its focus colour from SystemColor(15), the resolved colour of
    // index 0x0F.
    QTest::newRow("button face") << 0x8000000Fu << ShadeColor(SystemColor(15), 30);
}

void TestCommand::focusColorFollowsBackColor()
{
    QFETCH(quint32, back);
    QFETCH(quint32, focus);
    Command b;
    // A focus colour set explicitly beforehand is replaced, because setBackColor recomputes
    // FocusColor from the new back colour.
    b.setFocusColor(0x00123456);
    b.setBackColor(back);
    QCOMPARE(b.BackColor(), back);
    QCOMPARE(b.FocusColor(), focus);
}

void TestCommand::setterReportsAndRedraws()
{
    Fixture f(QSize(75, 25));
    Command& b = f.b;
    // The spy records the name carried by each PropertyChanged signal, in the order the signals
    // are emitted.
    QSignalSpy spy(&b, &Command::PropertyChanged);
    b.setBackColor(0x00C0C0C0);
    // One setBackColor reports two changes, FocusColor before BackColor, because the focus colour
    // is derived from the back colour.
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("FocusColor"));
    QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("BackColor"));

    // FocusColor alone paints nothing; the ring takes it at the next redraw.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&b, &in);
    const QImage before = b.faceImage().copy();
    // The change is only reported; the face image stays as it was until something else redraws it.
    b.setFocusColor(0x00000080);
    QCOMPARE(spy.last().at(0).toString(), QStringLiteral("FocusColor"));
    QCOMPARE(b.faceImage(), before);
    // 0x00FFFFFE differs from the default white light colour, so the setter takes effect and
    // triggers the redraw that picks up the new ring colour.
    b.setLightColor(0x00FFFFFE); // any redrawing setter
    QCOMPARE(at(b, 40, 3), 0x00000080u);

    // Properties that change the face redraw at once.
    b.setBackStyle(1);
    QCOMPARE(at(b, 40, 12), 0x00C0C0C0u);
    b.setBackColor(0x00808080);
    QCOMPARE(at(b, 40, 12), 0x00808080u);
    b.setEnabled(false);
    QVERIFY(!b.Enabled());
    // Pointer 11 maps to Qt's wait cursor and is reported under the name MousePointer.
    b.setMousePointer(11);
    QCOMPARE(b.cursor().shape(), Qt::WaitCursor);
    QCOMPARE(spy.last().at(0).toString(), QStringLiteral("MousePointer"));
}

void TestCommand::etchedDisabledCaption()
{
    Fixture f(QSize(90, 30), QStringLiteral("إيقاف"));
    Command& b = f.b;
    b.setFont(crispFont());
    b.setForeColor(0x00000000);
    b.setEnabled(false);
    const PixelSet grey = pixelsOf(b, 0x00828282);
    const PixelSet white = pixelsOf(b, 0x00FFFFFF);
    QVERIFY(grey.size() > 20);
    // A disabled caption is drawn in 0x00828282 over a white copy; the white pixels are exactly
    // the grey shape moved one right and one down, less what the grey covers, so the grey is
    // painted last.
    QVERIFY(!white.isEmpty());
    // The white copy lies one pixel right and down, under the grey one.
    QCOMPARE(white, shifted(grey, 1, 1) - grey);
    QVERIFY(pixelsOf(b, 0x00000000).isEmpty()); // neither the fore colour nor the halo

    // Enabled again: the caption takes the fore colour.
    b.setEnabled(true);
    QVERIFY(pixelsOf(b, 0x00828282).isEmpty());
    QVERIFY(!pixelsOf(b, 0x00000000).isEmpty());
}

void TestCommand::haloColoursSwapWithState()
{
    Fixture f(QSize(90, 30), QStringLiteral("إيقاف"));
    Command& b = f.b;
    b.setFont(crispFont());
    const quint32 red = 0x000000FF, green = 0x0000FF00;
    b.setForeColor(red);
    b.setLightColor(green);
    // With UseLightColor off no halo is drawn, which gives the plain glyph set used as the
    // reference below.
    b.setUseLightColor(false);
    const PixelSet glyphs = pixelsOf(b, red);
    QVERIFY(glyphs.size() > 20);
    QVERIFY(pixelsOf(b, green).isEmpty());

    b.setUseLightColor(true); // Normal: halo in the light colour, caption in the fore colour
    QCOMPARE(pixelsOf(b, red), glyphs);
    // The halo is exactly one pixel round the glyphs in all eight directions, and nothing wider.
    QCOMPARE(pixelsOf(b, green), dilated(glyphs) - glyphs);

    // In hover the glyph colour and the halo colour trade places, shape for shape.
    hoverIn(b); // Hover: the colours swap
    QCOMPARE(pixelsOf(b, green), glyphs);
    QCOMPARE(pixelsOf(b, red), dilated(glyphs) - glyphs);
}

void TestCommand::pressedShiftsCaptionAndPicture()
{
    Fixture f(QSize(120, 40), QStringLiteral("حفظ"));
    Command& b = f.b;
    b.setFont(crispFont());
    // Without the light-colour halo, the only black pixels are those of the caption in its default
    // fore colour.
    b.setUseLightColor(false);
    QPixmap pic(16, 16);
    pic.fill(Qt::blue);
    b.setPicture(pic);
    hoverIn(b);
    const PixelSet hover = pixelsOf(b, 0x00000000);
    // The position of the picture child in hover, the reference for the pressed offset.
    const QPoint picHover = b.pictureElement()->pos();
    QVERIFY(!hover.isEmpty());
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(60, 20));
    QCOMPARE(b.FaceState(), int(Pressed));
    // Pressing moves the caption pixels and the picture by (1, 1); the release moves both back.
    QCOMPARE(pixelsOf(b, 0x00000000), shifted(hover, 1, 1));
    QCOMPARE(b.pictureElement()->pos(), picHover + QPoint(1, 1));
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(60, 20));
    QCOMPARE(b.FaceState(), int(Hover));
    QCOMPARE(pixelsOf(b, 0x00000000), hover);
    QCOMPARE(b.pictureElement()->pos(), picHover);

    // A caption wider than its box starts left of the box and is cut by the edge.
    b.setPicture(QPixmap());
    // A caption far wider than the 120-pixel button.
    b.setCaption(QStringLiteral("نص أطول بكثير من عرض الزر نفسه"));
    const PixelSet wide = pixelsOf(b, 0x00000000);
    int minX = 1000;
    for (const auto& p : wide)
        minX = qMin(minX, p.first);
    // The text is neither shrunk nor started at the text box's left edge (2); it begins further
    // left, so the control's border cuts it.
    QVERIFY(minX < 2);
}

void TestCommand::pictureLayout_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QPoint>("picture");
    QTest::addColumn<QRect>("textBox");
    // A 100 x 40 button (W 99, H 39) with a 16 x 16 picture and margins of 10.
    QTest::newRow("left") << 0 << QPoint(10, 11) << QRect(QPoint(28, 2), QPoint(97, 37));
    // right: the picture is at x 73 = 99 - 10 - 16, and the text box ends at 71, two pixels left
    // of the picture.
    QTest::newRow("right") << 1 << QPoint(73, 11) << QRect(QPoint(2, 2), QPoint(71, 37));
    // top: the picture is at x 41 = (99 - 16) / 2 rounded down and y 10, the top margin; the text
    // box starts at row 28 = 10 + 16 + 2.
    QTest::newRow("top") << 2 << QPoint(41, 10) << QRect(QPoint(2, 28), QPoint(97, 37));
    // Any other alignment value leaves the picture at (0, 0) and gives the text box the whole
    // face.
    QTest::newRow("other") << 7 << QPoint(0, 0) << QRect(QPoint(2, 2), QPoint(97, 37));
}

void TestCommand::pictureLayout()
{
    QFETCH(int, alignment);
    QFETCH(QPoint, picture);
    QFETCH(QRect, textBox);
    Fixture f(QSize(100, 40), QStringLiteral("حفظ"));
    Command& b = f.b;
    // Without a picture, the text box is the face inside the two-pixel bevel: (2, 2) to (W - 2, H
    // - 2).
    QCOMPARE(b.TextBox(), QRect(QPoint(2, 2), QPoint(97, 37))); // no picture: the whole face
    b.setPictureAlignment(alignment);
    QPixmap pic(16, 16);
    pic.fill(Qt::darkGreen);
    b.setPicture(pic);
    QCOMPARE(b.pictureElement()->pos(), picture);
    QCOMPARE(b.pictureElement()->size(), QSize(16, 16));
    QCOMPARE(b.TextBox(), textBox);
    // The picture lies above the face in the rendered control.
    const QImage shot = b.grab().toImage();
    // grab() renders the child widgets too, so this checks that the picture child is painted over
    // the face, at its centre (picture + (8, 8)).
    QCOMPARE(shot.pixelColor(picture + QPoint(8, 8)), QColor(Qt::darkGreen));
}

void TestCommand::mouseEventsInTwips()
{
    Fixture f(QSize(75, 25));
    Command& b = f.b;
    QList<QList<double>> log;
    // Each log row holds the event kind (0 down, 1 move, 2 up), the button, the shift code, x and
    // y.
    connect(&b, &Command::MouseDown, [&](int bt, int sh, double x, double y) { log << QList<double>{0, double(bt), double(sh), x, y}; });
    connect(&b, &Command::MouseMove, [&](int bt, int sh, double x, double y) { log << QList<double>{1, double(bt), double(sh), x, y}; });
    connect(&b, &Command::MouseUp, [&](int bt, int sh, double x, double y) { log << QList<double>{2, double(bt), double(sh), x, y}; });
    QTest::mousePress(&b, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 4));
    QTest::mouseMove(&b, QPoint(12, 6));
    QTest::mouseRelease(&b, Qt::LeftButton, Qt::ControlModifier, QPoint(12, 6));
    QCOMPARE(log.size(), 3);
    // Positions are reported in twips at 15 per pixel: (10, 4) becomes (150, 60) and (12, 6)
    // becomes (180, 90); Shift gives shift code 1 and Control gives 2.
    QCOMPARE(log[0], (QList<double>{0, 1, 1, 150, 60}));
    // During the move, the left button still held is reported as 1, and the shift code is 0
    // because the move was sent without modifiers.
    QCOMPARE(log[1], (QList<double>{1, 1, 0, 180, 90}));
    QCOMPARE(log[2], (QList<double>{2, 1, 2, 180, 90}));
    // LastX, LastY and LastShift keep the press, in pixels, not the later move or release.
    QCOMPARE(b.LastX(), 10.0f);
    QCOMPARE(b.LastY(), 4.0f);
    QCOMPARE(b.LastShift(), qint16(1));
}

void TestCommand::doubleClickGivesOneClick_data()
{
    QTest::addColumn<bool>("secondPress"); // whether the system sends a press before the double-click
    QTest::newRow("press and double-click") << true;
    QTest::newRow("double-click alone") << false;
}

void TestCommand::doubleClickGivesOneClick()
{
    QFETCH(bool, secondPress);
    Fixture f(QSize(75, 25));
    Command& b = f.b;
    QStringList log;
    connect(&b, &Command::MouseDown, [&](int, int, double, double) { log << "Down"; });
    connect(&b, &Command::MouseUp, [&](int, int, double, double) { log << "Up"; });
    connect(&b, &Command::Click, [&] { log << "Click"; });
    const QPoint p(20, 10);
    QTest::mousePress(&b, Qt::LeftButton, {}, p);
    QTest::mouseRelease(&b, Qt::LeftButton, {}, p);
    if (secondPress)
        QTest::mousePress(&b, Qt::LeftButton, {}, p);
    // Whether or not an extra press comes before it, the double-click counts as one MouseDown and
    // leaves the face pressed.
    QTest::mouseDClick(&b, Qt::LeftButton, {}, p);
    QCOMPARE(b.FaceState(), int(Pressed));
    QTest::mouseRelease(&b, Qt::LeftButton, {}, p);
    // The double-click produces Down and Up but no second Click, so a quick double-click counts as
    // a single click.
    QCOMPARE(log, (QStringList{"Down", "Up", "Click", "Down", "Up"}));
    QCOMPARE(b.FaceState(), int(Hover));
    // The next plain click clicks again.
    QTest::mouseClick(&b, Qt::LeftButton, {}, p);
    // The suppression covers only the double-click; the next ordinary click fires Click again.
    QCOMPARE(log.count("Click"), 2);
}

void TestCommand::rightPressDoesNotClick()
{
    Fixture f(QSize(75, 25));
    Command& b = f.b;
    QSignalSpy clicks(&b, &Command::Click);
    QSignalSpy downs(&b, &Command::MouseDown);
    QTest::mousePress(&b, Qt::RightButton, {}, QPoint(20, 10));
    QCOMPARE(downs.size(), 1);
    // The right button is code 2; the left button is 1, as the twips test showed.
    QCOMPARE(downs.at(0).at(0).toInt(), 2);
    QCOMPARE(b.FaceState(), int(Normal));
    // A right press neither shows the pressed face nor starts the hover watch timer.
    QVERIFY(!b.hoverWatchActive());
    QTest::mouseRelease(&b, Qt::RightButton, {}, QPoint(20, 10));
    // The release leaves the face in hover, since the pointer is still over the button.
    QCOMPARE(b.FaceState(), int(Hover));
    QCOMPARE(b.LastButton(), qint16(2));
    QCOMPARE(clicks.size(), 0);
    // A middle-button click does not click either.
    QTest::mouseClick(&b, Qt::MiddleButton, {}, QPoint(20, 10));
    QCOMPARE(clicks.size(), 0);
}

void TestCommand::pictureClickTakesAnyButton()
{
    Fixture f(QSize(100, 40), QStringLiteral("حفظ"));
    Command& b = f.b;
    QPixmap pic(16, 16);
    pic.fill(Qt::red);
    b.setPicture(pic); // left of the caption at (10, 11)
    QSignalSpy clicks(&b, &Command::Click);
    QSignalSpy downs(&b, &Command::MouseDown);
    // The press on the picture is reported in the button's coordinates: (2, 3) + (10, 11) = (12,
    // 14) pixels, or 180 and 210 twips.
    QTest::mousePress(b.pictureElement(), Qt::RightButton, {}, QPoint(2, 3));
    QCOMPARE(downs.at(0).at(2).toDouble(), 12 * 15.0);
    QCOMPARE(downs.at(0).at(3).toDouble(), 14 * 15.0);
    QTest::mouseRelease(b.pictureElement(), Qt::RightButton, {}, QPoint(2, 3));
    // On the picture any mouse button clicks, unlike on the face, where a right press did not.
    QCOMPARE(clicks.size(), 1);
    QTest::mouseClick(b.pictureElement(), Qt::LeftButton, {}, QPoint(2, 3));
    QCOMPARE(clicks.size(), 2);
    QCOMPARE(b.FaceState(), int(Hover));
}

void TestCommand::keys()
{
    Fixture f(QSize(75, 25));
    Command& b = f.b;
    QStringList log;
    bool swallowEnter = false;
    // KeyDown passes the key code by reference; a handler that sets it to 0 cancels what the key
    // would otherwise do.
    connect(&b, &Command::KeyDown, [&](int& code, int shift) {
        log << QStringLiteral("Down %1/%2").arg(code).arg(shift);
        if (swallowEnter && code == 13)
            code = 0;
    });
    connect(&b, &Command::KeyPress, [&](int& ascii) { log << QStringLiteral("Press %1").arg(ascii); });
    connect(&b, &Command::KeyUp, [&](int& code, int) { log << QStringLiteral("Up %1").arg(code); });
    connect(&b, &Command::Click, [&] { log << "Click"; });

    QTest::keyPress(&b, Qt::Key_Return);
    // Return is reported as 13 and clicks on the press, not on the release.
    QCOMPARE(log.mid(0, 2), (QStringList{"Down 13/0", "Click"}));
    QTest::keyRelease(&b, Qt::Key_Return);
    log.clear();
    swallowEnter = true;
    // Enter is also reported as 13; zeroing it in KeyDown prevents the click.
    QTest::keyClick(&b, Qt::Key_Enter);
    QVERIFY(!log.contains("Click"));
    QCOMPARE(log.first(), QStringLiteral("Down 13/0"));
    log.clear();
    QTest::keyClick(&b, Qt::Key_Space, Qt::ShiftModifier);
    // Shift is itself a key (16) with shift code 1; Space (32) follows, then KeyPress with the
    // character, then the key-ups in reverse order.
    QCOMPARE(log, (QStringList{"Down 16/1", "Down 32/1", "Press 32", "Up 32", "Up 16"}));
    log.clear();
    QTest::keyClick(&b, Qt::Key_A);
    // KeyDown and KeyUp carry the key code 65, while KeyPress carries the character 97, lower case
    // because no Shift is held.
    QCOMPARE(log, (QStringList{"Down 65/0", "Press 97", "Up 65"}));
    QCOMPARE(b.FaceState(), int(Normal)); // keys never change the face

    // Keys other than Enter reach the window: Escape still closes a dialog.
    QDialog dlg;
    Command* inDialog = new Command(&dlg);
    dlg.show();
    QSignalSpy clicks(inDialog, &Command::Click);
    // Return in the dialog clicks the button and is not passed on, so the dialog stays open.
    QTest::keyClick(inDialog, Qt::Key_Return);
    QCOMPARE(clicks.size(), 1);
    QVERIFY(dlg.isVisible());
    // The button does not take Escape; QDialog's own Escape handling rejects and hides the dialog,
    // and no click is made.
    QTest::keyClick(inDialog, Qt::Key_Escape);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(clicks.size(), 1);
}

void TestCommand::hoverTransitions()
{
    Fixture f(QSize(75, 25));
    Command& b = f.b;
    QVERIFY(!b.hoverWatchActive()); // an idle button runs no timer
    const quint32 normal = at(b, 40, 1);
    hoverIn(b);
    QCOMPARE(b.FaceState(), int(Hover));
    // 0x00EDEDED is the hover state's top-left outer bevel colour from faceColours.
    QCOMPARE(at(b, 40, 1), 0x00EDEDEDu);
    // Hover driven by enter and leave events needs no timer either.
    QVERIFY(!b.hoverWatchActive());
    hoverOut(b);
    QCOMPARE(b.FaceState(), int(Normal));
    QCOMPARE(at(b, 40, 1), normal);

    // Disabled while hovered: back to normal; enabled with the cursor still over it: hover.
    hoverIn(b);
    b.setEnabled(false);
    QCOMPARE(b.FaceState(), int(Normal));
    // The control remembers that the pointer is still inside, so enabling it returns straight to
    // Hover without a new enter event.
    b.setEnabled(true);
    QCOMPARE(b.FaceState(), int(Hover));
    hoverOut(b);
    QCOMPARE(b.FaceState(), int(Normal));
    QVERIFY(!b.hoverWatchActive());

    // Hidden while hovered: normal again.
    hoverIn(b);
    // Hiding the button drops the hover look; the show() afterwards lets the button receive the
    // next press.
    b.hide();
    QCOMPARE(b.FaceState(), int(Normal));
    b.show();

    // Disabled during a press: no release will come, so the pressed look goes too.
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(b.FaceState(), int(Pressed));
    // Disabling mid-press drops the pressed look, since no release will arrive.
    b.setEnabled(false);
    QCOMPARE(b.FaceState(), int(Normal));
}

void TestCommand::dragOffReturnsToNormalAfterOneTick()
{
    // ManualClock drives the control's timers in these tests, so advance() fires them at exact
    // times.
    ManualClock clock;
    Fixture f(QSize(75, 25));
    Command& b = f.b;
    QSignalSpy clicks(&b, &Command::Click);
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(b.FaceState(), int(Pressed));
    QTest::mouseMove(&b, QPoint(200, 10));
    hoverOut(b);
    QCOMPARE(b.FaceState(), int(Pressed)); // the pressed look holds while the button is down
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(200, 10));
    QCOMPARE(b.FaceState(), int(Hover));
    QCOMPARE(clicks.size(), 0); // released off the control: no click
    // After a release off the control, the button shows hover and starts its watch timer, because
    // no leave event will follow.
    QVERIFY(b.hoverWatchActive());
    // The watch fires at 20 clock units: at 19 nothing changes, and at 20 it finds the pointer
    // gone, returns the face to Normal and stops itself.
    clock.advance(19);
    QCOMPARE(b.FaceState(), int(Hover));
    clock.advance(1);
    QCOMPARE(b.FaceState(), int(Normal));
    QVERIFY(!b.hoverWatchActive());

    // Released over the control: hover stays after the tick.
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(clicks.size(), 1);
    // After a release over the control, hover stays past the same 20 units and no timer is left
    // running.
    clock.advance(20);
    QCOMPARE(b.FaceState(), int(Hover));
    QVERIFY(!b.hoverWatchActive());
}

void TestCommand::designModeKeepsNormal()
{
    Fixture f(QSize(75, 25));
    Command& b = f.b;
    // With the host not running, mouse events are still raised, but the face never leaves Normal,
    // neither pressed nor hovered.
    b.setHostRunning(false);
    QSignalSpy downs(&b, &Command::MouseDown);
    QSignalSpy ups(&b, &Command::MouseUp);
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(b.FaceState(), int(Normal));
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(20, 10));
    hoverIn(b);
    QCOMPARE(b.FaceState(), int(Normal));
    QCOMPARE(downs.size(), 1);
    QCOMPARE(ups.size(), 1);
    QVERIFY(!b.hoverWatchActive());
}

void TestCommand::savedSettingsDefaults()
{
    // A new instance saves only its fore colour, whose saved default differs.
    Command fresh;
    // The bag keeps only values that differ from the default passed when each is written.
    PropertyBag bag;
    fresh.WriteProperties(bag);
    QCOMPARE(bag.names(), QStringList{"ForeColor"});
    // The new instance's value 0 differs from 0x80000012, the default that ReadProperties restores
    // below, so it is saved.
    QCOMPARE(bag.ReadProperty("ForeColor").toLongLong(), 0);

    // The host's font, also when the host sets it after placing the button; still not saved.
    QWidget host;
    Command* placed = new Command(&host);
    QFont hostFont(QStringLiteral("Noto Naskh Arabic"), 15);
    host.setFont(hostFont);
    // The font follows the host's font both before and after InitProperties, and it is not written
    // because it is inherited.
    QCOMPARE(placed->Font(), hostFont);
    placed->InitProperties();
    host.setFont(QFont(QStringLiteral("Noto Sans Arabic"), 9));
    QCOMPARE(placed->Font(), host.font());
    PropertyBag placedBag;
    placed->WriteProperties(placedBag);
    QVERIFY(!placedBag.contains("Font"));

    // A definition without entries gives every default.
    Command b;
    b.setCaption(QStringLiteral("x"));
    b.setForeColor(0x00112233);
    b.setUseLightColor(false);
    // An empty bag resets every property to its default, even the values set just before.
    b.ReadProperties(PropertyBag());
    QCOMPARE(b.Caption(), Command::DefaultCaption);
    QCOMPARE(b.ForeColor(), 0x80000012u);
    QCOMPARE(b.BackColor(), 0x8000000Fu);
    QCOMPARE(b.FocusColor(), 0x8000000Fu);
    QCOMPARE(b.LightColor(), 0x00FFFFFFu);
    QVERIFY(b.UseLightColor());
    QVERIFY(b.Enabled());
    QCOMPARE(b.LeftMargin(), qint16(10));
    QCOMPARE(b.TopMargin(), qint16(10));
    QCOMPARE(b.BackStyle(), 0);
    QVERIFY(b.Picture().isNull());
    QCOMPARE(b.Font(), QApplication::font());
    PropertyBag again;
    b.WriteProperties(again);
    // With every property at its default, writing produces no entries.
    QVERIFY(again.entries().isEmpty());

    // Read this way, BackColor leaves FocusColor alone.
    PropertyBag red;
    // The third argument is the default; 0x000000FF differs from 0, so the entry is stored.
    red.WriteProperty("BackColor", 0x000000FF, 0);
    b.ReadProperties(red);
    QCOMPARE(b.BackColor(), 0x000000FFu);
    // Unlike setBackColor, reading BackColor from a bag does not recompute FocusColor, which keeps
    // its default.
    QCOMPARE(b.FocusColor(), 0x8000000Fu);
}

void TestCommand::savedSettingsRoundTrip()
{
    Command a;
    QFont font(QStringLiteral("Noto Naskh Arabic"), 13);
    QPixmap icon(8, 8), pic(12, 10);
    icon.fill(Qt::black);
    pic.fill(Qt::yellow);
    a.setBackColor(0x00FF8080);
    a.setForeColor(0x00404040);
    a.setEnabled(false);
    a.setFont(font);
    a.setCaption(QStringLiteral("تحديث"));
    a.setMouseIcon(icon);
    // 99 is kept as a plain number and survives the round trip, alongside the custom MouseIcon.
    a.setMousePointer(99);
    a.setFocusColor(0x00010203);
    a.setPictureAlignment(2);
    a.setPicture(pic);
    a.setLeftMargin(3);
    a.setRightMargin(4);
    a.setTopMargin(5);
    a.setLightColor(0x0000FFFF);
    a.setUseLightColor(false);
    a.setBackStyle(1);
    PropertyBag bag;
    a.WriteProperties(bag);
    // Every property here differs from its default, so all sixteen are written, in this fixed
    // order.
    QCOMPARE(bag.names(), (QStringList{"BackColor", "ForeColor", "Enabled", "Font", "Caption", "MouseIcon",
                                       "MousePointer", "FocusColor", "PictureAlignment", "Picture", "LeftMargin",
                                       "RightMargin", "TopMargin", "LightColor", "UseLightColor", "BackStyle"}));

    Command b;
    b.ReadProperties(bag);
    QCOMPARE(b.BackColor(), 0x00FF8080u);
    QCOMPARE(b.ForeColor(), 0x00404040u);
    QVERIFY(!b.Enabled());
    QCOMPARE(b.Font(), font);
    QCOMPARE(b.Caption(), QStringLiteral("تحديث"));
    QCOMPARE(b.MouseIcon().size(), QSize(8, 8));
    QCOMPARE(b.MousePointer(), qint16(99));
    QCOMPARE(b.FocusColor(), 0x00010203u);
    QCOMPARE(b.PictureAlignment(), 2);
    QCOMPARE(b.Picture().size(), QSize(12, 10));
    QCOMPARE(b.LeftMargin(), qint16(3));
    QCOMPARE(b.RightMargin(), qint16(4));
    QCOMPARE(b.TopMargin(), qint16(5));
    QCOMPARE(b.LightColor(), 0x0000FFFFu);
    QVERIFY(!b.UseLightColor());
    QCOMPARE(b.BackStyle(), 1);
    PropertyBag again;
    b.WriteProperties(again);
    // Reading the bag and writing again gives the same names in the same order.
    QCOMPARE(again.names(), bag.names());
}

void TestCommand::savedSettingsNamesIgnoreCase()
{
    PropertyBag bag;
    // Names are matched regardless of case; an unknown name stays in the bag, and ReadProperties
    // ignores it.
    bag.setEntries({{"caption", QString()}, {"BACKSTYLE", 1}, {"leftmargin", 4}, {"Unknown", 7}});
    Command b;
    b.ReadProperties(bag);
    // An explicit empty caption is a real value, not a missing one, so the default caption is not
    // substituted.
    QCOMPARE(b.Caption(), QString()); // an empty caption stays empty
    QCOMPARE(b.BackStyle(), 1);
    QCOMPARE(b.LeftMargin(), qint16(4));
    QVERIFY(bag.contains("Caption"));
    QCOMPARE(bag.ReadProperty("LeftMargin", 10).toInt(), 4);
    // Writing under another spelling replaces the entry; writing the default removes it.
    bag.WriteProperty("CAPTION", QStringLiteral("x"), QString());
    QCOMPARE(bag.ReadProperty("caption").toString(), QStringLiteral("x"));
    // There are still four entries, because "CAPTION" replaced "caption" rather than adding a
    // fifth.
    QCOMPARE(bag.entries().size(), 4);
    // Writing a value equal to its default, here 0, deletes the entry.
    bag.WriteProperty("backstyle", 0, 0);
    QVERIFY(!bag.contains("BackStyle"));
}

void TestCommand::hostSettings()
{
    QCOMPARE(Command::UnitCode("Twip"), qint16(1));
    QCOMPARE(Command::UnitCode("Pixel"), qint16(3));
    QCOMPARE(Command::UnitCode("Centimeter"), qint16(7));
    // Unknown unit names give 0.
    QCOMPARE(Command::UnitCode("Furlong"), qint16(0));
    Fixture f(QSize(75, 25));
    Command& b = f.b;
    QCOMPARE(b.HostUnit(), qint16(1)); // read when first shown
    b.setHostScaleUnits("Pixel");
    QCOMPARE(b.HostUnit(), qint16(3));
    QSignalSpy downs(&b, &Command::MouseDown);
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(10, 4));
    // In pixel units, the press at x 10 is reported as 10 rather than 150 twips.
    QCOMPARE(downs.at(0).at(2).toDouble(), 10.0);
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(10, 4));
    b.setHostScaleUnits("Inch");
    // At 96 pixels per inch, 96 pixels converts to one inch.
    QCOMPARE(b.toHostX(96), 1.0);
}

void TestCommand::accessibility()
{
    QWidget host;
    Command* b = new Command(&host);
    b->setCaption(QStringLiteral("إغلاق"));
    b->setGeometry(5, 5, 75, 25);
    host.show();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(b);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Button);
    // The accessible name is taken from the caption first.
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("إغلاق"));
    QVERIFY(iface->state().focusable);
    b->setCaption(QString());
    b->setToolTip(QStringLiteral("إيقاف مؤقت"));
    // With no caption, the tool tip gives the name; an explicit accessible name then overrides
    // both.
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("إيقاف مؤقت"));
    b->setAccessibleName(QStringLiteral("زر الإيقاف"));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("زر الإيقاف"));

    QAccessibleActionInterface* act = iface->actionInterface();
    QVERIFY(act);
    QVERIFY(act->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QSignalSpy clicks(b, &Command::Click);
    // The press action raises Click as a real click would.
    act->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks.size(), 1);
    b->setEnabled(false);
    QVERIFY(iface->state().disabled);
    // When the button is disabled, the press action does nothing.
    act->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks.size(), 1);
}

QTEST_MAIN(TestCommand)
#include "test_command.moc"
