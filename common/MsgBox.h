#pragma once
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace suite {

// Button sets and answers keep the classic numeric values, so callers read like the forms they come from.
enum MsgButtons { MsgOkOnly = 0, MsgOkCancel = 1, MsgYesNoCancel = 3, MsgYesNo = 4 };
enum MsgIcon { MsgNoIcon = 0, MsgCritical = 16, MsgQuestion = 32, MsgExclamation = 48, MsgInformation = 64 };
enum MsgResult { MsgOk = 1, MsgCancel = 2, MsgYes = 6, MsgNo = 7 };

struct MsgBoxRequest {
    QString text;
    QString title; // already resolved: the program's title when the caller gave none
    int buttons = MsgOkOnly;
    int icon = MsgNoIcon;
};

// Every message box of the suite goes through here. A box without a title of its own
// carries the program's title. Modal; returns the answer.
int msgBox(QWidget* parent, const QString& text, int buttons = MsgOkOnly, int icon = MsgNoIcon,
           const QString& title = QString());

// A box with OK only that waits for no answer: the program goes on while it shows (a box shown
// from a timer must not hold up the work the timer interrupted). Recorded as msgBox is.
void msgBoxModeless(QWidget* parent, const QString& text, int icon = MsgNoIcon, const QString& title = QString());

using MsgBoxHook = std::function<int(const MsgBoxRequest&)>;
// Replaces the real box (tests); an empty hook restores it.
void setMsgBoxHook(MsgBoxHook hook);

// Test helper: records every box and answers from a queue (then with the first button).
class MsgBoxRecorder {
public:
    MsgBoxRecorder();
    ~MsgBoxRecorder();
    MsgBoxRecorder(const MsgBoxRecorder&) = delete;
    MsgBoxRecorder& operator=(const MsgBoxRecorder&) = delete;

    void setNextAnswers(std::vector<int> answers) { m_answers = std::move(answers); }
    const std::vector<MsgBoxRequest>& shown() const { return m_shown; }
    void clear() { m_shown.clear(); }

private:
    std::vector<MsgBoxRequest> m_shown;
    std::vector<int> m_answers;
};

} // namespace suite
