#include "reminder/button/Command.h"

#include "reminder/core/Clock.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QtMath>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QRegion>
#include <QResizeEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <cmath>

const QString Command::DefaultCaption = QStringLiteral("زر");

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

// ---- PropertyBag ----

int PropertyBag::indexOf(const QString& name) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& def) const
{
    const int i = indexOf(name);
    return i < 0 ? def : m_entries.at(i).second;
}

namespace {
bool sameValue(const QVariant& a, const QVariant& b)
{
    // Pictures have no value comparison: "none" is the only default a picture can equal.
    const bool aPic = a.metaType().id() == QMetaType::QPixmap || a.metaType().id() == QMetaType::QImage;
    const bool bPic = b.metaType().id() == QMetaType::QPixmap || b.metaType().id() == QMetaType::QImage;
    if (aPic || bPic) {
        auto isNone = [](const QVariant& v) {
            if (!v.isValid())
                return true;
            if (v.metaType().id() == QMetaType::QPixmap)
                return v.value<QPixmap>().isNull();
            if (v.metaType().id() == QMetaType::QImage)
                return v.value<QImage>().isNull();
            return false;
        };
        if (isNone(a) && isNone(b))
            return true;
        if (a.metaType() == b.metaType() && a.metaType().id() == QMetaType::QPixmap)
            return a.value<QPixmap>().cacheKey() == b.value<QPixmap>().cacheKey();
        return false;
    }
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    return a == b;
}
} // namespace

void PropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& def)
{
    const int i = indexOf(name);
    if (sameValue(value, def)) {
        if (i >= 0)
            m_entries.removeAt(i);
        return;
    }
    if (i >= 0)
        m_entries[i].second = value;
    else
        m_entries.append({name, value});
}

bool PropertyBag::contains(const QString& name) const { return indexOf(name) >= 0; }

QStringList PropertyBag::names() const
{
    QStringList out;
    for (const auto& e : m_entries)
        out << e.first;
    return out;
}

} // namespace cmdface

using namespace cmdface;

// ---- The picture element ----

// Shows the picture at its own size; its mouse events are handled by the face.
class CommandPicture : public QLabel {
public:
    explicit CommandPicture(Command* owner) : QLabel(owner)
    {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_NoSystemBackground);
        setContextMenuPolicy(Qt::NoContextMenu);
        setAccessibleName(QString());
    }
};

namespace {

int qtButtonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int shiftCode(Qt::KeyboardModifiers m)
{
    int s = 0;
    if (m & Qt::ShiftModifier)
        s |= 1;
    if (m & Qt::ControlModifier)
        s |= 2;
    if (m & Qt::AltModifier)
        s |= 4;
    return s;
}

// The classic virtual key code of a key.
int keyCode(const QKeyEvent* e)
{
    const int k = e->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return (e->modifiers() & Qt::KeypadModifier) ? 96 + (k - Qt::Key_0) : '0' + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Space: return 32;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return (e->modifiers() & Qt::KeypadModifier) ? 107 : 187;
    case Qt::Key_Minus: return (e->modifiers() & Qt::KeypadModifier) ? 109 : 189;
    case Qt::Key_Slash: return (e->modifiers() & Qt::KeypadModifier) ? 111 : 191;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Period: return 190;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    default: return k & 0xFFFF;
    }
}

// 1-pixel drawing on the face; the end point of a line is not painted. On a dense screen
// the face holds more pixels than the control: a point covers its share of them, so edges
// stay as crisp as at 100 %.
void plot(QImage& img, int x, int y, QRgb c)
{
    const qreal r = img.devicePixelRatio();
    if (r == 1.0) {
        if (x >= 0 && y >= 0 && x < img.width() && y < img.height())
            reinterpret_cast<QRgb*>(img.scanLine(y))[x] = c;
        return;
    }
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

} // namespace

// ---- Command ----

Command::Command(QWidget* parent) : QWidget(parent)
{
    installCommandAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_tmr = new ClockTimer(this);
    m_tmr->setInterval(20);
    m_tmr->setSingleShot(true);
    connect(m_tmr, &ClockTimer::timeout, this, [this] { tick(); });
    Redraw();
    InitProperties();
}

Command::~Command() = default;

void Command::InitProperties()
{
    QWidget::setFont(QFont()); // the host's font, inherited
    setAttribute(Qt::WA_SetFont, false);
    m_focusColor = 0x8000000Fu;
    m_pictureAlignment = 0;
    m_leftMargin = m_rightMargin = m_topMargin = 10;
    m_lightColor = DefaultLightColor;
    m_useLightColor = true;
    m_backStyle = 0;
    m_caption = DefaultCaption;
}

void Command::reportChanged(const char* name) { emit PropertyChanged(QString::fromLatin1(name)); }

void Command::setBackColor(quint32 New_BackColor)
{
    m_focusColor = ShadeColor(ResolveColor(New_BackColor), 30);
    reportChanged("FocusColor");
    m_backColor = New_BackColor;
    resetFace();
    reportChanged("BackColor");
    Redraw();
}

void Command::setForeColor(quint32 New_ForeColor)
{
    m_foreColor = New_ForeColor;
    reportChanged("ForeColor");
    Redraw();
}

bool Command::Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

void Command::setEnabled(bool New_Enabled)
{
    QWidget::setEnabled(New_Enabled);
    reportChanged("Enabled");
    Redraw();
}

void Command::setFont(const QFont& New_Font)
{
    QWidget::setFont(New_Font);
    reportChanged("Font");
    Redraw();
}

void Command::setCaption(const QString& New_Caption)
{
    m_caption = New_Caption;
    reportChanged("Caption");
    Redraw();
    if (QAccessible::isActive()) {
        QAccessibleEvent ev(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&ev);
    }
}

void Command::setMouseIcon(const QPixmap& New_MouseIcon)
{
    m_mouseIcon = New_MouseIcon;
    applyPointer();
    reportChanged("MouseIcon");
}

void Command::setMousePointer(qint16 New_MousePointer)
{
    m_mousePointer = New_MousePointer;
    applyPointer();
    reportChanged("MousePointer");
}

void Command::applyPointer()
{
    static const Qt::CursorShape shapes[] = {
        Qt::ArrowCursor,       // 0 default
        Qt::ArrowCursor,       // 1 arrow
        Qt::CrossCursor,       // 2 cross
        Qt::IBeamCursor,       // 3 I-beam
        Qt::ArrowCursor,       // 4 icon
        Qt::SizeAllCursor,     // 5 size
        Qt::SizeBDiagCursor,   // 6 size NE SW
        Qt::SizeVerCursor,     // 7 size N S
        Qt::SizeFDiagCursor,   // 8 size NW SE
        Qt::SizeHorCursor,     // 9 size W E
        Qt::UpArrowCursor,     // 10 up arrow
        Qt::WaitCursor,        // 11 hourglass
        Qt::ForbiddenCursor,   // 12 no drop
        Qt::BusyCursor,        // 13 arrow and hourglass
        Qt::WhatsThisCursor,   // 14 arrow and question mark
        Qt::SizeAllCursor,     // 15 size all
    };
    QWidget* targets[] = {this, m_img};
    for (QWidget* w : targets) {
        if (!w)
            continue;
        if (m_mousePointer == 99 && !m_mouseIcon.isNull())
            w->setCursor(QCursor(m_mouseIcon));
        else if (m_mousePointer > 0 && m_mousePointer < 16)
            w->setCursor(shapes[m_mousePointer]);
        else
            w->unsetCursor();
    }
}

void Command::setFocusColor(quint32 New_FocusColor)
{
    m_focusColor = New_FocusColor;
    reportChanged("FocusColor");
}

void Command::SetFocus() { setFocus(Qt::OtherFocusReason); }

void Command::setPictureAlignment(qint32 New_PictureAlignment)
{
    m_pictureAlignment = New_PictureAlignment;
    reportChanged("PictureAlignment");
    Redraw();
}

void Command::setPicture(const QPixmap& New_Picture)
{
    m_picture = New_Picture;
    if (!m_img && !m_picture.isNull()) {
        m_img = new CommandPicture(this);
        m_img->installEventFilter(this);
        applyPointer();
    }
    if (m_img) {
        static_cast<QLabel*>(m_img)->setPixmap(m_picture);
        m_img->resize(m_picture.isNull() ? QSize(0, 0) : m_picture.deviceIndependentSize().toSize());
        m_img->setVisible(!m_picture.isNull());
    }
    reportChanged("Picture");
    Redraw();
}

void Command::setLeftMargin(qint16 v)
{
    m_leftMargin = v;
    reportChanged("LeftMargin");
    Redraw();
}

void Command::setRightMargin(qint16 v)
{
    m_rightMargin = v;
    reportChanged("RightMargin");
    Redraw();
}

void Command::setTopMargin(qint16 v)
{
    m_topMargin = v;
    reportChanged("TopMargin");
    Redraw();
}

void Command::setLightColor(quint32 v)
{
    m_lightColor = v;
    reportChanged("LightColor");
    Redraw();
}

void Command::setUseLightColor(bool v)
{
    m_useLightColor = v;
    reportChanged("UseLightColor");
    Redraw();
}

void Command::setBackStyle(qint32 v)
{
    m_backStyle = v;
    reportChanged("BackStyle");
    Redraw();
}

// ---- Saved settings ----

namespace {
QFont hostFont(const QWidget* w)
{
    return w->parentWidget() ? w->parentWidget()->font() : QApplication::font();
}
quint32 colourOf(const QVariant& v) { return quint32(v.toLongLong() & 0xFFFFFFFF); }
QVariant colourValue(quint32 c) { return QVariant(qint32(c)); }
} // namespace

void Command::ReadProperties(const PropertyBag& bag)
{
    m_backColor = colourOf(bag.ReadProperty("BackColor", colourValue(DefaultBackColor)));
    resetFace();
    m_foreColor = colourOf(bag.ReadProperty("ForeColor", colourValue(DefaultForeColor)));
    QWidget::setEnabled(bag.ReadProperty("Enabled", true).toBool());
    const QVariant f = bag.ReadProperty("Font");
    if (f.canConvert<QFont>() && f.isValid()) {
        QWidget::setFont(f.value<QFont>());
    } else {
        QWidget::setFont(QFont());
        setAttribute(Qt::WA_SetFont, false);
    }
    m_caption = bag.ReadProperty("Caption", DefaultCaption).toString();
    setMouseIcon(bag.ReadProperty("MouseIcon").value<QPixmap>());
    m_mousePointer = qint16(bag.ReadProperty("MousePointer", 0).toInt());
    applyPointer();
    m_focusColor = colourOf(bag.ReadProperty("FocusColor", colourValue(0x8000000Fu)));
    m_pictureAlignment = bag.ReadProperty("PictureAlignment", 0).toInt();
    {
        const QVariant pic = bag.ReadProperty("Picture");
        setPicture(pic.metaType().id() == QMetaType::QImage ? QPixmap::fromImage(pic.value<QImage>())
                                                            : pic.value<QPixmap>());
    }
    m_leftMargin = qint16(bag.ReadProperty("LeftMargin", 10).toInt());
    m_rightMargin = qint16(bag.ReadProperty("RightMargin", 10).toInt());
    m_topMargin = qint16(bag.ReadProperty("TopMargin", 10).toInt());
    m_lightColor = colourOf(bag.ReadProperty("LightColor", colourValue(DefaultLightColor)));
    m_useLightColor = bag.ReadProperty("UseLightColor", true).toBool();
    m_backStyle = bag.ReadProperty("BackStyle", 0).toInt();
}

void Command::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty("BackColor", colourValue(m_backColor), colourValue(DefaultBackColor));
    bag.WriteProperty("ForeColor", colourValue(m_foreColor), colourValue(DefaultForeColor));
    bag.WriteProperty("Enabled", Enabled(), true);
    bag.WriteProperty("Font", font(), hostFont(this));
    bag.WriteProperty("Caption", m_caption, DefaultCaption);
    bag.WriteProperty("MouseIcon", m_mouseIcon.isNull() ? QVariant() : QVariant(m_mouseIcon), QVariant());
    bag.WriteProperty("MousePointer", int(m_mousePointer), 0);
    bag.WriteProperty("FocusColor", colourValue(m_focusColor), colourValue(0x8000000Fu));
    bag.WriteProperty("PictureAlignment", m_pictureAlignment, 0);
    bag.WriteProperty("Picture", m_picture.isNull() ? QVariant() : QVariant(m_picture), QVariant());
    bag.WriteProperty("LeftMargin", int(m_leftMargin), 10);
    bag.WriteProperty("RightMargin", int(m_rightMargin), 10);
    bag.WriteProperty("TopMargin", int(m_topMargin), 10);
    bag.WriteProperty("LightColor", colourValue(m_lightColor), colourValue(DefaultLightColor));
    bag.WriteProperty("UseLightColor", m_useLightColor, true);
    bag.WriteProperty("BackStyle", m_backStyle, 0);
}

// ---- Host settings ----

qint16 Command::UnitCode(const QString& name)
{
    static const char* const names[] = {"User", "Twip", "Point", "Pixel", "Character", "Inch", "Millimeter", "Centimeter"};
    for (int i = 0; i < 8; ++i)
        if (name == QLatin1String(names[i]))
            return qint16(i);
    return 0;
}

void Command::setDisplayAsDefault(bool on)
{
    m_hostDefault = on;
    AmbientChanged(QStringLiteral("DisplayAsDefault"));
}

void Command::setHostScaleUnits(const QString& unitName)
{
    m_hostUnitName = unitName;
    AmbientChanged(QStringLiteral("ScaleUnits"));
}

void Command::setHostRunning(bool running)
{
    m_hostRunning = running;
    if (!running) {
        m_tmr->stop();
        m_faceState = Normal;
    }
    AmbientChanged(QStringLiteral("UserMode"));
}

void Command::AmbientChanged(const QString& propertyName)
{
    if (propertyName == QLatin1String("ScaleUnits"))
        m_hostUnit = UnitCode(m_hostUnitName);
    m_displayAsDefault = m_hostDefault;
    Redraw();
}

double Command::toHostX(double px) const
{
    const double twips = px * 15.0;
    switch (m_hostUnit) {
    case 2: return twips / 20.0;
    case 3: return px;
    case 4: return twips / 120.0;
    case 5: return twips / 1440.0;
    case 6: return twips / 1440.0 * 25.4;
    case 7: return twips / 1440.0 * 2.54;
    default: return twips; // twips, and the user scale of the reminder's windows
    }
}

double Command::toHostY(double px) const
{
    if (m_hostUnit == 4)
        return px * 15.0 / 240.0;
    return toHostX(px);
}

// ---- Shape and face ----

QRect Command::TextBox() const { return QRect(QPoint(m_textLeft, m_textTop), QPoint(m_textRight, m_textBottom)); }

QWidget* Command::pictureElement() const { return m_img; }

bool Command::hoverWatchActive() const { return m_tmr->isActive(); }

bool Command::faceFits() const
{
    const qreal dpr = devicePixelRatioF();
    return m_face.devicePixelRatio() == dpr && m_face.size() == (QSizeF(size()) * dpr).toSize();
}

void Command::resetFace()
{
    m_bottomEdge = height() - 1;
    m_rightEdge = width() - 1;
    if (width() <= 0 || height() <= 0) {
        m_face = QImage();
        return;
    }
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
    const int W = m_rightEdge;
    const int H = m_bottomEdge;
    const quint32 back = ResolveColor(m_backColor);
    const FacePalette pal = FaceColors(back, m_faceState, H);

    if (m_backStyle != 0) {
        m_face.fill(rgbOf(back));
    } else {
        for (int y = 1; y <= H - 1; ++y)
            line(m_face, 1, y, W - 1, y, rgbOf(GradientRow(pal, y)));
    }

    line(m_face, 2, 1, W - 2, 1, rgbOf(pal.TopLeftOuter));
    line(m_face, 2, 2, W - 2, 2, rgbOf(pal.TopLeftInner));
    line(m_face, 1, 2, 1, H - 2, rgbOf(pal.TopLeftOuter));
    line(m_face, 2, 2, 2, H - 2, rgbOf(pal.TopLeftInner));
    line(m_face, 2, H - 2, W - 2, H - 2, rgbOf(pal.BottomRightOuter));
    line(m_face, 2, H - 3, W - 2, H - 3, rgbOf(pal.BottomRightInner));
    line(m_face, W - 2, 2, W - 2, H - 2, rgbOf(pal.BottomRightOuter));
    line(m_face, W - 3, 2, W - 3, H - 2, rgbOf(pal.BottomRightInner));

    roundRect(m_face, 0, 0, W, H, m_displayAsDefault ? qRgb(0, 0, 0) : qRgb(120, 120, 120));

    LayoutContent(W, H);
    {
        QPainter p(&m_face);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setLayoutDirection(layoutDirection());
        DrawCaption(p);
    }

    if (m_hasFocus)
        roundRect(m_face, 3, 3, W - 3, H - 3, rgbOf(m_focusColor));

    update();
}

void Command::LayoutContent(int W, int H)
{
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
    default:
        break;
    }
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
    const int x = m_textLeft + (m_textRight - m_textLeft - tw) / 2 + o;
    const int y = m_textTop + (m_textBottom - m_textTop - th) / 2 + o;
    p.setFont(f);
    p.setBackgroundMode(Qt::TransparentMode);
    auto put = [&](int px, int py, quint32 colour) {
        p.setPen(ToQColor(colour));
        p.drawText(QPoint(px, py + fm.ascent()), m_caption);
    };
    if (m_caption.isEmpty())
        return;
    if (!isEnabled()) {
        put(x + 1, y + 1, 0x00FFFFFFu);
        put(x, y, 0x00828282u);
    } else if (m_useLightColor) {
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

// ---- Input ----

void Command::facePress(int button, int shift, double x, double y)
{
    m_tmr->stop();
    if (button == 1 && m_hostRunning) {
        m_hasFocus = true;
        m_faceState = Pressed;
        Redraw();
    }
    m_lastButton = qint16(button);
    m_lastShift = qint16(shift);
    m_lastX = float(x);
    m_lastY = float(y);
    emit MouseDown(button, shift, toHostX(x), toHostY(y));
}

void Command::faceRelease(int button, int shift, double x, double y)
{
    if (m_hostRunning) {
        m_faceState = Hover;
        Redraw();
        m_tmr->start();
    }
    emit MouseUp(button, shift, toHostX(x), toHostY(y));
}

void Command::faceMove(int button, int shift, double x, double y)
{
    emit MouseMove(button, shift, toHostX(x), toHostY(y));
}

void Command::faceDoubleClick()
{
    // The mouse stays with the control through the implicit grab of the double-click.
    facePress(m_lastButton, m_lastShift, m_lastX, m_lastY);
}

void Command::faceClick(bool fromPicture)
{
    if (fromPicture || m_lastButton == 1)
        emit Click();
}

namespace {
int buttonsCode(Qt::MouseButtons b)
{
    int code = 0;
    if (b & Qt::LeftButton)
        code |= 1;
    if (b & Qt::RightButton)
        code |= 2;
    if (b & Qt::MiddleButton)
        code |= 4;
    return code;
}
} // namespace

void Command::mousePressEvent(QMouseEvent* e)
{
    m_cursorInside = true;
    m_pressActive = true;
    m_pressOnPicture = false;
    m_inDoubleClick = false;
    const QPointF pos = e->position();
    facePress(qtButtonCode(e->button()), shiftCode(e->modifiers()), pos.x(), pos.y());
    e->accept();
}

void Command::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second press of a double-click has already run the press steps when the
    // system sent it; a lone double-click event replays them from the last press.
    m_inDoubleClick = true;
    if (!m_pressActive) {
        m_pressActive = true;
        m_pressOnPicture = false;
        faceDoubleClick();
    }
    e->accept();
}

void Command::mouseReleaseEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    const bool inside = rect().contains(pos.toPoint());
    const bool clicks = m_pressActive && !m_inDoubleClick && inside;
    m_pressActive = false;
    m_inDoubleClick = false;
    m_cursorInside = inside;
    QPointer<Command> self(this);
    faceRelease(qtButtonCode(e->button()), shiftCode(e->modifiers()), pos.x(), pos.y());
    if (self && clicks)
        faceClick(false);
    if (self)
        e->accept();
}

void Command::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    m_cursorInside = rect().contains(pos.toPoint());
    faceMove(buttonsCode(e->buttons()), shiftCode(e->modifiers()), pos.x(), pos.y());
    e->accept();
}

bool Command::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != m_img)
        return QWidget::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        if (!isEnabled())
            return true;
        auto* me = static_cast<QMouseEvent*>(e);
        const QPointF pos = me->position() + QPointF(m_img->pos());
        const int button = qtButtonCode(me->button());
        const int shift = shiftCode(me->modifiers());
        if (e->type() == QEvent::MouseButtonPress) {
            m_cursorInside = true;
            m_pressActive = true;
            m_pressOnPicture = true;
            m_inDoubleClick = false;
            facePress(button, shift, pos.x(), pos.y());
        } else if (e->type() == QEvent::MouseButtonDblClick) {
            m_inDoubleClick = true;
            if (!m_pressActive) {
                m_pressActive = true;
                m_pressOnPicture = true;
                faceDoubleClick();
            }
        } else if (e->type() == QEvent::MouseButtonRelease) {
            const bool overPicture = m_img->rect().contains(me->position().toPoint());
            const bool clicks = m_pressActive && m_pressOnPicture && !m_inDoubleClick && overPicture;
            m_pressActive = false;
            m_inDoubleClick = false;
            m_cursorInside = rect().contains(pos.toPoint());
            QPointer<Command> self(this);
            faceRelease(button, shift, pos.x(), pos.y());
            if (self && clicks)
                faceClick(true);
        } else {
            m_cursorInside = rect().contains(pos.toPoint());
            faceMove(buttonsCode(me->buttons()), shift, pos.x(), pos.y());
        }
        return true;
    }
    case QEvent::Enter:
        m_cursorInside = true;
        evaluateHover();
        return false;
    default:
        return QWidget::eventFilter(watched, e);
    }
}

void Command::keyPressEvent(QKeyEvent* e)
{
    int code = keyCode(e);
    const bool enter = code == 13;
    const int shift = shiftCode(e->modifiers());
    QPointer<Command> self(this);
    emit KeyDown(code, shift);
    if (!self)
        return;
    if (code == 13) {
        emit Click();
        if (!self)
            return;
    }
    const QString text = e->text();
    int ascii = -1;
    if (!text.isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && text.at(0).unicode() >= 32)
        ascii = text.at(0).unicode();
    else if (enter || code == 27 || code == 8)
        ascii = enter ? 13 : code;
    if (ascii >= 0)
        emit KeyPress(ascii);
    if (!self)
        return;
    // Enter belongs to the button; other keys go on to the window (Escape closes a dialog).
    if (enter)
        e->accept();
    else
        e->ignore();
}

void Command::keyReleaseEvent(QKeyEvent* e)
{
    int code = keyCode(e);
    emit KeyUp(code, shiftCode(e->modifiers()));
    if (code == 13)
        e->accept();
    else
        e->ignore();
}

void Command::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    m_hasFocus = true;
    Redraw();
}

void Command::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    m_hasFocus = false;
    Redraw();
}

// ---- Hover ----

bool Command::cursorOverControl() const
{
    return m_cursorInside && isEnabled() && isVisible();
}

void Command::evaluateHover()
{
    if (!m_hostRunning || m_pressActive)
        return;
    const bool over = cursorOverControl();
    if (over && m_faceState != Hover) {
        m_faceState = Hover;
        Redraw();
    } else if (!over && m_faceState == Hover) {
        m_faceState = Normal;
        Redraw();
    }
}

void Command::tick()
{
    if (!m_hostRunning)
        return;
    const bool over = cursorOverControl();
    if (m_faceState == Hover && !over) {
        m_faceState = Normal;
        Redraw();
    } else if (m_faceState != Hover && over) {
        m_faceState = Hover;
        Redraw();
    }
}

void Command::enterEvent(QEnterEvent* e)
{
    QWidget::enterEvent(e);
    m_cursorInside = true;
    evaluateHover();
}

void Command::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    // The picture element takes the cursor without it leaving the control.
    if (m_img && m_img->isVisible() && m_img->underMouse())
        return;
    m_cursorInside = false;
    evaluateHover();
}

void Command::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    if (e->spontaneous())
        return;
    m_cursorInside = false;
    m_pressActive = false;
    m_tmr->stop();
    if (m_hostRunning && m_faceState != Normal) {
        m_faceState = Normal;
        Redraw();
    }
}

void Command::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    switch (e->type()) {
    case QEvent::EnabledChange:
        if (!isEnabled()) {
            // A press cut short by disabling gets no release: leave the pressed look too.
            m_pressActive = false;
            if (m_faceState == Pressed)
                m_faceState = Normal;
        }
        Redraw();
        evaluateHover();
        break;
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
        Redraw();
        break;
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
        // System colours follow the desktop theme.
        resetFace();
        Redraw();
        break;
    default:
        break;
    }
}

QSize Command::sizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(fm.horizontalAdvance(m_caption) + 24, qMax(fm.height() + 14, 25));
}

// ---- Accessibility ----

namespace {

class CommandAccessible : public QAccessibleWidget {
public:
    explicit CommandAccessible(Command* w) : QAccessibleWidget(w, QAccessible::Button) {}
    Command* command() const { return static_cast<Command*>(object()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            QString name = widget()->accessibleName();
            if (name.isEmpty())
                name = command()->Caption();
            if (name.isEmpty())
                name = widget()->toolTip();
            return name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.defaultButton = command()->DisplayAsDefault();
        s.pressed = command()->FaceState() == Pressed;
        s.hotTracked = command()->FaceState() == Hover;
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << pressAction();
        names << QAccessibleWidget::actionNames();
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction()) {
            if (widget()->isEnabled())
                emit command()->Click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* commandFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String("Command"))
        return nullptr;
    if (auto* command = qobject_cast<Command*>(object))
        return new CommandAccessible(command);
    return nullptr;
}

} // namespace

void cmdface::installCommandAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(commandFactory);
}
