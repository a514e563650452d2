/*
 * Shows message boxes, or hands them to a hook that tests install. msgBox and msgBoxModeless build
 * a MsgBoxRequest, with the program title when none is given, and pass it to the hook if one is
 * set. Otherwise setUp turns the request into a right-to-left QMessageBox with Arabic button
 * captions and returns the pairs that map each standard button to its result. showReal runs the
 * box modally and maps the clicked button back to a result. MsgBoxRecorder installs a hook that
 * records each request and answers from a queue.
 */
#include "common/MsgBox.h"
#include "common/AppSetup.h"

#include <QAbstractButton>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>

namespace suite {
namespace {

MsgBoxHook& hookStorage()
{
    static MsgBoxHook hook;
    return hook;
}

// A box whose owner is hidden (or absent) is centred on the screen; over a hidden owner it
// would sit where that window once was, or never was.
class Box : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    // Set by the caller before the box is shown; only showEvent reads it.
    bool centreOnScreen = false;

protected:
    void showEvent(QShowEvent* e) override
    {
        QMessageBox::showEvent(e);
        if (!centreOnScreen) return;
        // The screen under the mouse pointer is used, then the primary screen; with neither the
        // box stays where Qt put it.
        QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen) screen = QGuiApplication::primaryScreen();
        if (!screen) return;
        QRect r = geometry();
        // Only the position changes: the box keeps its size and is centred in the screen's
        // available area.
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
};

struct Map { QMessageBox::StandardButton button; int result; };

std::vector<Map> setUp(Box& box, const MsgBoxRequest& r)
{
    box.setWindowTitle(r.title);
    box.setText(r.text);
    box.setLayoutDirection(Qt::RightToLeft);
    switch (r.icon) {
    case MsgCritical: box.setIcon(QMessageBox::Critical); break;
    case MsgQuestion: box.setIcon(QMessageBox::Question); break;
    case MsgExclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    std::vector<Map> map;
    // Any value not listed, the Ok-only kind included, gets a single Ok button.
    switch (r.buttons) {
    case MsgOkCancel: map = {{QMessageBox::Ok, MsgOk}, {QMessageBox::Cancel, MsgCancel}}; break;
    case MsgYesNoCancel: map = {{QMessageBox::Yes, MsgYes}, {QMessageBox::No, MsgNo}, {QMessageBox::Cancel, MsgCancel}}; break;
    case MsgYesNo: map = {{QMessageBox::Yes, MsgYes}, {QMessageBox::No, MsgNo}}; break;
    default: map = {{QMessageBox::Ok, MsgOk}}; break;
    }
    QMessageBox::StandardButtons set;
    for (const Map& m : map) set |= m.button;
    box.setStandardButtons(set);
    // The first pair is the default, Ok or Yes; the last pair is taken as the cancelling answer.
    box.setDefaultButton(map.front().button);
    // button() returns null for buttons the box does not have, so only the present ones are
    // relabelled.
    if (auto* b = box.button(QMessageBox::Ok)) b->setText(QStringLiteral("موافق"));
    if (auto* b = box.button(QMessageBox::Cancel)) b->setText(QStringLiteral("إلغاء"));
    if (auto* b = box.button(QMessageBox::Yes)) b->setText(QStringLiteral("نعم"));
    if (auto* b = box.button(QMessageBox::No)) b->setText(QStringLiteral("لا"));
    // The style's button pictures push a right-to-left caption past the button's left edge.
    for (QAbstractButton* b : box.buttons()) b->setIcon(QIcon());
    return map;
}

int showReal(QWidget* parent, const MsgBoxRequest& r)
{
    // A parent whose window is hidden is treated as no parent, and the box is centred on the
    // screen instead.
    const bool ownerShown = parent && parent->window()->isVisible();
    Box box(ownerShown ? parent : nullptr);
    box.centreOnScreen = !ownerShown;
    const std::vector<Map> map = setUp(box, r);
    box.exec();
    // Closing without a button gives no match below and falls to the fallback: No for yes/no,
    // Cancel for the kinds with Cancel, Ok for a lone Ok.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const Map& m : map)
        if (m.button == clicked) return m.result;
    // Escape or the close box: the cancelling answer where there is one.
    return map.size() > 1 ? map.back().result : MsgOk;
}

} // namespace

int msgBox(QWidget* parent, const QString& text, int buttons, int icon, const QString& title)
{
    MsgBoxRequest r;
    r.text = text;
    r.title = title.isEmpty() ? programTitle() : title;
    r.buttons = buttons;
    r.icon = icon;
    // With a hook set no window is made, and the hook's answer is returned as the result.
    if (hookStorage()) return hookStorage()(r);
    return showReal(parent, r);
}

void msgBoxModeless(QWidget* parent, const QString& text, int icon, const QString& title)
{
    MsgBoxRequest r;
    r.text = text;
    r.title = title.isEmpty() ? programTitle() : title;
    r.icon = icon;
    // The hook's return value is ignored; a modeless box has no answer.
    if (hookStorage()) {
        hookStorage()(r);
        return;
    }
    const bool ownerShown = parent && parent->window()->isVisible();
    auto* box = new Box(ownerShown ? parent : nullptr);
    box->centreOnScreen = !ownerShown;
    // The box deletes itself when closed; the caller keeps no pointer to it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    // The button map is discarded, since nothing reads the click.
    setUp(*box, r);
    box->show();
}

void setMsgBoxHook(MsgBoxHook hook) { hookStorage() = std::move(hook); }

MsgBoxRecorder::MsgBoxRecorder()
{
    // Replaces whatever hook was set before; each request is recorded, then answered.
    setMsgBoxHook([this](const MsgBoxRequest& r) {
        m_shown.push_back(r);
        // Queued answers are used first-in first-out; once they run out, Yes is returned for the
        // yes/no kinds and Ok for all others.
        if (!m_answers.empty()) {
            int a = m_answers.front();
            m_answers.erase(m_answers.begin());
            return a;
        }
        switch (r.buttons) {
        case MsgYesNo:
        case MsgYesNoCancel: return int(MsgYes);
        default: return int(MsgOk);
        }
    });
}

// Clears the hook entirely, not back to one set before the recorder, so real boxes return.
MsgBoxRecorder::~MsgBoxRecorder() { setMsgBoxHook({}); }

} // namespace suite
