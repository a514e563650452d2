#pragma once
// Support and sharing: how to help the program, and a ready-made announcement to copy.
#include "reminder/info/InfoWidgets.h"

namespace nudgewell {

class Form6 : public info::InfoDialog {
    Q_OBJECT
public:
    static const QString kCopiedMessage;

    explicit Form6(QWidget* parent = nullptr);

    info::TextBox* Text1 = nullptr;       // the support text
    QString Text2;                         // the share text (never shown)
    Command* Command2 = nullptr; // copy
    Command* Command1 = nullptr; // thanks

public Q_SLOTS:
    void Command2_Click();
    void Command1_Click();
};

} // namespace nudgewell
