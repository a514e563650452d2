#include "reminder/button/ColorMath.h"

#include <QGuiApplication>
#include <QPalette>
#include <cmath>

namespace nudgewell {

namespace cmdface {

namespace {

// Classic defaults of the system colours 0..30, as &H00BBGGRR&.
const quint32 kClassicColors[31] = {
    0x00C8D0D4, // 0 scroll bar
    0x00A56E3A, // 1 desktop
    0x006A240A, // 2 active caption
    0x00808080, // 3 inactive caption
    0x00C8D0D4, // 4 menu
    0x00FFFFFF, // 5 window
    0x00000000, // 6 window frame
    0x00000000, // 7 menu text
    0x00000000, // 8 window text
    0x00FFFFFF, // 9 caption text
    0x00C8D0D4, // 10 active border
    0x00C8D0D4, // 11 inactive border
    0x00808080, // 12 application workspace
    0x006A240A, // 13 highlight
    0x00FFFFFF, // 14 highlight text
    0x00C8D0D4, // 15 button face
    0x00808080, // 16 button shadow
    0x00808080, // 17 grey text
    0x00000000, // 18 button text
    0x00C8D0D4, // 19 inactive caption text
    0x00FFFFFF, // 20 button highlight
    0x00404040, // 21 3D dark shadow
    0x00C8D0D4, // 22 3D light
    0x00000000, // 23 tooltip text
    0x00E1FFFF, // 24 tooltip background
    0x00000000, // 25 (unused)
    0x00800000, // 26 hot-tracked item
    0x00F0CAA6, // 27 gradient of the active caption
    0x00C0C0C0, // 28 gradient of the inactive caption
    0x00C56A31, // 29 menu highlight
    0x00D8E9EC, // 30 menu bar
};

quint32 fromQColor(const QColor& c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

} // namespace

quint32 SystemColor(int index)
{
    if (index < 0 || index > 30)
        return 0;
    const QPalette pal = QGuiApplication::palette();
    auto role = [&](QPalette::ColorRole r) { return fromQColor(pal.color(QPalette::Active, r)); };
    switch (index) {
    case 4: return role(QPalette::Window);
    case 5: return role(QPalette::Base);
    case 7: return role(QPalette::WindowText);
    case 8: return role(QPalette::WindowText);
    case 13: return role(QPalette::Highlight);
    case 14: return role(QPalette::HighlightedText);
    case 15: return role(QPalette::Button);
    case 16: return role(QPalette::Dark);
    case 17: return fromQColor(pal.color(QPalette::Disabled, QPalette::Text));
    case 18: return role(QPalette::ButtonText);
    case 20: return role(QPalette::Light);
    case 21: return role(QPalette::Shadow);
    case 22: return role(QPalette::Midlight);
    case 23: return role(QPalette::ToolTipText);
    case 24: return role(QPalette::ToolTipBase);
    case 26: return role(QPalette::Link);
    default: return kClassicColors[index];
    }
}

quint32 ResolveColor(quint32 c)
{
    if (qint32(c) < 0 || c > 0x00FFFFFFu)
        return SystemColor(int(c & 0x00FFFFFFu));
    return c;
}

quint32 ShadeColor(quint32 c, int n)
{
    auto clamp = [](qint64 v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    const qint64 red = qint64(c % 256) - n;
    const qint64 green = qint64((c / 256) % 256) - n;
    const qint64 blue = qint64(c / 65536) - n;
    return quint32(clamp(red) + 256 * clamp(green) + 65536 * clamp(blue));
}

QColor ToQColor(quint32 c)
{
    const quint32 rgb = ResolveColor(c);
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

FacePalette FaceColors(quint32 back, qint32 faceState, int bottomEdge)
{
    FacePalette p;
    p.step = std::fabs(50.0f / (float(bottomEdge) + 0.00001f));
    switch (faceState) {
    case Pressed:
        p.BaseColor = ShadeColor(back, 40);
        p.TopLeftOuter = ShadeColor(p.BaseColor, 25);
        p.TopLeftInner = ShadeColor(p.BaseColor, 12);
        p.BottomRightOuter = ShadeColor(p.BaseColor, -10);
        p.BottomRightInner = ShadeColor(p.BaseColor, -5);
        p.step = -p.step;
        break;
    case Hover:
    case Normal:
    default:
        p.BaseColor = ShadeColor(back, faceState == Hover ? -35 : -20);
        p.TopLeftOuter = ShadeColor(p.BaseColor, -10);
        p.TopLeftInner = ShadeColor(p.BaseColor, -5);
        p.BottomRightOuter = ShadeColor(p.BaseColor, 60);
        p.BottomRightInner = ShadeColor(p.BaseColor, 55);
        break;
    }
    return p;
}

quint32 GradientRow(const FacePalette& p, int y)
{
    // The row index times the single-precision step, rounded half to even.
    const double k = std::nearbyint(double(y) * double(p.step));
    return ShadeColor(p.BaseColor, int(k));
}

} // namespace cmdface

} // namespace nudgewell
