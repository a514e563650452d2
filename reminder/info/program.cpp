/*
 * Builds the about-the-program dialog. It has a container holding the logo, the name (its font
 * shrunk until it fits) and the version, then a fitted message box, contact addresses, two hot
 * labels that open web addresses, and a completion line made of separate labels. The two links
 * share colour state: hovering turns one red, pressing turns it blue and the other black, and
 * moving over the bare dialog resets both. Painting adds a thick frame around the links and a rule
 * above the completion line.
 */
#include "reminder/info/program.h"

#include "common/AppSetup.h"
#include "common/ClassicFont.h"
#include "common/Desktop.h"
#include "common/LocaleDigits.h"
#include "common/Twips.h"
#include "reminder/button/Command.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace nudgewell {

using suite::bgrColor;
using suite::twRect;

const QUrl program::kSiteUrl(QStringLiteral("https://example.org/nudgewell"));
const QUrl program::kProgrammingUrl(QStringLiteral("https://example.com/programming"));

namespace {
const unsigned int kRed = 0x000000FF;
const unsigned int kBlue = 0x00FF0000;
const unsigned int kBlack = 0x00000000;
} // namespace

program::program(QWidget* parent) : info::InfoDialog(parent, QStringLiteral(" عن البرنامج"), 3705, 5055)
{
    setObjectName(QStringLiteral("program"));
    // Tracking lets mouseMoveEvent arrive with no button held, so simply moving off a link onto
    // the bare dialog resets both link colours.
    setMouseTracking(true);

    // A plain container for the logo, name and version: their rectangles are measured from its top
    // left corner, and they inherit its right-to-left direction.
    Picture1 = new QWidget(this);
    Picture1->setGeometry(twRect(765, 120, 2265, 855));
    Picture1->setLayoutDirection(Qt::RightToLeft);
    Image2 = info::makePicture(Picture1, twRect(120, 0, 720, 720), QString::fromLatin1(info::kLogo),
                               QStringLiteral("شعار البرنامج"));
    // The name starts right of the logo rather than over it (classically 480, 240, 1935 x 375),
    // and its font steps down from 15.75 pt until the name fits.
    Label1 = info::makeLabel(Picture1, twRect(870, 180, 1395, 435), QStringLiteral("Nudgewell"), Qt::AlignHCenter, true);
    Label1->setAlignment(Qt::AlignCenter);
    QFont nameFont(QStringLiteral("Arial"));
    nameFont.setBold(true);
    // Steps of 0.75 pt from 15.75 stop at the first size whose text advance fits the label's pixel
    // width; if none does, the loop leaves 8.25 pt, the last size above 8.
    for (qreal pt = 15.75; pt > 8; pt -= 0.75) {
        nameFont.setPointSizeF(pt);
        if (QFontMetrics(nameFont).horizontalAdvance(Label1->text()) <= Label1->width()) break;
    }
    Label1->setFont(nameFont);
    info::setTextColor(Label1, bgrColor(0x000080FF));
    Label2 = info::makeLabel(Picture1, twRect(480, 600, 1695, 255), QStringLiteral("رقم الاصدار: 3.07"),
                             Qt::AlignHCenter, true);
    Label2->setFont(suite::classicFont(9.75));

    Text2 = info::makeTextBox(this, twRect(330, 1035, 3135, 1095), Qt::AlignRight, false,
                              QStringLiteral("كلمة من المبرمج"));
    // Four lines in a box made for four classic lines: drawn closer, never cut off.
    Text2->setLineHeightPercent(70);
    Text2->setFittedText(QStringLiteral("السلام عليكم ورحمة الله وبركاته...\r\n"
                                        "أشكركم على تنزيلكم للبرنامج وكل ما اطلبه \r\n"
                                        "منكم هو دعاء صالح لي ولوالديّ بالرحمة \r\n"
                                        "والمغفرة\r\n"),
                         60);

    Label3 = info::makeLabel(this, twRect(960, 2280, 2655, 255), QStringLiteral("تصميم وبرمجة: فريق تطوير Nudgewell"),
                             Qt::AlignRight, true);
    Image1 = info::makePicture(this, twRect(90, 2475, 480, 480), QStringLiteral("contact.svg"),
                               QStringLiteral("صورة التواصل"));
    Text1 = info::makeTextBox(this, twRect(720, 2520, 1875, 660), Qt::AlignHCenter, false,
                              QStringLiteral("عناوين التواصل مع المبرمج"));
    info::setBoxText(Text1, QStringLiteral("nw@example.org\nhelp@example.com"));
    Label5 = info::makeLabel(this, twRect(2880, 2760, 735, 255), QStringLiteral(" :للتواصل"), Qt::AlignRight, true);
    Label5->setBuddy(Text1);
    Label4 = info::makeLabel(this, twRect(330, 3240, 3135, 255), QStringLiteral("لزيارة الموقع والحصول على المزيد من البرامج"),
                             Qt::AlignRight, true);

    // Links start in the button text colour and keep it until one of the handlers below first
    // recolours them.
    const QColor linkStart = palette().color(QPalette::ButtonText);
    // Captures this and linkStart by reference, both alive while the constructor runs; each link
    // shows and announces only its URL's host, not the whole address.
    auto makeLink = [&](const QRect& r, const QUrl& url, const QString& description) {
        auto* link = new info::HotLabel(this);
        link->setGeometry(r);
        link->setText(url.host());
        link->setAlignment(Qt::AlignCenter);
        // An address is Latin text: a Latin face keeps its line within the low label.
        link->setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
        link->setLayoutDirection(Qt::RightToLeft);
        link->setCursor(Qt::PointingHandCursor);
        link->setAccessibleName(url.host());
        link->setAccessibleDescription(description);
        info::setTextColor(link, linkStart);
        return link;
    };
    Label12 = makeLink(twRect(1245, 3585, 1275, 210), kSiteUrl, QStringLiteral("رابط موقع البرنامج، يفتح في المتصفح"));
    Label7 = makeLink(twRect(1200, 3870, 1335, 225), kProgrammingUrl,
                      QStringLiteral("رابط موقع برمجة، يفتح في المتصفح"));

    connect(Label12, &info::HotLabel::mouseMoved, this, [this] { info::setTextColor(Label12, bgrColor(kRed)); });
    connect(Label7, &info::HotLabel::mouseMoved, this, [this] { info::setTextColor(Label7, bgrColor(kRed)); });
    // Pressing one link paints it blue and the other black, so at most one link shows the pressed
    // colour at a time.
    connect(Label12, &info::HotLabel::mouseDown, this, [this] {
        info::setTextColor(Label12, bgrColor(kBlue));
        info::setTextColor(Label7, bgrColor(kBlack));
    });
    connect(Label7, &info::HotLabel::mouseDown, this, [this] {
        info::setTextColor(Label7, bgrColor(kBlue));
        info::setTextColor(Label12, bgrColor(kBlack));
    });
    // These handlers capture nothing because both addresses are static members.
    connect(Label12, &info::HotLabel::clicked, this, [] { suite::openUrl(kSiteUrl); });
    connect(Label7, &info::HotLabel::clicked, this, [] { suite::openUrl(kProgrammingUrl); });

    // The completion line is six labels placed right to left by falling x: the caption, then the
    // parts with backslash labels between them.
    Label6 = info::makeLabel(this, twRect(1155, 4305, 2415, 255), QStringLiteral("تم الانتهاء من برمجة البرنامج بتاريخ "),
                             Qt::AlignRight, true);
    Label8 = info::makeLabel(this, twRect(930, 4320, 195, 255), QStringLiteral("03"), Qt::AlignRight, true);
    Label11[0] = info::makeLabel(this, twRect(795, 4320, 120, 255), QStringLiteral("\\"), Qt::AlignRight, true);
    Label9 = info::makeLabel(this, twRect(630, 4320, 180, 255), QStringLiteral("11"), Qt::AlignRight, true);
    Label11[1] = info::makeLabel(this, twRect(210, 4320, 375, 255), QStringLiteral("\\"), Qt::AlignRight, true);
    Label10 = info::makeLabel(this, twRect(120, 4320, 375, 255), QStringLiteral("2004"), Qt::AlignRight, true);
    for (QLabel* l : {Label6, Label8, Label11[0], Label9, Label11[1], Label10}) l->setLayoutDirection(Qt::RightToLeft);
    // Screen readers get the whole line as the accessible name of its first part, passed through
    // suite::localDigits.
    Label8->setAccessibleName(suite::localDigits(QStringLiteral("تاريخ الانتهاء 03\\11\\2004")));

    OkButton = info::makeButton(this, twRect(1200, 4560, 1215, 375), QStringLiteral("OK"), 0x00000000,
                                QStringLiteral("موافق"));
    connect(OkButton, &Command::Click, this, &QDialog::accept);

    OkButton->setFocus();
    // Places the client area 2985 twips right of and 1680 twips down from the screen's top left
    // corner.
    placeClientAt(2985, 1680);
}

void program::mouseMoveEvent(QMouseEvent* e)
{
    // Only the window's own background (and the shapes drawn on it) turns both links black.
    if (!childAt(e->position().toPoint())) {
        info::setTextColor(Label12, bgrColor(kBlack));
        info::setTextColor(Label7, bgrColor(kBlack));
    }
    QDialog::mouseMoveEvent(e);
}

void program::paintEvent(QPaintEvent* e)
{
    QDialog::paintEvent(e);
    QPainter p(this);
    // Shape1 frames the two links with a 3-pixel border drawn inside its rectangle.
    QPen frame(palette().color(QPalette::WindowText), 3);
    // Miter joins keep the thick frame's corners square.
    frame.setJoinStyle(Qt::MiterJoin);
    p.setPen(frame);
    p.setBrush(Qt::NoBrush);
    // Insetting by half the 3-pixel pen keeps the whole stroke inside the rectangle around both
    // links, which runs from 3510 to 4125 twips down.
    p.drawRect(QRectF(twRect(720, 3510, 2355, 615)).adjusted(1.5, 1.5, -1.5, -1.5));
    // Line2
    p.setPen(QPen(palette().color(QPalette::WindowText), 1));
    // The rule at 4200 twips lies between the bottom of the link frame (4125) and the completion
    // line (4305).
    p.drawLine(suite::twPoint(3525, 4200), suite::twPoint(165, 4200));
}

} // namespace nudgewell
