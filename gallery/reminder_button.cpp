// The reminder's push button in each of its looks.
#include "gallery/Gallery.h"
#include "common/ClassicFont.h"
#include "reminder/button/Command.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

using namespace nudgewell;

namespace {

// Draws a 16 by 16 bell on a transparent pixmap with antialiasing, so the picture look needs no
// image file.
QPixmap bellPicture()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0x50, 0x00), 1));
    p.setBrush(QColor(0xF0, 0xC0, 0x30));
    QPainterPath bell;
    bell.moveTo(3, 12);
    bell.cubicTo(4, 10, 3, 3, 8, 3);
    bell.cubicTo(13, 3, 12, 10, 13, 12);
    bell.closeSubpath();
    p.drawPath(bell);
    p.drawEllipse(QPointF(8, 13.5), 1.5, 1.5);
    return pm;
}

// Normal, Default, Disabled, Picture, Flat and Latin are set while the button is built. Only
// Hover, FlatHover, Pressed and Focused need an event afterwards.
enum class Look { Normal, Hover, Pressed, Focused, Default, Disabled, Picture, Flat, FlatHover, Latin };

// Sends a synthetic event in place of a real pointer or key, since the window is offscreen. Looks
// that reach the default case send nothing.
void applyLook(Command* b, Look look)
{
    switch (look) {
    case Look::Hover:
    case Look::FlatHover: {
        // Both local positions are (5, 5), inside the 118 by 41 button.
        QEnterEvent e(QPointF(5, 5), QPointF(5, 5), b->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(b, &e);
        break;
    }
    case Look::Pressed: {
        const QPointF at(20, 10);
        // The press is sent with no release, so the button is still drawn pressed when it is
        // grabbed.
        QMouseEvent e(QEvent::MouseButtonPress, at, b->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(b, &e);
        break;
    }
    case Look::Focused: {
        QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(b, &e);
        break;
    }
    default:
        break;
    }
}

Command* makeButton(QWidget* parent, Look look)
{
    auto* b = new Command(parent);
    QFont font = suite::classicFont(8);
    font.setBold(true);
    b->setFont(font);
    b->setCaption(QStringLiteral("حفظ الإعدادات"));
    b->setForeColor(0x00404040);
    b->setFixedSize(118, 41); // 1770 x 615 twips
    // These settings override the defaults above. Latin and Flat replace the caption, and both set
    // back style 1; Flat also sets a back colour.
    switch (look) {
    case Look::Default: b->setDisplayAsDefault(true); break;
    case Look::Disabled: b->setEnabled(false); break;
    case Look::Picture: b->setPicture(bellPicture()); break;
    case Look::Latin:
        b->setCaption(QStringLiteral("Update"));
        b->setBackStyle(1);
        break;
    case Look::Flat:
    case Look::FlatHover:
        b->setBackStyle(1);
        b->setBackColor(0x0000FF00);
        b->setCaption(QStringLiteral("إيقاف مؤقت"));
        break;
    default: break;
    }
    return b;
}

QWidget* single(Look look)
{
    auto* host = new QWidget;
    host->setLayoutDirection(Qt::RightToLeft);
    // 134 by 57 leaves an 8-pixel margin around the button placed at (8, 8): 8 + 118 + 8 = 134 and
    // 8 + 41 + 8 = 57.
    host->setFixedSize(134, 57);
    // The host holds the focus, so only the focused look shows the ring.
    host->setFocusPolicy(Qt::StrongFocus);
    host->setFocus();
    Command* b = makeButton(host, look);
    b->move(8, 8);
    // The zero-delay timer fires once the render's event loop runs after show, so the event
    // reaches a shown button. With b as the context, the timer is dropped if b is gone.
    QTimer::singleShot(0, b, [b, look] { applyLook(b, look); });
    return host;
}

QWidget* overview()
{
    auto* host = new QWidget;
    host->setLayoutDirection(Qt::RightToLeft);
    host->setFocusPolicy(Qt::StrongFocus);
    host->setFocus();
    auto* grid = new QGridLayout(host);
    // Nine looks in a 3 by 3 grid; Latin appears only on its own.
    const std::pair<Look, const char*> looks[] = {
        {Look::Normal, "عادي"},      {Look::Hover, "تحت المؤشر"}, {Look::Pressed, "مضغوط"},
        {Look::Focused, "مركز"},    {Look::Default, "افتراضي"},  {Look::Disabled, "معطل"},
        {Look::Picture, "بصورة"},   {Look::Flat, "مسطح"},        {Look::FlatHover, "مسطح تحت المؤشر"},
    };
    int i = 0;
    for (const auto& [look, name] : looks) {
        Command* b = makeButton(host, look);
        // Each look takes two grid rows, the label above the button: i = 4 gives rows 2 and 3 in
        // column 1.
        grid->addWidget(new QLabel(QString::fromUtf8(name), host), (i / 3) * 2, i % 3);
        grid->addWidget(b, (i / 3) * 2 + 1, i % 3);
        // A plain copy can be captured by the lambda, which a structured binding cannot be before
        // C++20.
        const Look l = look;
        QTimer::singleShot(0, b, [b, l] { applyLook(b, l); });
        ++i;
    }
    return host;
}

// "all" grabs the whole grid; each other entry grabs one button on its own host.
GalleryEntry eAll("nudgewell.Command", "all", [] { return overview(); });
GalleryEntry eNormal("nudgewell.Command", "normal", [] { return single(Look::Normal); });
GalleryEntry eHover("nudgewell.Command", "hover", [] { return single(Look::Hover); });
GalleryEntry ePressed("nudgewell.Command", "pressed", [] { return single(Look::Pressed); });
GalleryEntry eFocused("nudgewell.Command", "focused", [] { return single(Look::Focused); });
GalleryEntry eDefault("nudgewell.Command", "default", [] { return single(Look::Default); });
GalleryEntry eDisabled("nudgewell.Command", "disabled", [] { return single(Look::Disabled); });
GalleryEntry ePicture("nudgewell.Command", "picture", [] { return single(Look::Picture); });
GalleryEntry eFlat("nudgewell.Command", "flat", [] { return single(Look::Flat); });
GalleryEntry eLatin("nudgewell.Command", "latin", [] { return single(Look::Latin); });

} // namespace
