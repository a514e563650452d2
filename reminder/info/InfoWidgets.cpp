/*
 * Shared pieces for the information dialogs. Resource texts and pictures are loaded from the
 * library's Qt resources, which are registered on first use. Factory functions build widgets at
 * twip-derived rectangles. TextBox is a read-only right-to-left text view that can tighten its
 * line spacing until the text fits. HotLabel is a clickable label whose mouse, keyboard and
 * accessibility paths all emit the same signals. InfoDialog is a fixed-size tool window that
 * callers place by twips or centre on a screen.
 */
#include "reminder/info/InfoWidgets.h"

#include "common/Align.h"
#include "common/LocaleDigits.h"
#include "common/ClassicFont.h"
#include "common/SvgPicture.h"
#include "common/Twips.h"
#include "reminder/button/Command.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessibleWidget>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextOption>

// Resources of a static library are registered by hand: nothing else pulls them in.
// Q_INIT_RESOURCE declares its function in the enclosing namespace, so this stays outside any.
static void initInfoResources()
{
    // A function-local static is initialised only once, even across threads, so the resources are
    // registered on the first call and later calls do nothing.
    static const bool done = [] {
        Q_INIT_RESOURCE(nudgewell_info);
        return true;
    }();
    Q_UNUSED(done);
}

namespace nudgewell {

namespace info {

QString resourceText(const QString& name)
{
    initInfoResources();
    QFile f(QStringLiteral(":/nudgewell/info/") + name);
    // A missing resource gives an empty string, not an error, so the caller's box is simply left
    // blank.
    if (!f.open(QIODevice::ReadOnly)) return QString();
    // Trailing newlines are chopped, so "abc\n\n" becomes "abc" and no empty blocks end the
    // document.
    QString text = QString::fromUtf8(f.readAll());
    while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    return text;
}

QPixmap resourcePicture(const QString& name, const QSize& size)
{
    initInfoResources();
    // Without an application object the picture is drawn at a ratio of 1.
    const qreal dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // A name that already starts with ':' is used as a full resource path.
    const QString path = name.startsWith(QLatin1Char(':')) ? name : QStringLiteral(":/nudgewell/info/") + name;
    QPixmap pixmap = suite::svgPicture(path, size, dpr);
    // The placeholder is made only for a non-empty size; a missing picture with an empty size
    // comes back as a null pixmap.
    if (pixmap.isNull() && !size.isEmpty()) {
        // A missing picture leaves its place empty, as the window was laid out with it.
        pixmap = QPixmap(size * dpr);
        pixmap.fill(Qt::transparent);
        pixmap.setDevicePixelRatio(dpr);
    }
    return pixmap;
}

// The alignment is converted once and stored, because both the default option here and each block
// format in setBoxText use it.
TextBox::TextBox(QWidget* parent, Qt::Alignment align) : QTextEdit(parent), m_align(suite::onScreen(align))
{
    setReadOnly(true);
    setAcceptRichText(false);
    setLayoutDirection(Qt::RightToLeft);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    // Read-only, yet the keyboard still moves through the text and selects it for copying.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    document()->setDocumentMargin(2);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(m_align);
    option.setTextDirection(Qt::RightToLeft);
    // Long words with no break point are also wrapped, since the horizontal scroll bar is off.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDefaultTextOption(option);
}

void TextBox::setBoxText(const QString& text)
{
    // Numbers in the locale's digits; addresses and file names as they are.
    setPlainText(suite::localDigitsInText(text));
    // The alignment and line height are held in each block's format, so they are merged over the
    // whole document after setPlainText has replaced the blocks.
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(m_align);
    format.setLayoutDirection(Qt::RightToLeft);
    format.setLineHeight(m_lineHeight, QTextBlockFormat::ProportionalHeight);
    all.mergeBlockFormat(format);
    // Each new text starts at its beginning, not at the old scroll position.
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

bool TextBox::textFits()
{
    // The layout is redone at the viewport's current width, so the measurement matches what is
    // shown.
    document()->setTextWidth(viewport()->width());
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    qreal bottom = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        if (!b.text().trimmed().isEmpty()) bottom = layout->blockBoundingRect(b).bottom();
    return bottom <= viewport()->height();
}

void TextBox::setFittedText(const QString& text, int minPercent)
{
    // Each pass applies the text at the current line height and stops when it fits or when another
    // 5-point step would go below minPercent. Starting at 100 with minPercent 80, it tries 100,
    // 95, 90, 85 and 80, then stops because 75 is less than 80. m_lineHeight keeps its reduced
    // value for later calls.
    for (;;) {
        setBoxText(text);
        if (textFits() || m_lineHeight - 5 < minPercent) break;
        m_lineHeight -= 5;
    }
    // The scroll bar is turned on only when the text still overflows at the smallest allowed
    // spacing.
    if (!textFits()) setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

TextBox* makeTextBox(QWidget* parent, const QRect& rect, Qt::Alignment align, bool verticalScrollBar,
                     const QString& accessibleName)
{
    auto* box = new TextBox(parent, align);
    box->setGeometry(rect);
    box->setVerticalScrollBarPolicy(verticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    box->setAccessibleName(accessibleName);
    return box;
}

QLineEdit* makeLineBox(QWidget* parent, const QRect& rect, const QString& text, const QString& accessibleName)
{
    auto* box = new QLineEdit(parent);
    box->setGeometry(rect);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    box->setText(text);
    // Cursor position 0 keeps the start of a long text in view.
    box->setCursorPosition(0);
    box->setAccessibleName(accessibleName);
    return box;
}

QLabel* makeLabel(QWidget* parent, const QRect& rect, const QString& text, Qt::Alignment align, bool transparent)
{
    auto* label = new QLabel(suite::localDigitsInText(text), parent);
    label->setGeometry(rect);
    // Labels are lower than the substitute fonts' line: centring keeps the glyphs inside.
    label->setAlignment(suite::onScreen(align | Qt::AlignVCenter));
    // A transparent label does not paint its background, so the parent shows through.
    label->setAutoFillBackground(!transparent);
    return label;
}

QLabel* makePicture(QWidget* parent, const QRect& rect, const QString& pictureName, const QString& accessibleName)
{
    auto* picture = new QLabel(parent);
    picture->setGeometry(rect);
    picture->setScaledContents(true);
    // The picture is rendered at the rectangle's size, and scaledContents stretches it if the
    // label is resized.
    picture->setPixmap(resourcePicture(pictureName, rect.size()));
    picture->setAccessibleName(accessibleName);
    return picture;
}

Command* makeButton(QWidget* parent, const QRect& rect, const QString& caption, quint32 foreColor,
                               const QString& accessibleName)
{
    auto* button = new Command(parent);
    button->setGeometry(rect);
    button->setFont(suite::classicFont());
    button->setCaption(caption);
    button->setForeColor(foreColor);
    button->setAccessibleName(accessibleName);
    return button;
}

void setTextColor(QWidget* w, const QColor& c)
{
    // Both roles are set because labels paint with WindowText and text edits with Text; textColor
    // reads back whichever role the widget uses.
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    w->setPalette(pal);
}

QColor textColor(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) ? w->palette().color(QPalette::WindowText) : w->palette().color(QPalette::Text);
}

namespace {

class HotLabelAccessible : public QAccessibleWidget {
public:
    explicit HotLabelAccessible(HotLabel* l) : QAccessibleWidget(l, QAccessible::Link) {}
    HotLabel* label() const { return static_cast<HotLabel*>(widget()); }

    // The role is checked on each query, so it follows actsAsButton at the moment it is asked.
    QAccessible::Role role() const override { return label()->actsAsButton() ? QAccessible::Button : QAccessible::Link; }

    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        // With no accessible name set, the label's visible text is used as the name.
        return t == QAccessible::Name && own.isEmpty() ? label()->text() : own;
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action != pressAction()) return QAccessibleWidget::doAction(action);
        // As the keyboard presses it.
        Q_EMIT label()->mouseDown();
        Q_EMIT label()->clicked();
    }
};

QAccessibleInterface* hotLabelFactory(const QString&, QObject* object)
{
    auto* l = qobject_cast<HotLabel*>(object);
    return l ? new HotLabelAccessible(l) : nullptr;
}

} // namespace

HotLabel::HotLabel(QWidget* parent) : QLabel(parent)
{
    // The comma expression installs the factory once, when the first HotLabel is built.
    static const bool installed = (QAccessible::installFactory(hotLabelFactory), true);
    Q_UNUSED(installed);
    // Mouse tracking makes mouseMoved fire even when no button is held.
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
}

void HotLabel::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    Q_EMIT mouseMoved();
}

void HotLabel::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    // mouseDown is emitted for any button, but only a left press arms the click.
    if (e->button() == Qt::LeftButton) m_leftDown = true;
    Q_EMIT mouseDown();
}

void HotLabel::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    if (e->button() != Qt::LeftButton || !m_leftDown) return;
    m_leftDown = false;
    // A click needs a left press on this label and a release inside it, so dragging off the label
    // cancels the click.
    if (rect().contains(e->position().toPoint())) Q_EMIT clicked();
}

void HotLabel::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        e->accept();
        Q_EMIT mouseDown();
        Q_EMIT clicked();
        return;
    default:
        QLabel::keyPressEvent(e);
    }
}

InfoDialog::InfoDialog(QWidget* parent, const QString& caption, double clientWidthTw, double clientHeightTw)
    : QDialog(parent)
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    // The client size is given in twips and converted once; the dialog cannot be resized.
    setFixedSize(suite::twSize(clientWidthTw, clientHeightTw));
}

void InfoDialog::placeClientAt(double xTw, double yTw)
{
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    // The offset is measured from the full screen geometry, not the available area.
    setGeometry(QRect(origin + suite::twPoint(xTw, yTw), size()));
}

void InfoDialog::placeCentred() { centreOnScreen(this); }

void centreOnScreen(QWidget* w)
{
    const QScreen* screen = w->parentWidget() ? w->parentWidget()->screen() : QGuiApplication::primaryScreen();
    // With no screen the widget is left where it is; otherwise it is centred in the available
    // area, which excludes the taskbar.
    if (!screen) return;
    QRect r(QPoint(), w->size());
    r.moveCenter(screen->availableGeometry().center());
    w->setGeometry(r);
}

} // namespace info

} // namespace nudgewell
