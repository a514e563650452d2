#include "common/MsgBox.h"
#include "common/AppSetup.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace suite {
namespace {

MsgBoxHook& hookStorage()
{
    static MsgBoxHook hook;
    return hook;
}

int showReal(QWidget* parent, const MsgBoxRequest& r)
{
    QMessageBox box(parent);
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
    struct Map { QMessageBox::StandardButton button; int result; };
    std::vector<Map> map;
    switch (r.buttons) {
    case MsgOkCancel: map = {{QMessageBox::Ok, MsgOk}, {QMessageBox::Cancel, MsgCancel}}; break;
    case MsgYesNoCancel: map = {{QMessageBox::Yes, MsgYes}, {QMessageBox::No, MsgNo}, {QMessageBox::Cancel, MsgCancel}}; break;
    case MsgYesNo: map = {{QMessageBox::Yes, MsgYes}, {QMessageBox::No, MsgNo}}; break;
    default: map = {{QMessageBox::Ok, MsgOk}}; break;
    }
    QMessageBox::StandardButtons set;
    for (const Map& m : map) set |= m.button;
    box.setStandardButtons(set);
    box.setDefaultButton(map.front().button);
    if (auto* b = box.button(QMessageBox::Ok)) b->setText(QStringLiteral("موافق"));
    if (auto* b = box.button(QMessageBox::Cancel)) b->setText(QStringLiteral("إلغاء"));
    if (auto* b = box.button(QMessageBox::Yes)) b->setText(QStringLiteral("نعم"));
    if (auto* b = box.button(QMessageBox::No)) b->setText(QStringLiteral("لا"));
    box.exec();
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
    if (hookStorage()) return hookStorage()(r);
    return showReal(parent, r);
}

void setMsgBoxHook(MsgBoxHook hook) { hookStorage() = std::move(hook); }

MsgBoxRecorder::MsgBoxRecorder()
{
    setMsgBoxHook([this](const MsgBoxRequest& r) {
        m_shown.push_back(r);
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

MsgBoxRecorder::~MsgBoxRecorder() { setMsgBoxHook({}); }

} // namespace suite
