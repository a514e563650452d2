/*
 * Draws the command button's face into an off-screen image held in device pixels and copies that
 * image to the screen in paintEvent. Resize and show events size the image through resetFace and
 * then call Redraw. Redraw draws the background, the bevel, the outline, the caption and, when
 * focused, a focus mark. It uses m_rightEdge and m_bottomEdge as the last pixel column and row,
 * and resetFace and showEvent keep those in step with the widget size. The picture is a child
 * label that LayoutContent positions; it is not painted into the image.
 */
#include "reminder/button/Command.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QShowEvent>
#include <QtMath>
#include <cmath>

namespace nudgewell {

using namespace cmdface;

namespace {

// 1-pixel drawing on the face; the end point of a line is not painted. On a dense screen
// the face holds more pixels than the control: a point covers its share of them, so edges
// stay as crisp as at 100 %.
void plot(QImage& img, int x, int y, QRgb c)
{
    // The ratio is checked first so that the usual 100 % case writes one pixel without any
    // floating-point work.
    const qreal r = img.devicePixelRatio();
    if (r == 1.0) {
        if (x >= 0 && y >= 0 && x < img.width() && y < img.height())
            reinterpret_cast<QRgb*>(img.scanLine(y))[x] = c;
        return;
    }
    // Each point covers device pixels floor(x·r) up to floor((x+1)·r). At r = 1.5, x = 0 covers
    // pixel 0 and x = 1 covers pixels 1 and 2, so neighbouring points share boundaries and tile
    // with no gap or overlap. Clamping to the image drops the parts of a point that fall outside
    // it.
    const int x0 = qMax(0, qFloor(x * r)), x1 = qMin(img.width(), qFloor((x + 1) * r));
    const int y0 = qMax(0, qFloor(y * r)), y1 = qMin(img.height(), qFloor((y + 1) * r));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px)
            reinterpret_cast<QRgb*>(img.scanLine(py))[px] = c;
}

void line(QImage& img, int x0, int y0, int x1, int y1, QRgb c)
{
    // Only horizontal and vertical lines are needed.
    if (y0 == y1) {
        // The loop stops at x1 with !=, so x1 itself is never painted and a line from a point to
        // itself draws nothing. A request that is neither horizontal nor vertical falls through
        // both branches and draws nothing.
        const int d = x1 >= x0 ? 1 : -1;
        for (int x = x0; x != x1; x += d)
            plot(img, x, y0, c);
    } else if (x0 == x1) {
        const int d = y1 >= y0 ? 1 : -1;
        for (int y = y0; y != y1; y += d)
            plot(img, x0, y, c);
    }
}

// Outline of a rectangle (right and bottom exclusive) whose small rounded corners
// leave out the corner pixel itself.
void roundRect(QImage& img, int l, int t, int r, int b, QRgb c)
{
    // For l = 0 and r = 10 the sides sit on columns 0 and 9, and the top and bottom run over
    // columns 1..8. The four corner pixels are never plotted. A zero-width or zero-height
    // rectangle returns without drawing.
    const int right = r - 1, bottom = b - 1;
    if (right < l || bottom < t)
        return;
    for (int x = l + 1; x < right; ++x) {
        plot(img, x, t, c);
        plot(img, x, bottom, c);
    }
    for (int y = t + 1; y < bottom; ++y) {
        plot(img, l, y, c);
        plot(img, right, y, c);
    }
}

QRgb rgbOf(quint32 colour) { return ToQColor(colour).rgb(); }

// Relative luminance and contrast ratio as WCAG defines them, of &H00BBGGRR& values.
double luminance(quint32 bgr)
{
    // Each channel is linearised with the sRGB curve. For example, 255 gives 1.0 and 0 gives 0.
    auto lin = [](quint32 c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The low byte is red and carries the 0.2126 weight. Bits 16–23 are blue.
    return 0.2126 * lin(bgr & 0xFF) + 0.7152 * lin((bgr >> 8) & 0xFF) + 0.0722 * lin((bgr >> 16) & 0xFF);
}

double contrast(quint32 a, quint32 b)
{
    const double la = luminance(a), lb = luminance(b);
    // The ratio runs from 1 to 21. White against black gives 1.05 / 0.05 = 21, which is why the
    // search below starts from 21 as its "least" value.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The focus colour follows the face and hardly shows on it. The mark keeps its hue, shaded
// darker (or lighter) by as little as makes it stand 3:1 against every colour of the face it
// crosses: the contrast WCAG asks of a focus indicator.
quint32 focusMarkColour(quint32 focus, const QList<quint32>& face)
{
    // This returns the lowest contrast the candidate has against any face colour. An empty list
    // leaves it at 21, so the focus colour is then kept unshaded.
    auto worst = [&](quint32 c) {
        double least = 21;
        for (quint32 f : face) least = qMin(least, contrast(c, f));
        return least;
    };
    // There are 52 steps of 5. At each amount the positive shade is tried before the negative one.
    // The first candidate that reaches 3:1 wins, so at n = 0 a focus colour that already passes is
    // returned unchanged.
    for (int n = 0; n <= 255; n += 5) {
        if (worst(ShadeColor(focus, n)) >= 3.0) return ShadeColor(focus, n);
        if (worst(ShadeColor(focus, -n)) >= 3.0) return ShadeColor(focus, -n);
    }
    // If no shade passes, the result is black or white, whichever contrasts better with its worst
    // face colour. On a tie it is black.
    return worst(0) >= worst(0x00FFFFFFu) ? 0 : 0x00FFFFFFu;
}

} // namespace

// ---- Shape and face ----

bool Command::faceFits() const
{
    const qreal dpr = devicePixelRatioF();
    // Both the ratio and the pixel size must match. QSizeF::toSize rounds, so a 75×23 control at
    // 1.25 needs a 94×29 image.
    return m_face.devicePixelRatio() == dpr && m_face.size() == (QSizeF(size()) * dpr).toSize();
}

void Command::resetFace()
{
    // The edges are updated even when the image is dropped, so they always follow the current
    // size.
    m_bottomEdge = height() - 1;
    m_rightEdge = width() - 1;
    // At zero size the image becomes null. Redraw then does nothing, and paintEvent fills with the
    // back colour instead.
    if (width() <= 0 || height() <= 0) {
        m_face = QImage();
        return;
    }
    // An image that already fits is reused and only refilled, which avoids a new allocation on
    // every redraw.
    if (!faceFits()) {
        const qreal dpr = devicePixelRatioF();
        m_face = QImage((QSizeF(size()) * dpr).toSize(), QImage::Format_RGB32);
        m_face.setDevicePixelRatio(dpr);
    }
    m_face.fill(rgbOf(m_backColor));
}

void Command::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    resetFace();
    // The window is a rectangle whose corner pixels are cut away.
    const int w = width(), h = height();
    // Controls 2 pixels wide or high or smaller keep a plain rectangle, because cutting their
    // corners would leave almost nothing.
    QRegion shape(0, 0, w, h);
    if (w > 2 && h > 2) {
        shape -= QRegion(0, 0, 1, 1);
        shape -= QRegion(w - 1, 0, 1, 1);
        shape -= QRegion(0, h - 1, 1, 1);
        shape -= QRegion(w - 1, h - 1, 1, 1);
    }
    setMask(shape);
    update();
    Redraw();
}

void Command::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Shows that come from the window system, such as a restored window, skip the refresh. Only
    // shows that Qt itself raises recompute the edges and redraw.
    if (e->spontaneous())
        return;
    if (!faceFits())
        resetFace();
    m_bottomEdge = height() - 1;
    m_rightEdge = width() - 1;
    m_hostUnit = UnitCode(m_hostUnitName);
    Redraw();
}

void Command::paintEvent(QPaintEvent*)
{
    // Moved to a screen of another density: draw the face afresh for it.
    if (!m_face.isNull() && !faceFits())
        Redraw();
    // The image carries its device pixel ratio, so drawing it at 0,0 covers the whole logical
    // rectangle.
    QPainter p(this);
    if (!m_face.isNull())
        p.drawImage(0, 0, m_face);
    else
        p.fillRect(rect(), ToQColor(m_backColor));
}

void Command::Redraw()
{
    if (!faceFits())
        resetFace();
    if (m_face.isNull())
        return;
    // W and H are the last column and row indices, not the width and height.
    const int W = m_rightEdge;
    const int H = m_bottomEdge;
    const quint32 back = ResolveColor(m_backColor);
    const FacePalette pal = FaceColors(back, m_faceState, H);

    if (m_backStyle != 0) {
        m_face.fill(rgbOf(back));
    } else {
        // The gradient fills rows 1..H-1. Because line() excludes its end, each row covers columns
        // 1..W-2.
        for (int y = 1; y <= H - 1; ++y)
            line(m_face, 1, y, W - 1, y, rgbOf(GradientRow(pal, y)));
    }

    // The bevel is two pixels deep on each side. The bottom and right lines are drawn after the
    // top and left ones, so they win where the lines cross near the corners.
    line(m_face, 2, 1, W - 2, 1, rgbOf(pal.TopLeftOuter));
    line(m_face, 2, 2, W - 2, 2, rgbOf(pal.TopLeftInner));
    line(m_face, 1, 2, 1, H - 2, rgbOf(pal.TopLeftOuter));
    line(m_face, 2, 2, 2, H - 2, rgbOf(pal.TopLeftInner));
    line(m_face, 2, H - 2, W - 2, H - 2, rgbOf(pal.BottomRightOuter));
    line(m_face, 2, H - 3, W - 2, H - 3, rgbOf(pal.BottomRightInner));
    line(m_face, W - 2, 2, W - 2, H - 2, rgbOf(pal.BottomRightOuter));
    line(m_face, W - 3, 2, W - 3, H - 2, rgbOf(pal.BottomRightInner));

    // The outline is black for the default button and grey otherwise.
    roundRect(m_face, 0, 0, W, H, m_displayAsDefault ? qRgb(0, 0, 0) : qRgb(120, 120, 120));

    // The layout must come before DrawCaption, because the caption is centred in the text
    // rectangle computed here.
    LayoutContent(W, H);
    {
        // The painter lives in its own block, so it is ended before the focus mark below writes
        // pixels straight into the image.
        QPainter p(&m_face);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setLayoutDirection(layoutDirection());
        DrawCaption(p);
    }

    if (m_hasFocus) {
        // The mark runs over face rows 3 .. H - 4.
        QList<quint32> face;
        // The list gathers every colour the focus mark crosses: the single back colour for a flat
        // face, or each gradient row from 3 to H-4.
        if (m_backStyle != 0)
            face << back;
        else
            for (int y = 3; y <= H - 4; ++y)
                face << GradientRow(pal, y);
        roundRect(m_face, 3, 3, W - 3, H - 3, rgbOf(focusMarkColour(ResolveColor(m_focusColor), face)));
    }

    update();
}

void Command::LayoutContent(int W, int H)
{
    // Without a picture, the caption has the whole area inside the bevel.
    if (m_picture.isNull()) {
        m_textLeft = 2;
        m_textTop = 2;
        m_textRight = W - 2;
        m_textBottom = H - 2;
        return;
    }
    const QSize ps = m_picture.deviceIndependentSize().toSize();
    const int pw = ps.width(), ph = ps.height();
    int px = 0, py = 0;
    m_textBottom = H - 2;
    // Alignment 0 puts the picture at the left margin and 1 at the right margin, both centred
    // vertically. Alignment 2 puts it at the top margin, centred horizontally. With H = 30 and a
    // 16-pixel picture, py = (30 - 16) / 2 = 7.
    switch (m_pictureAlignment) {
    case 0:
        px = m_leftMargin;
        py = (H - ph) / 2;
        m_textLeft = m_leftMargin + pw + 2;
        m_textTop = 2;
        m_textRight = W - 2;
        break;
    case 1:
        px = (W - m_rightMargin) - pw;
        py = (H - ph) / 2;
        m_textLeft = 2;
        m_textTop = 2;
        m_textRight = px - 2;
        break;
    case 2:
        px = (W - pw) / 2;
        py = m_topMargin;
        m_textLeft = 2;
        m_textTop = m_topMargin + 2 + ph;
        m_textRight = W - 2;
        break;
    // Any other alignment leaves the picture at 0,0 and changes only the text bottom.
    default:
        break;
    }
    // A pressed face moves the picture one pixel right and down, matching the caption offset.
    // raise keeps the label above its siblings.
    const int o = m_faceState == Pressed ? 1 : 0;
    if (m_img) {
        m_img->move(px + o, py + o);
        m_img->raise();
    }
}

void Command::DrawCaption(QPainter& p)
{
    const QFont f = font();
    const QFontMetrics fm(f);
    const int tw = fm.horizontalAdvance(m_caption);
    const int th = fm.height();
    const int o = m_faceState == Pressed ? 1 : 0;
    // The caption is centred in the text rectangle. With a text left of 2, a text right of 98 and
    // a 40-pixel caption, x = 2 + (96 - 40) / 2 = 30, plus 1 when pressed.
    const int x = m_textLeft + (m_textRight - m_textLeft - tw) / 2 + o;
    const int y = m_textTop + (m_textBottom - m_textTop - th) / 2 + o;
    p.setFont(f);
    p.setBackgroundMode(Qt::TransparentMode);
    auto put = [&](int px, int py, quint32 colour) {
        p.setPen(ToQColor(colour));
        // drawText takes a baseline, so the ascent is added to the top of the text box.
        p.drawText(QPoint(px, py + fm.ascent()), m_caption);
    };
    if (m_caption.isEmpty())
        return;
    // A disabled caption is drawn in white one pixel down and right, then in grey on top, which
    // gives an engraved look.
    if (!isEnabled()) {
        put(x + 1, y + 1, 0x00FFFFFFu);
        put(x, y, 0x00828282u);
    } else if (m_useLightColor) {
        // The halo colour is drawn at all nine one-pixel offsets, then the top colour is drawn
        // over the centre. Any state other than Normal swaps the two colours.
        const bool normal = m_faceState == Normal;
        const quint32 halo = normal ? m_lightColor : m_foreColor;
        const quint32 top = normal ? m_foreColor : m_lightColor;
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j)
                put(x + i, y + j, halo);
        put(x, y, top);
    } else {
        put(x, y, m_foreColor);
    }
    p.setPen(ToQColor(m_foreColor));
}

QSize Command::sizeHint() const
{
    const QFontMetrics fm(font());
    // The hint is the caption width plus 24, and the font height plus 14 but at least 25. A
    // 16-pixel font gives a height of 30, and a 10-pixel font gives 25.
    return QSize(fm.horizontalAdvance(m_caption) + 24, qMax(fm.height() + 14, 25));
}

} // namespace nudgewell
