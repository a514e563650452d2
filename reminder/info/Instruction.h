#pragma once
// Instructions and notes about the program.
#include "reminder/info/InfoWidgets.h"

namespace nudgewell {

class Instruction : public info::InfoDialog {
    Q_OBJECT
public:
    explicit Instruction(QWidget* parent = nullptr);

    // The instructions as this build's windows name their controls.
    static QString text();

    info::TextBox* Text1 = nullptr;
    Command* OkButton = nullptr;
};

} // namespace nudgewell
