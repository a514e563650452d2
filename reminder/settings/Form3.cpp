#include "reminder/settings/Form3.h"

#include "common/Align.h"
#include "common/Accessible.h"
#include "common/AppSetup.h"
#include "common/ClassicFont.h"
#include "common/LocaleDigits.h"
#include "common/MsgBox.h"
#include "common/Twips.h"
#include "reminder/button/Command.h"
#include "reminder/core/AppPaths.h"
#include "reminder/core/Clock.h"
#include "reminder/core/ExtraTimer.h"
#include "reminder/core/Form2.h"
#include "reminder/core/SettingsFiles.h"
#include "reminder/popup/Backgrounds.h"
#include "reminder/settings/DayTab.h"
#include "reminder/settings/ScreenTab.h"
#include "reminder/settings/StartUP.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTabBar>
#include <climits>
#include <memory>

namespace nudgewell {

using suite::tw;
using suite::twRect;

namespace {

// A rectangle outline or a line, drawn in one colour; decoration only.
class OutlineBox : public QWidget {
public:
    OutlineBox(QWidget* parent, quint32 bgr, Qt::PenStyle style = Qt::SolidLine)
        : QWidget(parent), m_color(suite::bgrColor(bgr)), m_style(style)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(m_color, 1, m_style));
        if (width() <= 1 || height() <= 1) p.drawLine(0, 0, width() - 1, height() - 1);
        else p.drawRect(0, 0, width() - 1, height() - 1);
    }

private:
    QColor m_color;
    Qt::PenStyle m_style;
};

// A frame drawn the classic way: the top line runs through the middle of the caption. The
// style's own frame starts below a whole caption line, which with the tall Arabic fonts
// crosses the first row of controls placed inside.
class CaptionFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QFontMetrics fm(font());
        const int top = fm.height() / 2;
        const QRect box = rect().adjusted(0, top, -2, -2);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(box);
        p.setPen(palette().color(QPalette::Light));
        p.drawRect(box.translated(1, 1));
        if (title().isEmpty()) return;
        const int w = fm.horizontalAdvance(title()) + fm.averageCharWidth();
        // The caption stands at the reading start: the right end in a right-to-left window.
        const int x = isRightToLeft() ? width() - tw(120) - w : tw(120);
        const QRect caption(x, 0, w, fm.height());
        p.fillRect(caption, palette().window());
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(caption, Qt::AlignCenter, title());
    }
};

Form3::FontChooser& fontChooser()
{
    static Form3::FontChooser chooser;
    return chooser;
}

// The font dialog lists installed families only: the sample's family is shown as the one that
// stands in for it (the classic name included), in the face nearest the sample's weight and slant.
QFont dialogFont(const QFont& font)
{
    const QString family = QFontInfo(font).family();
    QFont f(family);
    f.setPointSize(qMax(1, qRound(font.pointSizeF())));
    f.setWeight(font.weight());
    f.setItalic(font.italic());
    QString nearest;
    int distance = INT_MAX;
    for (const QString& style : QFontDatabase::styles(family)) {
        // A family without the slant is shown in its nearest upright face.
        const int d = qAbs(QFontDatabase::weight(family, style) - int(font.weight()))
            + (QFontDatabase::italic(family, style) != font.italic() ? 10000 : 0);
        if (d < distance) {
            distance = d;
            nearest = style;
        }
    }
    if (!nearest.isEmpty()) f.setStyleName(nearest);
    return f;
}

// Text without its mnemonic marks: a lone '&' goes, a doubled one stands for itself.
QString withoutMnemonic(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&')) out += text.at(i);
        else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) out += text.at(++i);
    }
    return out;
}

// Qt's own texts of the dialog mark their shortcut letters with '&'; an underlined letter of an
// Arabic word is drawn apart from its neighbours, breaking the word's joining.
void dropMnemonics(QWidget* dialog)
{
    for (QLabel* l : dialog->findChildren<QLabel*>())
        if (l->buddy()) l->setText(withoutMnemonic(l->text())); // without a buddy '&' is a letter
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) b->setText(withoutMnemonic(b->text()));
    for (QGroupBox* g : dialog->findChildren<QGroupBox*>()) g->setTitle(withoutMnemonic(g->title()));
}

bool sameChoice(const QFont& a, const QFont& b)
{
    return a.family() == b.family() && a.pointSize() == b.pointSize() && a.bold() == b.bold()
        && a.italic() == b.italic();
}

bool chooseFontWithDialog(QFont& font, QWidget* parent)
{
    const std::unique_ptr<QFontDialog> dialog(Form3::makeFontDialog(font, parent));
    const QFont opened = dialog->currentFont();
    if (dialog->exec() != QDialog::Accepted) return false;
    const QFont chosen = dialog->selectedFont();
    // OK on the font it opened with changes nothing, not even the family's classic name.
    if (sameChoice(chosen, opened)) return true;
    if (chosen.family() != opened.family()) font.setFamily(chosen.family());
    font.setPointSizeF(chosen.pointSizeF());
    font.setBold(chosen.bold());
    font.setItalic(chosen.italic());
    return true;
}


struct BackgroundOption {
    int number; // also the option's own index
    const char* caption;
    int x, y, w, h;
};
// The captions of the first and eighth option are swapped on purpose: the option captioned
// "1" shows picture 8 and the one captioned "8" shows the default picture.
const BackgroundOption kOptions[] = {
    {8, "1", 3120, 495, 375, 255}, {2, "2", 3000, 960, 495, 255}, {3, "3", 2280, 480, 615, 255},
    {4, "4", 2520, 960, 375, 255}, {5, "5", 1920, 480, 375, 255}, {6, "6", 1920, 960, 375, 255},
    {7, "7", 1320, 480, 375, 255}, {1, "8", 1305, 960, 375, 255}, {9, "9", 660, 510, 435, 195},
    {10, "10", 585, 915, 495, 315},
};

QGroupBox* frame(QWidget* parent, const QString& caption, quint32 captionColor, int x, int y, int w, int h)
{
    auto* g = new CaptionFrame(caption, parent);
    g->setGeometry(twRect(x, y, w, h));
    QPalette pal = g->palette();
    pal.setColor(QPalette::WindowText, suite::bgrColor(captionColor));
    g->setPalette(pal);
    g->setAccessibleName(caption);
    return g;
}

QLabel* label(QWidget* parent, const QString& text, int x, int y, int w, int h, Qt::Alignment align)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(twRect(x, y, w, h));
    l->setAlignment(suite::onScreen(align | Qt::AlignVCenter));
    l->setAccessibleName(text.trimmed());
    return l;
}

} // namespace

void Form3::setFontChooser(FontChooser chooser) { fontChooser() = std::move(chooser); }

QFontDialog* Form3::makeFontDialog(const QFont& font, QWidget* parent)
{
    // Qt's own dialog: the desktop's may offer no sample to make Arabic.
    auto* dialog = new QFontDialog(parent);
    dialog->setOptions(QFontDialog::DontUseNativeDialog);
    dialog->setWindowTitle(QStringLiteral("الخط"));
    dialog->setCurrentFont(dialogFont(font));
    dropMnemonics(dialog);
    // Its sample line is Latin and has no setter; it keeps its text while the font changes.
    QLineEdit* sample = dialog->findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
    if (!sample) {
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
            if (edit->text() == QLatin1String("AaBbYyZz")) sample = edit;
    }
    if (sample) {
        sample->setText(QFontDatabase::writingSystemSample(QFontDatabase::Arabic));
        sample->setAccessibleName(QStringLiteral("مثال الخط"));
    }
    return dialog;
}

QString Form3::startupValueName()
{
    const QString exe = QCoreApplication::applicationFilePath();
    const QString name = QFileInfo(exe).completeBaseName();
    return name.isEmpty() ? QStringLiteral("Nudgewell") : name;
}

QStringList Form3::tabCaptions()
{
    return {QStringLiteral("السرعة"), QStringLiteral("الخلفية "), QStringLiteral("اعدادات البرنامج"),
            QStringLiteral("الصلاة"), QStringLiteral("الشاشة")};
}

Form3::Form3(Form2* main, QWidget* parent)
    : QDialog(parent ? parent : main, Qt::Dialog | Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_main(main)
{
    setWindowTitle(QStringLiteral(" الاعدادات"));
    setLayoutDirection(Qt::RightToLeft);
    setFont(suite::classicFont());
    setModal(true);
    setFixedSize(tw(5280), tw(6210));
    buildUi();
    load();
}

Form3::~Form3() = default;

void Form3::buildUi()
{
    auto button = [this](QWidget* parent, const QString& caption, int x, int y, int w, int h) {
        auto* b = new Command(parent);
        b->setFont(suite::classicFont());
        b->setCaption(caption);
        b->setForeColor(0);
        b->setGeometry(twRect(x, y, w, h));
        return b;
    };

    Command2 = button(this, QStringLiteral("تطبيق"), 2520, 5640, 1695, 495);
    Command2->setLightColor(0x00FFFFFFu);
    Command1 = button(this, QStringLiteral("إلغاء"), 840, 5640, 1695, 495);
    connect(Command2, &Command::Click, this, &Form3::Command2_Click);
    connect(Command1, &Command::Click, this, &Form3::Command1_Click);

    // The tab control: a strip of three tabs over three pages in one coordinate space.
    SSTab1 = new QWidget(this);
    SSTab1->setGeometry(twRect(270, 240, 4815, 5295));
    SSTab1->setAccessibleName(QStringLiteral("الإعدادات"));
    auto* panel = new QGroupBox(SSTab1);
    panel->setGeometry(0, tw(345), SSTab1->width(), SSTab1->height() - tw(345));
    for (int i = 0; i < 3; ++i) {
        page[i] = new QWidget(SSTab1);
        page[i]->setGeometry(0, 0, SSTab1->width(), SSTab1->height());
        page[i]->hide();
    }
    tabs = new QTabBar(SSTab1);
    tabs->setDrawBase(false);
    tabs->setExpanding(false);
    for (const QString& caption : tabCaptions()) tabs->addTab(caption);
    tabs->setGeometry(0, 0, SSTab1->width(), tw(360));
    tabs->setAccessibleName(QStringLiteral("صفحات الإعدادات"));
    connect(tabs, &QTabBar::currentChanged, this, [this](int index) {
        for (int i = 0; i < 5; ++i) page[i]->setVisible(i == index);
        tabs->raise();
    });
    // Created here, so Tab reaches its controls before Apply and Cancel.
    dayTab = new DayTab(SSTab1);
    dayTab->setGeometry(0, 0, SSTab1->width(), SSTab1->height());
    dayTab->hide();
    page[3] = dayTab;
    screenTab = new ScreenTab(SSTab1);
    screenTab->setGeometry(0, 0, SSTab1->width(), SSTab1->height());
    screenTab->hide();
    page[4] = screenTab;

    // Tab 2: program options and display options.
    QWidget* p2 = page[kProgramTab];
    Frame1 = frame(p2, QStringLiteral("خيارات البرنامج"), 0x00C00000u, 240, 600, 4215, 1455);
    Check1 = new QCheckBox(StartUP::caption(), Frame1);
    Check1->setGeometry(twRect(1320, 480, 2655, 375));
    Check1->setAccessibleName(Check1->text());
    connect(Check1, &QCheckBox::clicked, this, &Form3::Check1_Click);

    // Shown only for a damaged background.txt, between the two frames (the first one then shorter).
    Problems = label(p2, QString(), 240, 1620, 4215, 645, Qt::AlignRight);
    Problems->setWordWrap(true);
    Problems->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    {
        QPalette pal = Problems->palette();
        pal.setColor(QPalette::WindowText, suite::bgrColor(0x000000C0u));
        Problems->setPalette(pal);
    }
    Problems->hide();

    Frame2 = frame(p2, QStringLiteral("خيارات العرض"), 0x00C00000u, 240, 2295, 4215, 2655);
    const struct { int x1, y1, x2, y2; } lines[] = {
        {0, 1560, 4200, 1560}, {4200, 120, 4200, 2880}, {0, 120, 0, 2880}, {120, 2760, 4320, 2760}};
    for (const auto& l : lines) {
        auto* line = new OutlineBox(Frame2, 0x00808080u, Qt::DotLine);
        line->setGeometry(tw(l.x1), tw(l.y1), qMax(1, tw(l.x2 - l.x1)), qMax(1, tw(l.y2 - l.y1)));
        line->lower();
    }
    Label2 = label(Frame2, QStringLiteral("الخطوط المفضلة :"), 2280, 360, 1695, 255, Qt::AlignRight);
    {
        QPalette pal = Label2->palette();
        pal.setColor(QPalette::WindowText, suite::bgrColor(0x00000080u));
        Label2->setPalette(pal);
    }
    Combo2 = new QComboBox(Frame2);
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->addItems({suite::classicFamily(), QStringLiteral("Tahoma"), QStringLiteral("Times New Roman")});
    Combo2->setEditText(suite::classicFamily());
    Combo2->setGeometry(twRect(1800, 600, 2175, 315));
    Combo2->setAccessibleName(QStringLiteral("الخطوط المفضلة"));
    Label2->setBuddy(Combo2);
    connect(Combo2, &QComboBox::textActivated, this, &Form3::Combo2_Click);

    Command4 = button(Frame2, QStringLiteral("المزيد من الخطوط"), 240, 600, 1455, 855);
    // A dark face: white letters with their one-pixel halo run together on the light one.
    Command4->setBackColor(0x00800000u);
    Command4->setForeColor(0x00FFFFFFu);
    Command4->setLightColor(0);
    connect(Command4, &Command::Click, this, &Form3::Command4_Click);
    Command5 = button(Frame2, QStringLiteral("استعادة الخط الافتراضي"), 1800, 1080, 2175, 375);
    connect(Command5, &Command::Click, this, &Form3::Command5_Click);

    // The sample takes the whole space inside the dotted lines: the Arabic substitute's
    // lines are much taller than the classic box allows for.
    Label1 = label(Frame2, QStringLiteral("مثال توضيحي لشكل الخط وحجمه "), 120, 1590, 3960, 1140, Qt::AlignHCenter);
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    Label1->setWordWrap(true);
    setSampleFont(suite::classicFamily(), 12, true, false);

    Timer7 = new ClockTimer(this);
    Timer7->setInterval(400);
    connect(Timer7, &ClockTimer::timeout, this, &Form3::Timer7_Timer);

    // Tab 0: speeds.
    QWidget* p0 = page[0];
    auto* line2 = new OutlineBox(p0, 0x00808080u);
    line2->setGeometry(tw(360), tw(840), tw(4200), 1);
    auto* line3 = new OutlineBox(p0, 0x00808080u);
    line3->setGeometry(tw(360), tw(4560), tw(4200), 1);
    Label3 = label(p0, QStringLiteral("سرعة ظهور نافذة التذكير : "), 1320, 1200, 3255, 375, Qt::AlignRight);
    Label5 = label(p0, QStringLiteral("سرعة اختفاء نافذة التذكير : "), 2205, 3015, 2355, 240, Qt::AlignRight);
    const struct { int x, y, w, h, fx, fy, fw, fh; } speedLists[2] = {
        {2835, 1590, 1590, 315, 720, 1485, 3795, 510}, {2835, 3480, 1545, 315, 720, 3360, 3795, 555}};
    for (int i = 0; i < 2; ++i) {
        const auto& s = speedLists[i];
        auto* box = new OutlineBox(p0, 0x00808080u);
        box->setGeometry(twRect(s.fx, s.fy, s.fw, s.fh));
        Combo1[i] = new QComboBox(p0);
        // Shown in the locale's digits; the speed itself is the item's data.
        for (int v = SettingsFiles::kSpeedMin; v <= SettingsFiles::kSpeedMax; v += SettingsFiles::kSpeedStep)
            Combo1[i]->addItem(suite::localDigits(QString::number(v)), v);
        Combo1[i]->setCurrentIndex(-1);
        Combo1[i]->setGeometry(twRect(s.x, s.y, s.w, s.h));
        Combo1[i]->setLayoutDirection(Qt::RightToLeft);
        Combo1[i]->setAccessibleName(i == 0 ? QStringLiteral("سرعة ظهور نافذة التذكير")
                                            : QStringLiteral("سرعة اختفاء نافذة التذكير"));
    }
    Label3->setBuddy(Combo1[0]);
    Label5->setBuddy(Combo1[1]);
    Command3 = button(p0, QStringLiteral("السرعة الافتراضية"), 3120, 4680, 1455, 375);
    Command3->setLightColor(0x00C0C0C0u);
    connect(Command3, &Command::Click, this, &Form3::Command3_Click);

    // Tab 1: backgrounds with their preview.
    QWidget* p1 = page[1];
    Picture1 = new QLabel(p1);
    Picture1->setGeometry(twRect(720, 600, 3540, 2895));
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Sunken);
    Picture1->setAccessibleName(QStringLiteral("معاينة الخلفية"));
    Shape1 = new OutlineBox(Picture1, 0x00FF8080u);
    Shape1->setGeometry(twRect(120, 120, 3255, 2295));
    Shape1->hide();
    Frame3 = frame(p1, QStringLiteral("الخلفيات"), 0x00800000u, 480, 3600, 3975, 1455);
    for (const BackgroundOption& o : kOptions) {
        const QString caption = suite::localDigits(QString::fromLatin1(o.caption));
        auto* r = new QRadioButton(caption, Frame3);
        // The Arabic fonts' digits and the style's mark need more than the classic width: the
        // box grows to the left, its right edge (where the mark stands) staying in place.
        const QRect designed = twRect(o.x, o.y, o.w, o.h);
        const int w = qMax(designed.width(), r->sizeHint().width() + 2);
        r->setGeometry(designed.right() + 1 - w, designed.y(), w, designed.height());
        r->setAccessibleName(QStringLiteral("خلفية %1").arg(caption));
        Option[o.number] = r;
        const int number = o.number;
        connect(r, &QRadioButton::clicked, this, [this, number] { Option_Click(number); });
    }

    // The caption colour is the frame's own; what stands inside keeps the dialog's text colour.
    for (QGroupBox* g : {Frame1, Frame2, Frame3}) {
        for (QWidget* child : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->testAttribute(Qt::WA_SetPalette)) continue;
            QPalette pal = child->palette();
            pal.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
            child->setPalette(pal);
        }
    }

    tabs->setCurrentIndex(kProgramTab);
    for (int i = 0; i < 4; ++i) page[i]->setVisible(i == kProgramTab);
    tabs->raise();

    // Tab reads the backgrounds row by row, and reaches Apply and Cancel at the foot last.
    suite::setReadingTabOrder(QList<QWidget*>(std::begin(Option) + 1, std::end(Option)));
    QWidget* last = Command1;
    for (QWidget* w = Command1->nextInFocusChain(); w != this; w = w->nextInFocusChain()) last = w;
    suite::setTabOrder(last, Command2);
    suite::setTabOrder(Command2, Command1);
    Combo2->lineEdit()->setAccessibleName(Combo2->accessibleName());
}

void Form3::setSampleFont(const QString& family, double size, bool bold, bool italic)
{
    QFont f(family);
    // A size the file cannot give (missing or 0) keeps the sample's size.
    f.setPointSizeF(size > 0 ? size : Label1->font().pointSizeF() > 0 ? Label1->font().pointSizeF() : 12);
    f.setBold(bold);
    f.setItalic(italic);
    Label1->setFont(f);
}

void Form3::load()
{
    const SettingsFiles::Sc sc = SettingsFiles::readSc();
    Check1->setChecked(sc.startWithWindows == 1);
    Check1_Click();
    for (int i = 0; i < 2; ++i) {
        // The value read is one the list offers; with none stored the list shows the default,
        // so Apply never writes a speed the list could not show.
        const double step = i == 0 ? sc.stepIn : sc.stepOut;
        const int shown = step > 0 ? int(step) / 2 : SettingsFiles::kSpeedDefault;
        Combo1[i]->setCurrentIndex(Combo1[i]->findData(shown));
    }
    setSampleFont(Label1->font().family(), qRound(sc.fontSize), sc.bold, sc.italic);

    // The main window took the file's values with the damaged ones at their defaults; Apply
    // writes them so.
    if (const QStringList problems = SettingsFiles::readBackgroundChecked().problems; !problems.isEmpty()) {
        Problems->setText(QStringLiteral("في الملف background.txt قيم تالفة أُعيدت إلى أصلها، وتُصحَّح عند التطبيق: ")
                          + problems.join(QStringLiteral("، ")));
        Problems->setAccessibleName(Problems->text());
        Problems->show();
        Frame1->resize(Frame1->width(), tw(975));
    }

    if (m_main) {
        if (m_main->Text6 == QLatin1String("0")) Check1->setChecked(false);
        else if (m_main->Text6 == QLatin1String("1")) Check1->setChecked(true);
        Check1_Click();
        Combo2->setEditText(m_main->Text4);
        Text2 = m_main->Text5;
        if (m_main->Timer1) m_main->Timer1->setEnabled(false);
    }
    bool ok = false;
    const int number = Text2.toInt(&ok);
    if (ok && number >= 1 && number <= 10) {
        Option[number]->setChecked(true);
        Option_Click(number);
    }
    const QFont f = Label1->font();
    setSampleFont(Combo2->currentText(), f.pointSizeF(), f.bold(), f.italic());
    Timer7->start();
}

void Form3::Option_Click(int number)
{
    if (number < 1 || number > 10) return;
    Picture1->setPixmap(Backgrounds::picture(number));
    Shape1->setVisible(number == 1);
    Text2 = QString::number(number);
}

void Form3::Check1_Click() { Text1 = Check1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }

void Form3::Combo2_Click(const QString& entry)
{
    const QFont f = Label1->font();
    setSampleFont(entry, entry == QLatin1String("Tahoma") ? 13 : 14, f.bold(), f.italic());
}

void Form3::Command4_Click()
{
    QFont font = Label1->font();
    font.setFamily(Combo2->currentText());
    FontChooser chooser = fontChooser() ? fontChooser() : FontChooser(chooseFontWithDialog);
    if (!chooser(font, this)) return; // cancelled: nothing changes
    Combo2->setEditText(font.family());
    // A size typed into the font dialog is kept within what the popup can show.
    setSampleFont(Combo2->currentText(), SettingsFiles::clampFontSize(font.pointSizeF()), font.bold(), font.italic());
}

void Form3::Command5_Click()
{
    Combo2->setEditText(suite::classicFamily());
    setSampleFont(Label1->font().family(), Label1->font().pointSizeF(), false, false);
    Combo2_Click(suite::classicFamily());
}

void Form3::Command3_Click()
{
    for (QComboBox* c : Combo1) c->setCurrentIndex(c->findData(SettingsFiles::kSpeedDefault));
}

void Form3::Timer7_Timer()
{
    if (Command4->LightColor() == 0) Command4->setLightColor(0x00FF0000u);
    else if (Command4->LightColor() == 0x00FF0000u) Command4->setLightColor(0);
    if (Command2->LightColor() == 0x00FFFFFFu) Command2->setLightColor(0x0000FF00u);
    else if (Command2->LightColor() == 0x0000FF00u) Command2->setLightColor(0x00FFFFFFu);
}

QString Form3::scWriteCause()
{
    const QFileInfo file(SettingsFiles::scPath());
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir()) return QStringLiteral(" مجلد الإعدادات غير موجود.");
    if (file.exists() && !file.isFile()) return QStringLiteral(" في مكانه شيء ليس ملفاً.");
    if (!folder.isWritable()) return QStringLiteral(" مجلد الإعدادات للقراءة فقط.");
    return QString();
}

int Form3::speedShown(int list) const
{
    return Combo1[list]->currentIndex() < 0 ? SettingsFiles::kSpeedDefault : Combo1[list]->currentData().toInt();
}

int Form3::selectedBackground() const
{
    for (int n = 1; n <= 10; ++n)
        if (Option[n]->isChecked()) return n;
    return 0;
}

void Form3::Command2_Click()
{
    // An invalid place stops Apply before anything is written, so the user can correct it.
    day::DaySettings daySettings;
    QString dayError;
    if (!dayTab->collect(daySettings, dayError)) {
        tabs->setCurrentIndex(3);
        suite::msgBox(this, dayError, suite::MsgOkOnly, suite::MsgExclamation);
        return;
    }
    Check1_Click();
    SettingsFiles::Sc sc;
    sc.startWithWindows = Text1.toInt();
    sc.stepIn = 2 * speedShown(0);
    sc.stepOut = 2 * speedShown(1);
    sc.fontSize = SettingsFiles::clampFontSize(Label1->font().pointSizeF());
    sc.bold = Label1->font().bold();
    sc.italic = Label1->font().italic();
    const bool scWritten = SettingsFiles::writeSc(sc);

    // Registration: what the flag, the box and sc.txt say must be what really happened.
    const QString name = startupValueName();
    const QString command = AppPaths::startupCommand(name);
    const bool wanted = Check1->isChecked();
    bool registered = wanted;
    if (!scWritten) {
        // The saved flag keeps its old value, so the registration must not change either.
        registered = StartUP::StartupValueExists(StartUP::HKEY_CURRENT_USER, StartUP::runKeyPath(), name);
        Check1->setChecked(registered);
        Check1_Click();
        suite::msgBox(this,
                      QStringLiteral("تعذر حفظ الإعدادات في الملف sc.txt.") + scWriteCause()
                          + QStringLiteral(" لم يتغير التشغيل مع بداية التشغيل."),
                      suite::MsgOkOnly, suite::MsgExclamation);
    } else {
        const bool done = wanted
            ? StartUP::WriteStartupValue(StartUP::HKEY_CURRENT_USER, StartUP::runKeyPath(), name, command)
            : StartUP::DeleteStartupValue(StartUP::HKEY_CURRENT_USER, StartUP::runKeyPath(), name);
        if (!done) {
            registered = StartUP::StartupValueExists(StartUP::HKEY_CURRENT_USER, StartUP::runKeyPath(), name);
            suite::msgBox(this,
                          wanted ? QStringLiteral("تعذر تسجيل البرنامج ليعمل مع بداية التشغيل.")
                                 : QStringLiteral("تعذر إلغاء تشغيل البرنامج مع بداية التشغيل."),
                          suite::MsgOkOnly, suite::MsgExclamation);
            Check1->setChecked(registered);
            Check1_Click();
            sc.startWithWindows = registered ? 1 : 0;
            SettingsFiles::writeSc(sc);
        }
    }

    bool dayWritten = false;
    if (!dayTab->save(dayError, dayWritten))
        suite::msgBox(this, dayError, suite::MsgOkOnly, suite::MsgExclamation);
    bool screenWritten = false;
    QString screenError;
    if (!screenTab->save(screenError, screenWritten))
        suite::msgBox(this, screenError, suite::MsgOkOnly, suite::MsgExclamation);

    if (m_main) {
        m_main->Text6 = registered ? QStringLiteral("1") : QStringLiteral("0");
        m_main->Text4 = Label1->font().family();
        if (const int n = selectedBackground()) m_main->Text5 = QString::number(n);
    }
    Timer7->stop();
    hide();
    if (m_main) {
        // The interval and the stay are the main window's, not this dialog's: a value there that
        // Start would refuse is no fault of Apply, which still saves the choices made here.
        if (m_main->startRefusal().isEmpty()) m_main->Command1_Click();
        else m_main->writeBackgroundFile();
        m_main->Command2_Click();
        if (dayWritten) m_main->applyDaySettings();
        if (screenWritten) m_main->applyScreenSettings();
    }
    accept();
}

void Form3::Command1_Click()
{
    Timer7->stop();
    reject();
}

void Form3::closeEvent(QCloseEvent* e)
{
    Timer7->stop();
    QDialog::closeEvent(e);
}

} // namespace nudgewell
