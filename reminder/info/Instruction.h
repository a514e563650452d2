#pragma once
// Instructions and notes about the program.
#include "reminder/info/InfoWidgets.h"

class QPlainTextEdit;

class Instruction : public info::InfoDialog {
    Q_OBJECT
public:
    explicit Instruction(QWidget* parent = nullptr);

    QPlainTextEdit* Text1 = nullptr;
    Command* OkButton = nullptr;
};
