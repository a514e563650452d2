/*
 * Builds the about-the-author dialog from two tables of text pairs. Each particular becomes a
 * field label and a value label on a fixed row, and each contact becomes a caption beside a
 * read-only line box. A round hot label stands in for OK: its own mouse signals drive its colour,
 * and the dialog's mouse moves over bare background reset it. Painting adds two outlined bands and
 * a circle beneath the labels.
 */
#include "reminder/info/aboutmeform.h"

#include "common/AppSetup.h"
#include "common/Twips.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace nudgewell {

using suite::bgrColor;
using suite::twRect;

namespace {
const unsigned int kRed = 0x000000FF;
const unsigned int kBlue = 0x00FF0000;
const unsigned int kBlack = 0x00000000;
const unsigned int kBand = 0x00FFC0C0;
const unsigned int kCircle = 0x00C0C0FF;

struct Row {
    const char* field;
    const char* value;
};
// The author's particulars and addresses are the program's own placeholders.
const Row kParticulars[] = {
    {"الاسم :", "فريق تطوير Nudgewell"},
    {"تاريخ الميلاد :", "غير مذكور"},
    {"الجنسية :", "غير مذكورة"},
    {"الإقامة :", "غير مذكورة"},
};
const Row kContacts[] = {
    {"البريد :", "author@example.org"},
    {"المراسلة :", "author.chat@example.com"},
    {"الدعم :", "support@example.org"},
};
} // namespace

aboutmeform::aboutmeform(QWidget* parent) : info::InfoDialog(parent, QStringLiteral("عن المبرمج"), 4770, 4275)
{
    setObjectName(QStringLiteral("aboutmeform"));
    // Without tracking, moves with no button held would not reach mouseMoveEvent, and the OK label
    // would keep its hover red after the pointer leaves it.
    setMouseTracking(true);

    Label10 = info::makeLabel(this, twRect(1320, 120, 2415, 375), QStringLiteral("بسم الله الرحمن الرحيم"),
                              Qt::AlignHCenter, true);
    QFont basmala(QStringLiteral("Arabic Transparent"));
    basmala.setPointSizeF(12);
    basmala.setBold(true);
    Label10->setFont(basmala);

    // The rows are 360 twips apart. The loop reads exactly four entries, so this array and
    // kParticulars must both hold four.
    const int rowTops[] = {810, 1170, 1530, 1890};
    for (int i = 0; i < 4; ++i) {
        QLabel* field = info::makeLabel(this, twRect(3360, rowTops[i], 1260, 255), QString::fromUtf8(kParticulars[i].field),
                                        Qt::AlignRight, true);
        QLabel* value = info::makeLabel(this, twRect(1140, rowTops[i], 2160, 255), QString::fromUtf8(kParticulars[i].value),
                                        Qt::AlignRight, true);
        info::setTextColor(value, bgrColor(0x00800000));
        fieldLabels << field;
        valueLabels << value;
    }

    Label9 = new info::HotLabel(this);
    // Centred over the circle, a little wider than the classic 375 (555, 1350) so the bold
    // caption is not cut.
    Label9->setGeometry(twRect(495, 1350, 465, 255));
    Label9->setText(QStringLiteral("OK"));
    Label9->setAlignment(Qt::AlignCenter);
    // A Latin face: the Arabic substitute's tall line would push the caption out of the label.
    QFont okFont(QStringLiteral("DejaVu Sans"));
    okFont.setPointSizeF(11);
    okFont.setBold(true);
    Label9->setFont(okFont);
    Label9->setCursor(Qt::PointingHandCursor);
    Label9->setAccessibleName(QStringLiteral("موافق"));
    Label9->setActsAsButton(true);
    Label9->setAccessibleDescription(QStringLiteral("إغلاق النافذة"));
    // Hover paints the label red and a press paints it blue; only a move over bare dialog
    // background brings it back to black.
    connect(Label9, &info::HotLabel::mouseMoved, this, [this] { info::setTextColor(Label9, bgrColor(kRed)); });
    connect(Label9, &info::HotLabel::mouseDown, this, [this] { info::setTextColor(Label9, bgrColor(kBlue)); });
    connect(Label9, &info::HotLabel::clicked, this, [this] {
        info::setTextColor(Label9, bgrColor(kBlue));
        accept();
    });

    Label11 = info::makeLabel(this, twRect(3720, 2640, 855, 255), QStringLiteral(" :للتواصل"), Qt::AlignRight, true);

    const int contactTops[] = {2955, 3345, 3720};
    for (int i = 0; i < 3; ++i) {
        const QString channel = QString::fromUtf8(kContacts[i].field);
        // The extra 15 twips centre the 255-twip caption on its 285-twip box: (285 - 255) / 2 =
        // 15.
        QLabel* label = info::makeLabel(this, twRect(3240, contactTops[i] + 15, 1380, 255), channel, Qt::AlignRight, true);
        QLineEdit* box = info::makeLineBox(this, twRect(240, contactTops[i], 2880, 285),
                                           QString::fromUtf8(kContacts[i].value), channel);
        label->setBuddy(box);
        channelLabels << label;
        contactBoxes << box;
    }

    // Focus starts on the OK label, which the hot label clicks on Enter or Space, closing the
    // dialog.
    Label9->setFocus();
    placeClientAt(2445, 1950);
}

void aboutmeform::mouseMoveEvent(QMouseEvent* e)
{
    // childAt is null only over the dialog's own background or its painted shapes, never over a
    // label or box, so passing over the other children leaves the OK colour as it was.
    if (!childAt(e->position().toPoint())) info::setTextColor(Label9, bgrColor(kBlack));
    QDialog::mouseMoveEvent(e);
}

void aboutmeform::paintEvent(QPaintEvent* e)
{
    QDialog::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen outline(palette().color(QPalette::WindowText), 1);
    // Shape2: the band across the top; Shape1: the band behind the contact rows.
    p.setPen(outline);
    p.setBrush(bgrColor(kBand));
    // The band starts at -120 twips and is 4935 wide, past both edges of the 4770-twip client
    // area, so only its top and bottom outlines show; the half-pixel inset keeps the 1-pixel pen
    // on whole pixels.
    p.drawRect(QRectF(twRect(-120, 0, 4935, 495)).adjusted(0.5, 0.5, -0.5, -0.5));
    p.drawRect(QRectF(twRect(-120, 2535, 4935, 1905)).adjusted(0.5, 0.5, -0.5, -0.5));
    // Shape3: the largest circle in its rectangle, centred, under the OK label.
    const QRectF box = twRect(480, 1200, 495, 615);
    // The 495 by 615 twip box is narrower than it is tall, so the diameter is its width less one
    // pixel, and moveCenter centres the circle vertically in the box.
    const qreal d = qMin(box.width(), box.height()) - 1;
    QRectF circle(0, 0, d, d);
    circle.moveCenter(box.center());
    p.setBrush(bgrColor(kCircle));
    p.drawEllipse(circle);
}

} // namespace nudgewell
