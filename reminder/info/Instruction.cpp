#include "reminder/info/Instruction.h"

#include "common/AppSetup.h"
#include "common/Twips.h"
#include "reminder/button/Command.h"
#include "reminder/settings/Form3.h"
#include "reminder/settings/StartUP.h"

namespace nudgewell {

using suite::twRect;

QString Instruction::text()
{
    // Names that differ between platforms, or that the settings dialog owns, come from where the
    // controls take them.
    QString text = info::resourceText(QStringLiteral("instructions.txt"));
    text.replace(QStringLiteral("{startup-caption}"), StartUP::caption());
    text.replace(QStringLiteral("{program-options-tab}"), Form3::tabCaptions().at(Form3::kProgramTab).trimmed());
    return text;
}

Instruction::Instruction(QWidget* parent)
    : info::InfoDialog(parent, QStringLiteral(" تعليمات وارشادات حول البرنامج"), 5970, 5640)
{
    setObjectName(QStringLiteral("Instruction"));

    Text1 = info::makeTextBox(this, twRect(120, 120, 5655, 4695), Qt::AlignRight, true,
                              QStringLiteral("التعليمات والإرشادات"));
    info::setTextColor(Text1, suite::bgrColor(0x00800000));
    info::setBoxText(Text1, text());

    OkButton = info::makeButton(this, twRect(1320, 5040, 3255, 495), QStringLiteral("OK"), 0x00000000,
                                QStringLiteral("موافق"));
    connect(OkButton, &Command::Click, this, &QDialog::accept);
    OkButton->setFocus();
    // Placed where the window system puts new windows.
}

} // namespace nudgewell
