/*
 * Builds the owner-drawn button and keeps its host settings. The constructor registers the
 * accessibility factory, takes keyboard focus and arms a 20 ms single-shot timer whose timeout
 * runs the hover check, then paints and loads the default properties. Each host setter stores its
 * value and goes through AmbientChanged, which recomputes the unit code on a ScaleUnits change,
 * copies the host's default flag into DisplayAsDefault and repaints. toHostX and toHostY turn
 * control pixels into the host's unit for the mouse signals.
 */
#include "reminder/button/Command.h"

#include "reminder/core/Clock.h"

#include <QLabel>

namespace nudgewell {

using namespace cmdface;

Command::Command(QWidget* parent) : QWidget(parent)
{
    installCommandAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    // Tells Qt that paintEvent covers every pixel, so the background is not erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_tmr = new ClockTimer(this);
    m_tmr->setInterval(20);
    m_tmr->setSingleShot(true);
    connect(m_tmr, &ClockTimer::timeout, this, [this] { tick(); });
    Redraw();
    InitProperties();
}

Command::~Command() = default;

// ---- Host settings ----

qint16 Command::UnitCode(const QString& name)
{
    static const char* const names[] = {"User", "Twip", "Point", "Pixel", "Character", "Inch", "Millimeter", "Centimeter"};
    // Codes follow the order of the names, e.g. "Pixel" gives 3; an unknown name gives 0, which
    // toHostX handles like twips.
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
    // A host that stops running drops any pending hover check and the pressed or hover look before
    // the repaint.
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
    // Fixed 15 twips per pixel: 10 px is 150 twips, which is 7.5 in points.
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
    // Character units are 240 twips tall against 120 wide, so 24 px down is 360 twips, 1.5
    // characters.
    if (m_hostUnit == 4)
        return px * 15.0 / 240.0;
    return toHostX(px);
}

QRect Command::TextBox() const { return QRect(QPoint(m_textLeft, m_textTop), QPoint(m_textRight, m_textBottom)); }

QWidget* Command::pictureElement() const { return m_img; }

} // namespace nudgewell
