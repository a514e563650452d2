#include "reminder/phrases/Form5.h"

#include "common/AppSetup.h"
#include "common/ClassicFont.h"
#include "common/LocaleDigits.h"
#include "common/Twips.h"
#include "reminder/button/Command.h"
#include "reminder/core/Adodc.h"
#include "reminder/core/AppPaths.h"
#include "reminder/core/Form2.h"
#include "reminder/core/SettingsFiles.h"
#include "reminder/day/DaySettings.h"
#include "reminder/phrases/Form4.h"
#include "reminder/phrases/Modal.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace nudgewell {

namespace {

QPointer<Form5> g_loaded;

const char* const kSources[] = {"select * from tb1", "select * from tb2", "select * from tb3"};

// An option button whose caption wraps onto as many lines as its box holds.
class WrapRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        const QString caption = opt.text;
        opt.text.clear();
        const QRect indicator = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, this);
        QStyleOptionButton ind = opt;
        ind.rect = indicator;
        p.drawPrimitive(QStyle::PE_IndicatorRadioButton, ind);
        QRect textRect = rect();
        const int gap = style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &opt, this);
        if (layoutDirection() == Qt::RightToLeft) textRect.setRight(indicator.left() - gap);
        else textRect.setLeft(indicator.right() + gap);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignRight | Qt::AlignAbsolute | Qt::TextWordWrap, caption);
        if (hasFocus()) {
            QStyleOptionFocusRect f;
            f.initFrom(this);
            f.rect = textRect;
            p.drawPrimitive(QStyle::PE_FrameFocusRect, f);
        }
    }
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

QRadioButton* option(QWidget* parent, QRadioButton* b, const QString& caption, int x, int y, int w, int h)
{
    b->setParent(parent);
    b->setText(caption);
    b->setGeometry(suite::twRect(x, y, w, h));
    b->setLayoutDirection(Qt::RightToLeft);
    b->setAccessibleName(caption);
    return b;
}

// The group a usable record names: the last one marked, as loading picks it; 0 for none.
int namedGroup(const SettingsRecord& r)
{
    int group = 0;
    for (int i = 0; i < 3; ++i)
        if (r.boolean(i)) group = i + 1;
    return group;
}

} // namespace

Form5::Form5(Adodc* adodc, std::function<void()> refill, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_adodc(adodc), m_refill(std::move(refill))
{
    buildUi();
    Form_Load();
}

Form5::~Form5()
{
    if (g_loaded == this) g_loaded = nullptr;
}

Form5* Form5::loaded() { return g_loaded; }

void Form5::showFrom(Form2* main)
{
    if (!main) return;
    if (!g_loaded) g_loaded = new Form5(main->Adodc1, [main] { main->RefillPhraseLists(); }, main);
    phrases::runModal(g_loaded);
}

void Form5::buildUi()
{
    setWindowTitle(QStringLiteral("اختيار مجموعة الأذكار"));
    setAccessibleName(windowTitle());
    setLayoutDirection(Qt::RightToLeft);
    setFont(suite::classicFont());
    setFixedSize(suite::twSize(4215, 3105));
    // Centred on the screen.
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        move(a.center() - QPoint(width() / 2, height() / 2));
    }

    Option1 = option(this, new WrapRadioButton, QStringLiteral("الأذكار المدمجة * مع البرنامج والمضافة إليها :"),
                     1680, 360, 2295, 495);
    {
        QPalette pal = Option1->palette();
        pal.setColor(QPalette::WindowText, suite::bgrColor(0x00FF0000u));
        pal.setColor(QPalette::ButtonText, suite::bgrColor(0x00FF0000u));
        Option1->setPalette(pal);
    }
    Option2 = option(this, new QRadioButton, QStringLiteral("أذكار الصباح :"), 1560, 1080, 2415, 255);
    Option3 = option(this, new QRadioButton, QStringLiteral("أذكار المساء :"), 1680, 1680, 2295, 255);
    // Heading the groups it chooses among, in the strip the classic window leaves free above them,
    // so each classic control keeps its place and the window its size.
    Option4 = option(this, new QRadioButton, QStringLiteral("تلقائي حسب أوقات الصلاة"), 1680, 30, 2295, 255);
    Option4->setToolTip(QStringLiteral("أذكار الصباح من الفجر إلى الظهر، وأذكار المساء من العصر إلى العشاء، "
                                       "والأذكار المدمجة فيما سوى ذلك"));
    auto* group = new QButtonGroup(this);
    group->addButton(Option1, 1);
    group->addButton(Option2, 2);
    group->addButton(Option3, 3);
    group->addButton(Option4, 4);
    // A click (or an arrow key) on an option, even on the one already selected.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { Option_Click(id); });

    auto button = [this](const QString& caption, int x, int y, int w, int h, const QString& name) {
        auto* b = new Command(this);
        b->setGeometry(suite::twRect(x, y, w, h));
        b->setFont(suite::classicFont());
        b->setForeColor(0);
        b->setCaption(caption);
        b->setAccessibleName(name);
        return b;
    };
    Command1 = button(QStringLiteral("إضافة "), 240, 300, 1335, 495, QStringLiteral("إضافة إلى الأذكار المدمجة"));
    Command2 = button(QStringLiteral("إضافة \\ تعديل"), 240, 900, 1335, 495, QStringLiteral("إضافة وتعديل أذكار الصباح"));
    Command3 = button(QStringLiteral("إضافة \\ تعديل"), 240, 1500, 1335, 495, QStringLiteral("إضافة وتعديل أذكار المساء"));
    Command4 = button(QStringLiteral("خروج"), 1320, 2400, 1575, 615, QStringLiteral("خروج"));
    connect(Command1, &Command::Click, this, &Form5::Command1_Click);
    connect(Command2, &Command::Click, this, &Form5::Command2_Click);
    connect(Command3, &Command::Click, this, &Form5::Command3_Click);
    connect(Command4, &Command::Click, this, &Form5::Command4_Click);

    Label1 = new QLabel(suite::localDigits(QStringLiteral("* ملاحظة :عدد العبارات المدمجة مع البرنامج = 155 عبارة ")), this);
    Label1->setGeometry(suite::twRect(180, 2100, 3795, 435));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    Label1->setWordWrap(true);
    Label1->setLayoutDirection(Qt::RightToLeft);
    Label1->setAttribute(Qt::WA_TranslucentBackground);

    // Tab order follows the rows: each group, then its button, then exit.
    setTabOrder(Option4, Option1);
    setTabOrder(Option1, Command1);
    setTabOrder(Command1, Option2);
    setTabOrder(Option2, Command2);
    setTabOrder(Command2, Option3);
    setTabOrder(Option3, Command3);
    setTabOrder(Command3, Command4);
}

void Form5::Form_Load()
{
    // The file is read whole before any option is set, so selecting the saved group does
    // not write it back.
    const SettingsRecord saved = SettingsFiles::readOption();
    if (!SettingsFiles::optionUsable(saved)) {
        // Nothing usable to keep: the built-in group is chosen, and the file rewritten with it.
        Option1->setChecked(true);
        chooseGroup(1, true);
        if (day::DaySettingsFile::read().settings.autoGroup) Option4->setChecked(true);
        enableButtons();
        return;
    }
    QRadioButton* options[] = {Option1, Option2, Option3};
    for (int i = 0; i < 3; ++i) {
        if (!saved.boolean(i)) continue;
        options[i]->setChecked(true);
        chooseGroup(i + 1, false);
    }
    if (day::DaySettingsFile::read().settings.autoGroup) Option4->setChecked(true);
    enableButtons();
}

void Form5::Option_Click(int group)
{
    QRadioButton* options[] = {Option1, Option2, Option3, Option4};
    if (group < 1 || group > 4) return;
    if (!options[group - 1]->isChecked()) options[group - 1]->setChecked(true);
    if (group == 4) {
        // option.txt is left alone: a copy of the program that knows no automatic group still
        // starts on the group in force, which the main window keeps named there.
        setAutoGroup(true);
        const int named = namedGroup(SettingsFiles::readOption());
        chooseGroup(named ? named : m_inForce, false);
        return;
    }
    chooseGroup(group, true);
    setAutoGroup(false);
}

void Form5::setAutoGroup(bool on)
{
    day::DaySettingsFile::ReadResult read = day::DaySettingsFile::read();
    if (read.settings.autoGroup == on) return;
    read.settings.autoGroup = on;
    // Not written (no data folder, read-only): the main window keeps its group.
    if (!day::DaySettingsFile::write(read.settings)) return;
    if (Form2* main = Form2::instance()) main->applyDaySettings();
}

void Form5::chooseGroup(int group, bool writeOption)
{
    m_inForce = group;
    if (m_adodc) {
        m_adodc->recordset()->Close();
        m_adodc->setRecordSource(QString::fromLatin1(kSources[group - 1]));
        m_adodc->setConnectionString(Adodc::connectionStringFor(AppPaths::appDir()));
        // A database that cannot be opened leaves the recordset closed; the choice stands.
        m_adodc->Refresh();
    }
    if (writeOption) {
        SettingsFiles::Option o;
        o.builtIn = Option1->isChecked();
        o.morning = Option2->isChecked();
        o.evening = Option3->isChecked();
        // Not written (no data folder, read-only): the choice holds for this run only.
        SettingsFiles::writeOption(o);
    }
    enableButtons();
}

void Form5::enableButtons()
{
    // The automatic group: the editor of the group in force stays at hand.
    if (Option4->isChecked()) {
        Command1->setEnabled(m_inForce == 1);
        Command2->setEnabled(m_inForce == 2);
        Command3->setEnabled(m_inForce == 3);
    } else if (Option1->isChecked()) {
        Command1->setEnabled(true);
        Command2->setEnabled(false);
        Command3->setEnabled(false);
    } else if (Option2->isChecked()) {
        Command2->setEnabled(true);
        Command1->setEnabled(false);
        Command3->setEnabled(false);
    } else if (Option3->isChecked()) {
        Command3->setEnabled(true);
        Command1->setEnabled(false);
        Command2->setEnabled(false);
    }
}

void Form5::openEditor(bool builtInNote)
{
    hide();
    Form4* editor = Form4::instance(m_adodc, m_refill, parentWidget());
    editor->Label4->setVisible(builtInNote);
    phrases::runModal(editor);
}

void Form5::Command1_Click() { openEditor(true); }
void Form5::Command2_Click() { openEditor(false); }
void Form5::Command3_Click() { openEditor(false); }

void Form5::Command4_Click()
{
    if (m_adodc) {
        m_adodc->recordset()->Update();
        m_adodc->recordset()->Requery();
        m_adodc->Refresh();
    }
    if (m_refill) m_refill();
    hide();
}

void Form5::closeEvent(QCloseEvent* e)
{
    e->accept();
    if (m_refill) m_refill();
    // Unloaded: the next showing loads again from option.txt.
    if (g_loaded == this) g_loaded = nullptr;
    deleteLater();
}

void Form5::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace nudgewell
