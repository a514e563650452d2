/*
 * Builds a fixed-size support dialog: a scrolling read-only box shows one resource text, while a
 * second resource text is kept in a field and never shown. One button puts that hidden text on the
 * clipboard and confirms with a message box; the other closes the dialog through accept. The
 * constructor loads both texts before making the buttons, then wires them, sets focus and centres
 * the window.
 */
#include "reminder/info/Form6.h"

#include "common/AppSetup.h"
#include "common/Desktop.h"
#include "common/MsgBox.h"
#include "common/Twips.h"
#include "reminder/button/Command.h"

namespace nudgewell {

using suite::twRect;

const QString Form6::kCopiedMessage = QStringLiteral(
    "لقد تم نقل نص موضوع كامل عن البرنامج الى الحافظة\r\n"
    "كل ما عليك فعله الآن هو الذهاب الى المكان المطلوب وعمل لصق وسيظهر لديك النص كاملاً");

// The 4650 × 3315 twip client size is fixed by InfoDialog, and placeCentred centres that size.
Form6::Form6(QWidget* parent) : info::InfoDialog(parent, QStringLiteral("*** دعم البرنامج ونشرهِ ***"), 4650, 3315)
{
    setObjectName(QStringLiteral("Form6"));

    Text1 = info::makeTextBox(this, twRect(120, 120, 4335, 2655), Qt::AlignRight, true,
                              QStringLiteral("طرق دعم البرنامج ونشره"));
    info::setTextColor(Text1, suite::bgrColor(0x00008000));
    info::setBoxText(Text1, info::resourceText(QStringLiteral("support.txt")));
    // If the resource cannot be opened, resourceText returns an empty string, so Text2 stays empty
    // and that is what gets copied.
    Text2 = info::resourceText(QStringLiteral("share.txt"));

    Command2 = info::makeButton(this, twRect(120, 2880, 1935, 375), QStringLiteral("نسخ الموضوع"), 0x00000000,
                                QStringLiteral("نسخ الموضوع"));
    Command1 = info::makeButton(this, twRect(2520, 2880, 1935, 375), QStringLiteral("وشكراً جزيلاً"), 0x00000000,
                                QStringLiteral("وشكراً جزيلاً"));
    connect(Command2, &Command::Click, this, &Form6::Command2_Click);
    connect(Command1, &Command::Click, this, &Form6::Command1_Click);
    // Tab moves from Command1 to Command2.
    setTabOrder(Command1, Command2); // right to left

    Command2->setFocus();
    placeCentred();
}

void Form6::Command2_Click()
{
    suite::loadArabicKeyboardLayout();
    suite::setClipboardText(Text2);
    suite::msgBox(this, kCopiedMessage, suite::MsgOkOnly, suite::MsgInformation, QStringLiteral("Nudgewell"));
}

// accept closes the dialog with an accepted result; nothing else is saved.
void Form6::Command1_Click() { accept(); }

} // namespace nudgewell
