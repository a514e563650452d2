/*
 * Turns Qt mouse, key, focus and visibility events into the button's classic event model. Buttons,
 * modifiers and keys are mapped to classic codes, and each press, release and move goes through
 * facePress, faceRelease and faceMove, which update FaceState, repaint and emit the signals with
 * coordinates in host units. Mouse events on the picture element are filtered here and replayed as
 * face events in control coordinates. The flags m_pressActive, m_pressOnPicture, m_inDoubleClick
 * and m_cursorInside are shared by these handlers and decide whether a release clicks and whether
 * the hover look shows; after a release the single-shot timer settles hover once.
 */
#include "reminder/button/Command.h"

#include "reminder/core/Clock.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace nudgewell {

using namespace cmdface;

namespace {

// Left, right and middle give 1, 2 and 4; any other button gives 0, which still reaches MouseDown
// but never changes the face.
int qtButtonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// Flags combine, e.g. Shift with Ctrl gives 3.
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
    // Letters give their upper-case code whatever the Shift state, e.g. Key_A gives 65; keypad
    // digits give 96..105, so keypad 5 is 101; F1 gives 112.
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
    // Any other key falls back to the low 16 bits of Qt's key value.
    default: return k & 0xFFFF;
    }
}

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

// ---- Input ----

void Command::facePress(int button, int shift, double x, double y)
{
    // Any press cancels a pending hover check left by the last release.
    m_tmr->stop();
    // Only a left press while the host runs shows the pressed look and sets the focus flag; other
    // buttons still report MouseDown.
    if (button == 1 && m_hostRunning) {
        m_hasFocus = true;
        m_faceState = Pressed;
        Redraw();
    }
    // Kept so a lone double-click event can replay this press, and so faceClick knows which button
    // began it.
    m_lastButton = qint16(button);
    m_lastShift = qint16(shift);
    m_lastX = float(x);
    m_lastY = float(y);
    emit MouseDown(button, shift, toHostX(x), toHostY(y));
}

void Command::faceRelease(int button, int shift, double x, double y)
{
    if (m_hostRunning) {
        // The release shows the hover look at once; the timer then runs tick 20 ms later, which
        // falls back to Normal if the cursor has gone.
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
    // A press on the face clicks only for the left button; a press on the picture clicks with any
    // button.
    if (fromPicture || m_lastButton == 1)
        emit Click();
}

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
    // If the system sent no second press, the last press is replayed so the release that follows
    // has one to end.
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
    // Clicks only when the press began here, the release does not end a double-click and the
    // pointer is still inside: pressing, dragging out and releasing gives MouseUp but no Click.
    const bool clicks = m_pressActive && !m_inDoubleClick && inside;
    m_pressActive = false;
    m_inDoubleClick = false;
    m_cursorInside = inside;
    // A slot on MouseUp or Click may delete the control, so members are touched only while the
    // pointer is still set.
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
    // Only the picture label is filtered; other watched objects get the default handling.
    if (watched != m_img)
        return QWidget::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        // A disabled control swallows every mouse event aimed at its picture.
        if (!isEnabled())
            return true;
        auto* me = static_cast<QMouseEvent*>(e);
        // The label-local position is shifted by the label's offset: a label at (8, 4) hit at (3,
        // 3) gives (11, 7) in control coordinates.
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
            // Uses the label-local position, so releasing on the face beside the picture does not
            // click.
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
        // Returning true keeps the label from handling the mouse event itself.
        return true;
    }
    case QEvent::Enter:
        // Entering the picture still counts as inside the control; returning false lets the label
        // see the event too.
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
    // Taken before KeyDown because the host may set code to 0: that cancels the Click, yet Enter
    // still gets KeyPress 13 and is accepted.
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
    // Printable text without Ctrl or Alt gives its first character; otherwise Enter, and Escape or
    // Backspace as the code stands after KeyDown, give 13, 27 or 8.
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
    // As on press, only Enter is kept; other releases go on to the window.
    if (code == 13)
        e->accept();
    else
        e->ignore();
}

void Command::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    // The focus flag follows Qt's focus here; facePress also sets it on a left press.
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

bool Command::hoverWatchActive() const { return m_tmr->isActive(); }

bool Command::cursorOverControl() const
{
    // Hover needs the cursor inside and the control enabled and visible.
    return m_cursorInside && isEnabled() && isVisible();
}

void Command::evaluateHover()
{
    // No hover change while the host is not running or a press awaits its release.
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
    // A hide sent by the system keeps the state; only an explicit hide clears the cursor, press
    // and timer and drops the hover or pressed look.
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
        // Rechecked after the change: a disabled control is never over, so a hover look falls back
        // to Normal.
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

} // namespace nudgewell
