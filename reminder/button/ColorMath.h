#pragma once
// Colour maths of the owner-drawn button's face: plain functions, no window needed.
// Colours are 32-bit values: &H00BBGGRR& for an RGB colour, &H800000nn& for system colour nn.
#include <QColor>
#include <QtGlobal>

namespace nudgewell {

namespace cmdface {

// System colour nn (0..30) as &H00BBGGRR&, taken from the application palette where a
// palette role fits, else the classic default of that index.
quint32 SystemColor(int index);
// An RGB value for any colour value: system colours are looked up, RGB values pass through.
quint32 ResolveColor(quint32 c);
// Subtracts n from each of red, green and blue, clamped to 0..255 (positive n darkens).
quint32 ShadeColor(quint32 c, int n);
// &H00BBGGRR& as a QColor (after resolving a system colour).
QColor ToQColor(quint32 c);

enum FaceStateCode : qint32 { Normal = 0, Pressed = 1, Hover = 2 };

// The five colours of one face state.
struct FacePalette {
    quint32 BaseColor = 0;
    quint32 TopLeftOuter = 0;
    quint32 TopLeftInner = 0;
    quint32 BottomRightOuter = 0;
    quint32 BottomRightInner = 0;
    float step = 0; // gradient step per row, negative when pressed
};
// back is an RGB value (already resolved); bottomEdge is the height in pixels minus 1.
FacePalette FaceColors(quint32 back, qint32 faceState, int bottomEdge);
// Colour of gradient row y (1 .. bottomEdge - 1).
quint32 GradientRow(const FacePalette& p, int y);

} // namespace cmdface

} // namespace nudgewell
