/*
 * Builds the about window and the notes window it opens. Form2 lays out labels, two read-only
 * address boxes, a default OK button that accepts, and a note button whose handler runs Form3
 * modally. Form3 reads its text from a Qt resource, HTML-escapes each line and joins the lines
 * with line breaks inside a div whose line height is reduced. Both windows take their size,
 * centring and label and button placement from InfoWindow.
 */
#include "quran/Form2.h"

#include "common/Accessible.h"
#include "common/AppSetup.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Twips.h"

using suite::twRect;

namespace quran {

namespace {

// Read-only, centred box placed in twips. It is forced left to right so an address keeps its Latin
// order inside the right-to-left window.
QLineEdit* makeAddressBox(QWidget* parent, const QString& text, const QString& accessibleName, double x, double y,
                          double w, double h)
{
    auto* e = new QLineEdit(text, parent);
    e->setGeometry(twRect(x, y, w, h));
    e->setAlignment(Qt::AlignCenter);
    e->setReadOnly(true);
    e->setLayoutDirection(Qt::LeftToRight);
    e->setAccessibleName(accessibleName);
    return e;
}

} // namespace

Form2::Form2(QWidget* parent) : InfoWindow(parent, 4845, 5040)
{
    setObjectName(QStringLiteral("Form2"));
    suite::setNoCaption(this);
    setAccessibleName(QStringLiteral("عن البرنامج"));

    Label1 = addLabel(QStringLiteral("برنامج Versefind - في القرآن الكريم"), 420, 240, 3885, 345, 14.25,
                      Qt::AlignCenter);
    // Copying the label's palette and setting it back changes the text colour of Label1 alone, not
    // the window's.
    QPalette blue = Label1->palette();
    blue.setColor(QPalette::WindowText, suite::bgrColor(0x00FF0000));
    Label1->setPalette(blue);
    Label2 = addLabel(QStringLiteral("إعداد: فريق البرامج العربية"), 2040, 960, 2220, 195, 8.25);
    Label3 = addLabel(QStringLiteral(" للاستعلام و التواصل و إرسال المقترحات"), 1500, 1440, 2775, 195, 8.25);
    Text3 = makeAddressBox(this, QStringLiteral("quran@example.org"), QStringLiteral("البريد الإلكتروني"), 240, 1800,
                           2295, 285);
    Label4 = addLabel(QStringLiteral("تفضلوا لدخول موقع البرنامج"), 2400, 2400, 1860, 195, 8.25);
    Text2 = makeAddressBox(this, QStringLiteral("https://quran.example.org"), QStringLiteral("موقع البرنامج"), 240,
                           2820, 2295, 285);
    Command1 = addButton(QStringLiteral("موافق"), 1560, 3480, 1815, 375);
    Command2 = addButton(QStringLiteral("ملاحظة مهمة"), 1800, 3975, 1335, 375);
    // Default button: Enter in the window accepts it.
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
    Label3->setBuddy(Text3); // readers name each address by the line above it
    Label4->setBuddy(Text2);

    Line1 = new QFrame(this);
    // The width is taken from the two converted edges so it matches where they round to. With a
    // height of 2, the y of tw(4590) - 1 puts the line on rows y-1 and y, astride the converted
    // position.
    Line1->setGeometry(suite::tw(135), suite::tw(4590) - 1, suite::tw(4695) - suite::tw(135), 2);
    // Without auto-fill the frame would not paint the Window colour set below.
    Line1->setAutoFillBackground(true);
    QPalette white = Line1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Line1->setPalette(white);
}

void Form2::Command2_Click()
{
    // Stack-allocated and modal: exec returns only when the notes are closed. With this as parent,
    // InfoWindow::centre uses this window's screen.
    Form3 notes(this);
    notes.exec();
}

QString Form3::notesText()
{
    QFile f(QStringLiteral(":/quran/notes.txt"));
    // A missing resource yields an empty string, so the notes window shows a blank label rather
    // than failing.
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

Form3::Form3(QWidget* parent) : InfoWindow(parent, 4545, 5325)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("ملاحظات"));

    // 24 lines in a short window: the lines are set closer than the font's own spacing.
    QStringList lines = notesText().split(QLatin1Char('\n'));
    // Escaping each line makes "<" or "&" in the notes show literally in the rich-text label.
    for (QString& line : lines) line = line.toHtmlEscaped();
    Label1 = new QLabel(QStringLiteral("<div style=\"line-height:61%\">") + lines.join(QStringLiteral("<br>"))
                            + QStringLiteral("</div>"),
                        this);
    Label1->setTextFormat(Qt::RichText);
    Label1->setGeometry(twRect(-30, -15, 4560, 4905));
    Label1->setAlignment(Qt::AlignCenter);
    suite::exposeLabelValue(Label1, QStringLiteral("ملاحظات"));
    Command1 = addButton(QStringLiteral("موافق"), 120, 4935, 4320, 375);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace quran
