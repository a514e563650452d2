/*
 * Builds the adhkar window and wires its buttons to the two text boxes. The constructor makes the
 * credit lines, then one caption button per catalogue entry in reading order. It creates Text1,
 * Text2 and the credits button where they belong in that sequence, then adjusts the boxes' tab
 * places and adds the exit button. A click on an entry goes to showEntry, which puts the entry's
 * text and notes into the boxes through setBoxText; setBoxText shrinks the font until the text
 * fits. The exit button and the close box both reach endProgram, which runs the stored end action
 * once.
 */
#include "adhkar/Form1.h"
#include "adhkar/CaptionButton.h"
#include "adhkar/Pictures.h"
#include "common/AppSetup.h"
#include "common/ClassicFont.h"
#include "common/MsgBox.h"
#include "common/PasteGuard.h"
#include "common/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

namespace adhkar {

namespace {

const QString kProgramName = QStringLiteral("الأذكار");

// Colours as the window's classic values, &H00BBGGRR&.
constexpr unsigned int kWindowColour = 0x00C0E0FF;  // light peach
constexpr unsigned int kTextColour = 0x00000080;    // dark red
constexpr unsigned int kNotesColour = 0x000000C0;   // red
constexpr unsigned int kGreyButton = 0x00C0C0C0;    // Command17, Command18
constexpr unsigned int kCreditsButton = 0x0000C0C0; // Command101
constexpr unsigned int kCreditLineColour = 0x00000080;

// Passes the catalogue's twip rectangle through suite::twRect to get the widget geometry.
QRect pixels(const QRect& twips) { return suite::twRect(twips.x(), twips.y(), twips.width(), twips.height()); }

// The text boxes have no scroll bars: a text too long for its box at this size is set smaller.
constexpr qreal kBoxPointSize = 10;
// setBoxText stops shrinking at this size, even if the text still overflows.
constexpr qreal kSmallestBoxPointSize = 7;

// Windows' native button look draws every push button in the theme's colours, whatever the
// palette says: a coloured button is drawn in Fusion, the look it has on Linux, everywhere.
QStyle* colourButtonStyle()
{
    // One Fusion style is shared by every coloured button. It is parented to the application, and
    // the QPointer goes null if the style is deleted, so it is then made again.
    static QPointer<QStyle> style;
    if (!style) {
        style = QStyleFactory::create(QStringLiteral("Fusion"));
        style->setParent(qApp);
    }
    return style;
}

void setButtonColour(QPushButton* b, unsigned int bgr)
{
    // The style is set first because the native look ignores the Button palette colour.
    b->setStyle(colourButtonStyle());
    QPalette pal = b->palette();
    pal.setColor(QPalette::Button, suite::bgrColor(bgr));
    b->setPalette(pal);
}

} // namespace

QString Form1::textPlaceholder() { return QStringLiteral(" هنا يظهر الدعاء "); }
QString Form1::notesPlaceholder() { return QStringLiteral(" هنا يظهر صفة الدعاء أو أجره"); }

// The catalogue is held by reference, so it must outlive the window; the default builtIn catalogue
// lasts the whole run. By default the end action quits the application.
Form1::Form1(const AdhkarCatalogue& catalogue, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      m_catalogue(catalogue), m_endProgram([] { QCoreApplication::quit(); })
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kProgramName);
    setAccessibleName(kProgramName);
    setWindowIcon(adhkar::windowIcon());
    setLayoutDirection(Qt::RightToLeft);
    // The window size is fixed, so the fixed cell positions always stay inside it.
    setFixedSize(suite::twSize(10170, 7095));
    setCursor(adhkar::surfaceCursor());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, suite::bgrColor(kWindowColour));
    pal.setColor(QPalette::WindowText, suite::bgrColor(0x00000000));
    setPalette(pal);
    setAutoFillBackground(true);

    // The credit lines first: the buttons of the last row stand in front of them.
    const QStringList lines = m_catalogue.creditLines();
    // lines.value gives an empty string when the catalogue has fewer credit lines than this, so
    // both labels are still made.
    Label2 = makeCreditLine("Label2", 6600, lines.value(0));
    Label3 = makeCreditLine("Label3", 6840, lines.value(1));

    // Tab order follows the grid the way an Arabic reader scans it: rows from the top,
    // each from the right; the text boxes come after the rows above them.
    std::vector<const AdhkarEntry*> order;
    for (const AdhkarEntry& e : m_catalogue.entries()) order.push_back(&e);
    // Entries are sorted by row, then by column ascending. Because column 1 is the rightmost, each
    // row is read right to left.
    std::stable_sort(order.begin(), order.end(), [](const AdhkarEntry* a, const AdhkarEntry* b) {
        return a->row != b->row ? a->row < b->row : a->column < b->column;
    });
    const QCursor check = adhkar::entryCursor();
    bool boxesMade = false;
    for (const AdhkarEntry* e : order) {
        // Widgets join the tab chain in the order they are created. The boxes are therefore made
        // just before the first entry of row 3, which puts them after rows 1 and 2.
        if (e->row >= 3 && !boxesMade) {
            Text1 = makeTextBox("Text1", QRect(3000, 1440, 4095, 2655), kTextColour, QStringLiteral("نص الدعاء"));
            Text2 = makeTextBox("Text2", QRect(3000, 4200, 4095, 855), kNotesColour, QStringLiteral("صفة الدعاء أو أجره"));
            boxesMade = true;
        }
        // For the same reason, the credits button is made just before the first entry of row 10.
        if (e->row == 10 && !Command101)
            Command101 = makePictureButton("Command101", 9360, adhkar::creditsPicture(), adhkar::creditsCursor(),
                                           QStringLiteral("من نحن ومصدر الأذكار"));
        auto* b = new CaptionButton(e->caption, this);
        b->setObjectName(e->buttonName());
        b->setAccessibleName(e->caption);
        // Example: row 1, column 1 sits at twips (8760, 120).
        b->setGeometry(pixels(AdhkarCatalogue::cellTwips(e->row, e->column)));
        b->setCursor(check);
        b->setAutoDefault(false);
        // Only buttons 17 and 18 get the grey face, and with it the Fusion style.
        if (e->button == 17 || e->button == 18) setButtonColour(b, kGreyButton);
        const int number = e->button;
        // The number is captured by value, so each button shows its own entry.
        connect(b, &QPushButton::clicked, this, [this, number] { showEntry(number); });
        // Keyed by button number, both for catalogueButton and for the tab-order pass below.
        m_buttons[number] = b;
    }
    // If no entry reaches row 3, the loop never made the boxes, so they are made here, after every
    // button.
    if (!Text1) {
        Text1 = makeTextBox("Text1", QRect(3000, 1440, 4095, 2655), kTextColour, QStringLiteral("نص الدعاء"));
        Text2 = makeTextBox("Text2", QRect(3000, 4200, 4095, 855), kNotesColour, QStringLiteral("صفة الدعاء أو أجره"));
    }
    // Likewise, the credits button is made here when no entry lies in row 10.
    if (!Command101)
        Command101 = makePictureButton("Command101", 9360, adhkar::creditsPicture(), adhkar::creditsCursor(),
                                       QStringLiteral("من نحن ومصدر الأذكار"));
    // A text box takes its place in the row where it starts, after the buttons right of it.
    for (QTextEdit* box : {Text1, Text2}) {
        // Each box is moved in the tab chain to follow the nearest button on its right in its own
        // row.
        QPushButton* before = nullptr;
        for (const auto& entry : m_buttons) {
            QPushButton* b = entry.second;
            // A button is in the box's row when its top lies between half a button height above
            // the box's top and one button height below it.
            const bool sameRow = b->y() > box->y() - b->height() / 2 && b->y() < box->y() + b->height();
            // Of the buttons to the right, the smallest x is the nearest. For Text1 at x 3000,
            // columns 1 to 4 qualify, and column 4 (left 4440) is chosen.
            if (sameRow && b->x() > box->x() && (!before || b->x() < before->x()))
                before = b;
        }
        // With no such button, the box keeps its creation-order place.
        if (before) setTabOrder(before, box);
    }
    setButtonColour(Command101, kCreditsButton);
    // The exit button is created last, so it ends the tab chain.
    Command102 = makePictureButton("Command102", 240, adhkar::exitPicture(), adhkar::exitCursor(),
                                   QStringLiteral("خروج من البرنامج"));
    connect(Command101, &QPushButton::clicked, this, &Form1::Command101_Click);
    connect(Command102, &QPushButton::clicked, this, &Form1::Command102_Click);

    // Placeholders go through setBoxText so that they are fitted the same way as entry text.
    setBoxText(Text1, textPlaceholder());
    setBoxText(Text2, notesPlaceholder());
}

QTextEdit* Form1::makeTextBox(const char* name, const QRect& twips, unsigned int bgrTextColour,
                              const QString& accessibleName)
{
    auto* t = new suite::PasteGuard<QTextEdit>(this);
    t->setObjectName(QLatin1String(name));
    t->setAccessibleName(accessibleName);
    t->setGeometry(pixels(twips));
    t->setAcceptRichText(false);
    // With no scroll bars, setBoxText must make the text fit by font size instead.
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setLayoutDirection(Qt::RightToLeft);
    // Tab moves focus to the next widget rather than typing a tab character.
    t->setTabChangesFocus(true);
    // Naskh reads better than the interface font for supplications and verses.
    QFont f(QStringLiteral("Arabic Transparent"));
    f.setPointSizeF(kBoxPointSize);
    t->setFont(f);
    QTextOption option = t->document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    option.setTextDirection(Qt::RightToLeft);
    // Text wraps at word boundaries, and a word wider than the box breaks anywhere rather than
    // running out sideways.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    t->document()->setDefaultTextOption(option);
    QPalette pal = t->palette();
    // The classic "3D light" surface colour.
    pal.setColor(QPalette::Base, QApplication::palette().color(QPalette::Midlight));
    pal.setColor(QPalette::Text, suite::bgrColor(bgrTextColour));
    t->setPalette(pal);
    return t;
}

QLabel* Form1::makeCreditLine(const char* name, int top, const QString& text)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    // The label starts 480 twips left of the window and is 11055 wide, wider than the 10170-twip
    // window, so its centred text falls near the window's middle.
    l->setGeometry(suite::twRect(-480, top, 11055, 255));
    l->setAlignment(Qt::AlignCenter);
    QFont f = suite::classicFont();
    f.setUnderline(true);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, suite::bgrColor(kCreditLineColour));
    l->setPalette(pal);
    return l;
}

QPushButton* Form1::makePictureButton(const char* name, int left, const QIcon& picture, const QCursor& cursor,
                                      const QString& accessibleName)
{
    auto* b = new QPushButton(this);
    b->setObjectName(QLatin1String(name));
    b->setAccessibleName(accessibleName);
    b->setToolTip(accessibleName);
    // Both picture buttons share row 10's top, 6480, and a 495-twip square; only their left edges
    // differ.
    b->setGeometry(suite::twRect(left, 6480, 495, 495));
    b->setIcon(picture);
    // The icon leaves 3 pixels on each side inside the button.
    b->setIconSize(b->size() - QSize(6, 6));
    b->setCursor(cursor);
    b->setAutoDefault(false);
    return b;
}

void Form1::setBoxText(QTextEdit* box, const QString& text)
{
    // Measured on a copy laid out like the box, so this works before the window is shown.
    QTextDocument probe;
    // The probe copies the box's alignment, wrapping, direction and margin, so its height matches
    // what the box will show.
    probe.setDefaultTextOption(box->document()->defaultTextOption());
    probe.setDocumentMargin(box->document()->documentMargin());
    probe.setPlainText(text);
    // The frame is taken off both sides to get the inner size.
    const qreal width = box->width() - 2 * box->frameWidth();
    const qreal height = box->height() - 2 * box->frameWidth();
    probe.setTextWidth(width);
    QFont f = box->font();
    // Every text starts again from 10 points, so a short text shown after a long one returns to
    // full size.
    f.setPointSizeF(kBoxPointSize);
    for (;;) {
        probe.setDefaultFont(f);
        // The loop stops at the first size that fits, or at 7 points; stepping by 0.25 from 10
        // takes at most 12 steps.
        if (probe.size().height() <= height || f.pointSizeF() <= kSmallestBoxPointSize) break;
        f.setPointSizeF(f.pointSizeF() - 0.25);
    }
    box->setFont(f);
    box->setPlainText(text);
}

QPushButton* Form1::catalogueButton(int button) const
{
    const auto it = m_buttons.find(button);
    // A number with no button gives nullptr.
    return it == m_buttons.end() ? nullptr : it->second;
}

void Form1::showEntry(int button)
{
    const AdhkarEntry* e = m_catalogue.entry(button);
    // An unknown number does nothing and leaves the boxes as they were.
    if (!e) return;
    setBoxText(Text1, e->text);
    // Empty notes leave Text2 blank.
    setBoxText(Text2, e->notes);
}

void Form1::Command101_Click()
{
    setBoxText(Text1, m_catalogue.creditsText());
    // Text2 stays empty while the credits are shown.
    setBoxText(Text2, QString());
}

void Form1::Command102_Click()
{
    // The farewell box comes first, then the end action.
    suite::msgBox(this, m_catalogue.farewell(), suite::MsgOkOnly, suite::MsgInformation, kProgramName);
    endProgram();
}

void Form1::endProgram()
{
    // Later calls do nothing, for example the close box after the exit button has already ended
    // the program.
    if (m_ending) return;
    m_ending = true;
    // An empty function set through setEndProgram ends nothing.
    if (m_endProgram) m_endProgram();
}

void Form1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window is centred only on its first show, so a later show keeps the place the window was
    // moved to.
    if (m_placed) return;
    m_placed = true;
    if (QScreen* s = screen()) {
        // frameGeometry includes the title bar, so the whole framed window is centred on the
        // screen's available area.
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}

void Form1::closeEvent(QCloseEvent* event)
{
    // The close is always accepted; whatever ending happens is left to the end action.
    event->accept();
    endProgram();
}

} // namespace adhkar
