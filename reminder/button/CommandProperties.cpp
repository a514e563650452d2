/*
 * Holds the command button's property setters and its saved settings. Each setter stores its
 * value, emits PropertyChanged with the property name and usually redraws the face. PropertyBag
 * keeps name/value pairs only when a value differs from its default, so a bag read back supplies
 * the defaults for everything missing. ReadProperties and WriteProperties pass each property
 * through the bag with the same default on both sides; InitProperties sets the starting values.
 * The picture is shown by a child label that is created the first time a picture is set.
 */
#include "reminder/button/Command.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace nudgewell {

const QString Command::DefaultCaption = QStringLiteral("زر");

namespace cmdface {

// ---- PropertyBag ----

int PropertyBag::indexOf(const QString& name) const
{
    // The lookup is a linear, case-insensitive search, so "caption" and "Caption" name the same
    // entry. The first match is returned.
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& def) const
{
    const int i = indexOf(name);
    // A name that is absent yields the caller's default, so defaults are never stored.
    return i < 0 ? def : m_entries.at(i).second;
}

namespace {
bool sameValue(const QVariant& a, const QVariant& b)
{
    // Pictures have no value comparison: "none" is the only default a picture can equal.
    const bool aPic = a.metaType().id() == QMetaType::QPixmap || a.metaType().id() == QMetaType::QImage;
    const bool bPic = b.metaType().id() == QMetaType::QPixmap || b.metaType().id() == QMetaType::QImage;
    // Pictures are only counted as equal when both are none or both are pixmaps with the same
    // cache key. A QImage that is not null never equals anything.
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
    // An invalid variant equals only another invalid one. Other values use QVariant's own
    // comparison.
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    return a == b;
}
} // namespace

void PropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& def)
{
    const int i = indexOf(name);
    // Writing a value equal to its default removes any stored entry, so the bag holds only values
    // that differ from their defaults.
    if (sameValue(value, def)) {
        if (i >= 0)
            m_entries.removeAt(i);
        return;
    }
    // An existing entry keeps its position and the spelling of its name. A new name is appended,
    // and names() reports entries in that order.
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

namespace {

// Shows the picture at its own size; its mouse events are handled by the face.
class CommandPicture : public QLabel {
public:
    explicit CommandPicture(Command* owner) : QLabel(owner)
    {
        setFocusPolicy(Qt::NoFocus);
        // Without a system background, the label shows only the pixmap over the face.
        setAttribute(Qt::WA_NoSystemBackground);
        setContextMenuPolicy(Qt::NoContextMenu);
        setAccessibleName(QString());
    }
};

} // namespace

void Command::InitProperties()
{
    // Setting a default font and then clearing WA_SetFont makes the widget take its font from its
    // parent again.
    QWidget::setFont(QFont()); // the host's font, inherited
    setAttribute(Qt::WA_SetFont, false);
    m_focusColor = 0x8000000Fu;
    m_pictureAlignment = 0;
    // These starting values must match the defaults in ReadProperties and WriteProperties.
    // Otherwise a fresh control would save values it never had changed.
    m_leftMargin = m_rightMargin = m_topMargin = 10;
    m_lightColor = DefaultLightColor;
    m_useLightColor = true;
    m_backStyle = 0;
    m_caption = DefaultCaption;
}

// Every setter reports its change through this signal, by the property's name.
void Command::reportChanged(const char* name) { emit PropertyChanged(QString::fromLatin1(name)); }

void Command::setBackColor(quint32 New_BackColor)
{
    // Changing the back colour also replaces the focus colour with a shade of it, and that change
    // is reported first. A focus colour set earlier is lost.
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

// This reads the widget's own explicit setting, not whether a disabled parent disables it, so
// WriteProperties saves only what was set on the control itself.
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
    // Screen readers are told that the name changed, because the caption serves as the accessible
    // name.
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
    // Both the face and the picture label get the same pointer, so it does not change over the
    // picture.
    QWidget* targets[] = {this, m_img};
    for (QWidget* w : targets) {
        if (!w)
            continue;
        // Pointer 99 uses the custom icon when one is set. Pointers 1..15 index the table. Any
        // other value, including 0 and 99 without an icon, unsets the cursor so that the parent's
        // cursor shows.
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
    // The focus colour is only stored here. It takes effect the next time Redraw draws the mark.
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
    // The label is made on the first picture that is not null and kept afterwards. A null picture
    // later only hides it and shrinks it to 0×0.
    if (!m_img && !m_picture.isNull()) {
        m_img = new CommandPicture(this);
        m_img->installEventFilter(this);
        // The new label must receive the current pointer, because applyPointer skips it while it
        // does not exist.
        applyPointer();
    }
    if (m_img) {
        static_cast<QLabel*>(m_img)->setPixmap(m_picture);
        // The device-independent size keeps a high-density pixmap at its logical size.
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
// The host's font is the font a control would inherit, so using it as the default keeps an
// inherited font out of the bag.
QFont hostFont(const QWidget* w)
{
    return w->parentWidget() ? w->parentWidget()->font() : QApplication::font();
}
// Colours are saved as signed 32-bit numbers. The mask restores the unsigned value: 0xFFFFFFFF is
// saved as -1, and -1 & 0xFFFFFFFF reads back as 0xFFFFFFFF.
quint32 colourOf(const QVariant& v) { return quint32(v.toLongLong() & 0xFFFFFFFF); }
QVariant colourValue(quint32 c) { return QVariant(qint32(c)); }
} // namespace

void Command::ReadProperties(const PropertyBag& bag)
{
    m_backColor = colourOf(bag.ReadProperty("BackColor", colourValue(DefaultBackColor)));
    // The face is reset as soon as the back colour is known, so it is filled with that colour.
    resetFace();
    m_foreColor = colourOf(bag.ReadProperty("ForeColor", colourValue(DefaultForeColor)));
    QWidget::setEnabled(bag.ReadProperty("Enabled", true).toBool());
    // A missing or unusable font returns the control to inheriting the host's font.
    const QVariant f = bag.ReadProperty("Font");
    if (f.canConvert<QFont>() && f.isValid()) {
        QWidget::setFont(f.value<QFont>());
    } else {
        QWidget::setFont(QFont());
        setAttribute(Qt::WA_SetFont, false);
    }
    m_caption = bag.ReadProperty("Caption", DefaultCaption).toString();
    // The setter is used so the pointer is applied, and it also emits a change. The pointer is
    // then read and applied again with the icon in place.
    setMouseIcon(bag.ReadProperty("MouseIcon").value<QPixmap>());
    m_mousePointer = qint16(bag.ReadProperty("MousePointer", 0).toInt());
    applyPointer();
    // The focus colour is read directly rather than through setBackColor, so a saved focus colour
    // is not replaced by the back colour's shade.
    m_focusColor = colourOf(bag.ReadProperty("FocusColor", colourValue(0x8000000Fu)));
    m_pictureAlignment = bag.ReadProperty("PictureAlignment", 0).toInt();
    {
        const QVariant pic = bag.ReadProperty("Picture");
        // A picture may be stored either as a QImage or as a QPixmap. Both are shown as a pixmap.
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

// Each default here must equal the one ReadProperties uses. A mismatch would drop a value on
// writing that reads back as something else.
void Command::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty("BackColor", colourValue(m_backColor), colourValue(DefaultBackColor));
    bag.WriteProperty("ForeColor", colourValue(m_foreColor), colourValue(DefaultForeColor));
    bag.WriteProperty("Enabled", Enabled(), true);
    bag.WriteProperty("Font", font(), hostFont(this));
    bag.WriteProperty("Caption", m_caption, DefaultCaption);
    // A null icon or picture is written as an invalid variant, so sameValue treats it as none and
    // leaves no entry.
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

} // namespace nudgewell
