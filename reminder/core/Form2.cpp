#include "reminder/core/Form2.h"

#include "common/Align.h"
#include "common/AppSetup.h"
#include "common/ClassicFont.h"
#include "common/MsgBox.h"
#include "common/NumberBox.h"
#include "common/SvgPicture.h"
#include "common/Twips.h"
#include "reminder/button/Command.h"
#include "reminder/core/Adodc.h"
#include "reminder/core/AppPaths.h"
#include "reminder/core/Clock.h"
#include "reminder/core/DayWatch.h"
#include "reminder/platform/DesktopQuietWatch.h"
#include "reminder/core/ExtraTimer.h"
#include "reminder/core/FileWatch.h"
#include "reminder/platform/FullScreenWatch.h"
#include "reminder/core/HoldGate.h"
#include "reminder/platform/NotifyRoute.h"
#include "reminder/core/ReminderRoute.h"
#include "reminder/core/ProgramIcon.h"
#include "reminder/core/SettingsFiles.h"
#include "reminder/core/TrayArea.h"
#include "reminder/info/Form6.h"
#include "reminder/info/Instruction.h"
#include "reminder/info/aboutmeform.h"
#include "reminder/info/program.h"
#include "reminder/info/update1.h"
#include "reminder/phrases/Form4.h"
#include "reminder/phrases/Form5.h"
#include "reminder/phrases/PhraseColumn.h"
#include "reminder/popup/Form1.h"
#include "reminder/prayer/PrayerTimesWindow.h"
#include "reminder/settings/Form3.h"
#include "reminder/sound/SoundAccess.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QTextOption>
#include <QTimer>
#include <QVariant>
#include <cmath>

namespace nudgewell {

namespace {

Form2* g_instance = nullptr;

const quint32 kGreen = 0x0000FF00u;
const quint32 kRed = 0x000000FFu;
const quint32 kWhite = 0x00FFFFFFu;

} // namespace

// The round status light: green while the cycle runs, red while stopped.
class StatusLight : public QWidget {
public:
    explicit StatusLight(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    void setColor(quint32 bgr)
    {
        m_color = bgr;
        const QString state = bgr == kGreen ? QStringLiteral("يعمل") : QStringLiteral("متوقف");
        setAccessibleDescription(state);
        // The name carries the state too: readers speak the name and announce its changes.
        setAccessibleName(QStringLiteral("حالة البرنامج: ") + state);
        update();
    }
    quint32 color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(suite::bgrColor(m_color));
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    quint32 m_color = kGreen;
};

namespace {

// A caption of a right-to-left window. Its text was written where lines ran left to right, the
// colon typed first so that it came out at the left end: " :وقت ظهور شاشة التذكير كل". Laid out
// right to left as the window is, that colon would open the line; it is drawn at the line's end
// instead, where Arabic puts it. The text itself, and what screen readers get, stay as written.
class CaptionLabel : public QLabel {
public:
    using QLabel::QLabel;

    static QString drawnText(const QString& text)
    {
        QString t = text.trimmed();
        if (!t.startsWith(QLatin1Char(':'))) return t;
        return t.mid(1).trimmed() + QStringLiteral(" :");
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setLayoutDirection(Qt::RightToLeft);
        QTextOption o(alignment());
        o.setTextDirection(Qt::RightToLeft);
        o.setWrapMode(QTextOption::NoWrap);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
        p.drawText(QRectF(contentsRect()), drawnText(text()), o);
    }
};

// The banner at the foot of the window, stretched over its box.
class Banner : public QLabel {
public:
    explicit Banner(QWidget* parent) : QLabel(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Read once per size, place and screen, not at every paint; drawn for its place in the
        // window, its sky shades exactly as when it was painted there directly.
        const qreal dpr = devicePixelRatioF();
        const QPoint at = (QPointF(mapTo(window(), QPoint())) * dpr).toPoint();
        if (m_picture.isNull() || m_picture.devicePixelRatio() != dpr || m_at != at
            || m_picture.deviceIndependentSize() != QSizeF(size())) {
            m_picture = suite::svgPicture(QStringLiteral(":/nudgewell/banner.svg"), size(), dpr, Qt::transparent, at);
            m_at = at;
        }
        QPainter p(this);
        p.drawPixmap(rect(), m_picture);
    }

private:
    QPixmap m_picture;
    QPoint m_at;
};

} // namespace

Form2::Form2(QWidget* parent, std::unique_ptr<InstanceLock> lock) : QMainWindow(parent), m_lock(std::move(lock))
{
    g_instance = this;
    Adodc1 = new Adodc(this);
    TA1 = new TrayArea(this);
    TA1->setIcon(programIcon());
    TA1->setToolTip(QStringLiteral("برنامج Nudgewell"));
    connect(TA1, &TrayArea::MouseDown, this, [this](int& Button) {
        if (Button == 2) tary->popup(QCursor::pos());
    });
    connect(TA1, &TrayArea::Restore, this, &Form2::Max_Click);
    Timer1 = new ExtraTimer(this);
    connect(Timer1, &ExtraTimer::Tick, this, &Form2::Timer1_Tick);
    List1 = builtInPhrases();

    buildUi();
    buildMenus();
    watchMenus();
    TA1->setMenu(tary);
    // The border is fixed: no resizing and no maximise button, with the menu bar counted in.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    Timer2 = new ClockTimer(this);
    Timer2->setInterval(1000);
    connect(Timer2, &ClockTimer::timeout, this, &Form2::Timer2_Timer);
    Timer4 = new ClockTimer(this);
    Timer4->setObjectName(QStringLiteral("Timer4"));
    Timer4->setInterval(1000);
    connect(Timer4, &ClockTimer::timeout, this, &Form2::Timer4_Timer);
    Timer7 = new ClockTimer(this);
    Timer7->setInterval(400);
    connect(Timer7, &ClockTimer::timeout, this, &Form2::Timer7_Timer);
    Timer2->start();
    watchOptionFile();

    m_gate = new HoldGate(this);
    m_screenSettings = ScreenSettingsFile::read().settings;
    m_day = new DayWatch(this);
    wireDayWatch();
    applyHolds();

    startUp();
}

Form2::~Form2()
{
    discardPopup();
    if (g_instance == this) g_instance = nullptr;
}

Form2* Form2::instance() { return g_instance; }

QStringList Form2::builtInPhrases()
{
    static const QStringList phrases = [] {
        QStringList list;
        QFile f(QStringLiteral(":/nudgewell/builtin.txt"));
        if (!f.open(QIODevice::ReadOnly)) return list;
        const QString all = QString::fromUtf8(f.readAll());
        for (QString line : all.split(QLatin1Char('\n'))) {
            if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
            // Blanks at either end belong to the phrase; only empty lines are dropped.
            if (!line.isEmpty()) list << line;
        }
        return list;
    }();
    return phrases;
}

double Form2::leadingNumber(const QString& shown)
{
    // The value of the number the text starts with, as the classic conversion reads it:
    // leading blanks skipped, then digits with one optional point. Digits of either kind.
    const QString text = suite::westernDigits(shown);
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
    const int start = i;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) ++i;
    bool digits = false, point = false;
    while (i < n) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
        ++i;
    }
    if (!digits) return 0;
    bool ok = false;
    const double d = QLocale::c().toDouble(text.mid(start, i - start), &ok);
    return ok && std::isfinite(d) ? d : 0;
}

// ---- Layout ----

void Form2::buildUi()
{
    setWindowTitle(QStringLiteral("Nudgewell - الإصدار الثالث"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setLayoutDirection(Qt::RightToLeft);
    setWindowIcon(programIcon());
    setFont(suite::classicFont());
    setAccessibleName(QStringLiteral("Nudgewell"));

    auto* central = new QWidget(this);
    central->setFixedSize(suite::twSize(4680, 4605));
    setCentralWidget(central);

    auto frame = [](QWidget* parent, int x, int y, int w, int h, const QString& name) {
        auto* g = new QGroupBox(parent);
        g->setGeometry(suite::twRect(x, y, w, h));
        g->setLayoutDirection(Qt::RightToLeft);
        g->setAccessibleName(name);
        return g;
    };
    auto label = [](QWidget* parent, const QString& text, int x, int y, int w, int h, Qt::Alignment a) {
        QLabel* l = text.contains(QLatin1Char(':')) ? new CaptionLabel(text, parent) : new QLabel(text, parent);
        l->setGeometry(suite::twRect(x, y, w, h));
        l->setAlignment(suite::onScreen(a | Qt::AlignVCenter));
        l->setLayoutDirection(Qt::RightToLeft);
        return l;
    };

    Frame2 = frame(central, 240, 135, 4275, 1800, QStringLiteral("وقت ظهور شاشة التذكير"));
    Label10 = label(Frame2, QStringLiteral(" :وقت ظهور شاشة التذكير كل"), 2085, 495, 2055, 300, Qt::AlignRight);
    Text1 = new QLineEdit(QStringLiteral("0"), Frame2);
    Text1->setGeometry(suite::twRect(120, 480, 1815, 285));
    Text1->setAlignment(suite::rightAligned());
    Text1->setAccessibleName(QStringLiteral("وقت ظهور شاشة التذكير كل"));
    Label10->setBuddy(Text1);
    Frame1 = frame(Frame2, 120, 840, 1815, 615, QStringLiteral("وحدة الوقت"));
    Option1 = new QRadioButton(QStringLiteral("ثانية"), Frame1);
    Option1->setGeometry(suite::twRect(1080, 240, 615, 255));
    Option1->setChecked(true);
    Option1->setAccessibleName(QStringLiteral("ثانية"));
    Option2 = new QRadioButton(QStringLiteral("دقيقة"), Frame1);
    Option2->setGeometry(suite::twRect(120, 240, 735, 255));
    Option2->setAccessibleName(QStringLiteral("دقيقة"));

    Frame3 = frame(central, 240, 1920, 4290, 735, QStringLiteral("مدة بقاء شاشة التذكير"));
    Label3 = label(Frame3, QStringLiteral(" :   مدة بقاء شاشة التذكير"), 2115, 270, 1935, 255, Qt::AlignRight);
    Text2 = new QLineEdit(QStringLiteral("0"), Frame3);
    Text2->setGeometry(suite::twRect(600, 270, 1335, 270));
    Text2->setAlignment(suite::rightAligned());
    Text2->setAccessibleName(QStringLiteral("مدة بقاء شاشة التذكير بالثواني"));
    Label3->setBuddy(Text2);
    Label4 = label(Frame3, QStringLiteral("ثانية"), 120, 300, 495, 255, Qt::AlignHCenter);

    Frame4 = frame(central, 240, 2640, 4305, 900, QStringLiteral("تشغيل البرنامج"));
    auto button = [this](QWidget* parent, const QString& caption, int x, int y) {
        auto* b = new Command(parent);
        b->setGeometry(suite::twRect(x, y, 720, 375));
        b->setFont(suite::classicFont());
        b->setForeColor(0);
        b->setCaption(caption);
        b->setAccessibleName(caption);
        return b;
    };
    Command1 = button(Frame4, QStringLiteral("ابدأ"), 3270, 300);
    Command2 = button(Frame4, QStringLiteral("قـف"), 2430, 300);
    Command2->setAccessibleName(QStringLiteral("قف"));
    connect(Command1, &Command::Click, this, &Form2::Command1_Click);
    connect(Command2, &Command::Click, this, &Form2::Command2_Click);
    Label5 = label(Frame4, QStringLiteral("حالة البرنامج :"), 795, 360, 1080, 255, Qt::AlignRight);
    Label5->setAttribute(Qt::WA_TranslucentBackground);
    Shape1 = new StatusLight(Frame4);
    Shape1->setGeometry(suite::twRect(465, 375, 255, 255));
    Shape1->setAccessibleName(QStringLiteral("حالة البرنامج"));
    Label1 = label(Frame4, QStringLiteral("اضغط على زر \" تصغير \""), 480, 600, 1815, 255, Qt::AlignRight);
    {
        QPalette pal = Label1->palette();
        pal.setColor(QPalette::WindowText, suite::bgrColor(0x00004080u));
        Label1->setPalette(pal);
    }

    Image1 = new Banner(central);
    Image1->setGeometry(suite::twRect(225, 3600, 4305, 915));
    Image1->setAccessibleName(QStringLiteral("Nudgewell"));

    const QList<QPair<QWidget*, const char*>> names = {
        {Frame1, "Frame1"}, {Frame2, "Frame2"}, {Frame3, "Frame3"}, {Frame4, "Frame4"}, {Label1, "Label1"},
        {Label3, "Label3"}, {Label4, "Label4"}, {Label5, "Label5"}, {Label10, "Label10"}, {Image1, "Image1"},
        {Shape1, "Shape1"}, {Command1, "Command1"}, {Command2, "Command2"}, {Text1, "Text1"}, {Text2, "Text2"},
        {Option1, "Option1"}, {Option2, "Option2"}};
    for (const auto& n : names) n.first->setObjectName(QLatin1String(n.second));

    for (QLineEdit* box : {Text1, Text2}) {
        box->installEventFilter(this);
        suite::showLocalDigits(box);
    }
}

void Form2::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setLayoutDirection(Qt::RightToLeft);
    bar->setAccessibleName(QStringLiteral("القائمة"));
    File = bar->addMenu(QStringLiteral("ملف"));
    QAction* exitItem = File->addAction(QStringLiteral("خروج"));
    connect(exitItem, &QAction::triggered, this, &Form2::exit_Click);

    op = bar->addMenu(QStringLiteral("خيارات"));
    QAction* add = op->addAction(QStringLiteral("الأذكار و تعديلها"));
    add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(add, &QAction::triggered, this, &Form2::add_Click);
    op->addSeparator();
    QAction* setting = op->addAction(QStringLiteral("إعدادات"));
    setting->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(setting, &QAction::triggered, this, &Form2::Setting_Click);
    op->addSeparator();
    m_timesItem = op->addAction(QStringLiteral("مواقيت الصلاة"));
    m_timesItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(m_timesItem, &QAction::triggered, this, &Form2::openPrayerTimes);

    help = bar->addMenu(QStringLiteral("مساعدة"));
    connect(help->addAction(QStringLiteral("Update")), &QAction::triggered, this, &Form2::update_Click);
    connect(help->addAction(QStringLiteral("تعليمات وإرشادات")), &QAction::triggered, this, &Form2::InstructionM_Click);
    help->addSeparator();
    connect(help->addAction(QStringLiteral("*دعم البرنامج ونشره *")), &QAction::triggered, this, &Form2::Support_Click);
    help->addSeparator();
    connect(help->addAction(QStringLiteral("عن البرنامج")), &QAction::triggered, this, &Form2::AboutPro_Click);
    connect(help->addAction(QStringLiteral("عن المبرمج")), &QAction::triggered, this, &Form2::AboutME_Click);

    Minimize = bar->addAction(QStringLiteral("تصغير"));
    connect(Minimize, &QAction::triggered, this, &Form2::Minimize_Click);

    // The tray icon's menu lives here but never in the menu bar.
    tary = new QMenu(QStringLiteral("tary"), this);
    tary->setLayoutDirection(Qt::RightToLeft);
    exit2 = tary->addAction(QStringLiteral("خروج"));
    connect(exit2, &QAction::triggered, this, &Form2::exit_Click);
    tary->addSeparator();
    Max = tary->addAction(QStringLiteral("تكبير"));
    connect(Max, &QAction::triggered, this, &Form2::Max_Click);
    tary->addSeparator();
    m_trayTimesItem = tary->addAction(QStringLiteral("مواقيت الصلاة"));
    connect(m_trayTimesItem, &QAction::triggered, this, &Form2::openPrayerTimes);
    snoozeMenu = tary->addMenu(QStringLiteral("إيقاف مؤقت"));
    snoozeMenu->setLayoutDirection(Qt::RightToLeft);
    snooze30 = snoozeMenu->addAction(QStringLiteral("نصف ساعة"));
    snooze60 = snoozeMenu->addAction(QStringLiteral("ساعة"));
    snoozeTomorrow = snoozeMenu->addAction(QStringLiteral("حتى الغد"));
    snoozeMenu->addSeparator();
    snoozeEnd = snoozeMenu->addAction(QStringLiteral("استئناف التذكير"));
    snoozeEnd->setEnabled(false);
    connect(snooze30, &QAction::triggered, this, [this] { m_gate->snoozeFor(30); });
    connect(snooze60, &QAction::triggered, this, [this] { m_gate->snoozeFor(60); });
    connect(snoozeTomorrow, &QAction::triggered, this, [this] { m_gate->snoozeUntilTomorrow(); });
    connect(snoozeEnd, &QAction::triggered, this, [this] { m_gate->endSnooze(); });
}

void Form2::watchMenus()
{
    const QList<QMenu*> menus = findChildren<QMenu*>();
    for (QMenu* menu : menus) {
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            m_openMenus.insert(menu, wallClockUtc().toMSecsSinceEpoch());
            m_queue.hold();
        });
        connect(menu, &QMenu::aboutToHide, this, [this, menu] {
            m_openMenus.remove(menu);
            // Once the chosen item has done its work (a snooze, Stop), which may change what is due.
            QTimer::singleShot(0, this, [this] { releaseMenuHold(); });
        });
    }
}

void Form2::releaseMenuHold()
{
    // A menu the desktop draws itself (a status-notifier host) may never say it has closed: it
    // holds for a minute at most.
    const qint64 now = wallClockUtc().toMSecsSinceEpoch();
    for (auto it = m_openMenus.begin(); it != m_openMenus.end();) {
        // A clock set back would otherwise stretch the minute by as much.
        const qint64 held = now - it.value();
        if (!it.key()->isVisible() && (held > 60000 || held < 0)) it = m_openMenus.erase(it);
        else ++it;
    }
    if (!m_openMenus.isEmpty() || !m_queue.held() || m_closing) return;
    carryOut(m_queue.release(m_running && !m_gate->holdsReminders()));
}

// ---- Start-up ----

void Form2::startUp()
{
    // Before anything is written: a second start leaves the running one's files alone.
    if (!m_lock) {
        m_lock = std::make_unique<InstanceLock>();
        if (!m_lock->take()) {
            m_lock.reset();
            m_refused = true;
            suite::msgBox(this, InstanceLock::refusalText(), suite::MsgOkOnly);
            close();
            shutDown();
            return;
        }
    }
    // The group the clock calls for is in option.txt before anything reads it, so a copy that
    // knows nothing of the clock also starts on it.
    if (const auto g = m_day->clockGroup()) {
        SettingsFiles::Option o;
        o.builtIn = *g == day::Group::BuiltIn;
        o.morning = *g == day::Group::Morning;
        o.evening = *g == day::Group::Evening;
        SettingsFiles::writeOption(o);
    }
    {
        // A file that names no group counts as the built-in group, so the built-in phrases
        // still show.
        const SettingsRecord option = SettingsFiles::readOptionOrDefault();
        Text9 = option.text(0);
        Text10 = option.text(1);
        Text11 = option.text(2);
    }
    LoadGroupTable();
    Option3 = SettingsFiles::readOptionOrDefault().boolean(0);
    RefillPhraseLists();

    const SettingsFiles::Background b = SettingsFiles::readBackground();
    Text5 = b.background;
    Text4 = b.fontName;
    Text6 = b.startWithWindows;
    Text1->setText(b.interval);
    Text2->setText(b.stay);
    Option1->setAutoExclusive(false);
    Option2->setAutoExclusive(false);
    // Both set (a hand-edited file): the later one wins, as in one option group.
    Option1->setChecked(b.seconds && !b.minutes);
    Option2->setChecked(b.minutes);
    Option1->setAutoExclusive(true);
    Option2->setAutoExclusive(true);

    setStatusLight(false);

    bool ok = false;
    const double saved = QLocale::c().toDouble(suite::westernDigits(Text1->text()).trimmed(), &ok);
    if (Text1->text().isEmpty() || !ok || saved == 0) {
        Command2_Click();
        show();
        setStatusLight(false);
        Command2->setEnabled(false);
    } else {
        Command2_Click();
        if (TrayArea::available()) {
            Minimize_Click();
        } else {
            // Minimised, a window may be lost for good where the desktop has no task bar either.
            show();
            QTimer::singleShot(0, this, [this] {
                if (!m_closing)
                    suite::msgBoxModeless(this,
                                  QStringLiteral("لا يوفر سطح المكتب منطقة إشعارات لأيقونة البرنامج، فتبقى نافذته "
                                                 "ظاهرة ليمكن الوصول إليها. يعمل التذكير كالمعتاد."),
                                  suite::MsgInformation);
            });
        }
        Command1_Click();
    }

    if (!Option1->isChecked() && !Option2->isChecked()) Option1->setChecked(true);
}

quint32 Form2::statusLightColor() const { return Shape1->color(); }

// ---- Phrase store ----

void Form2::LoadGroupTable()
{
    QString table;
    if (Text9 == QLatin1String("True"))
        table = QStringLiteral("tb1");
    else if (Text10 == QLatin1String("True"))
        table = QStringLiteral("tb2");
    else if (Text11 == QLatin1String("True"))
        table = QStringLiteral("tb3");
    else
        return;
    Adodc1->setRecordSource(QStringLiteral("select * from ") + table);
    Adodc1->setConnectionString(Adodc::connectionStringFor(AppPaths::appDir()));
    QStringList phrases;
    if (readPhrases(phrases, false)) List3 << phrases;
}

bool Form2::readPhrases(QStringList& out, bool skipBlank)
{
    // While the editor has the store open the component is read, as the editor expects its
    // recordset refreshed; otherwise the reader module keeps the database code out of memory.
    std::optional<QStringList> read;
    if (!Adodc1->recordset()->isOpen() && Adodc1->selectsWholeTable())
        read = phrasecolumn::read(Adodc::dataSourceOf(Adodc1->ConnectionString()), Adodc1->tableName(),
                                  QStringLiteral("thkr"), Adodc::busyTimeout());
    if (!read) {
        if (!Adodc1->Refresh()) return false;
        read.emplace();
        Recordset* rs = Adodc1->recordset();
        while (!rs->Eof()) {
            const QVariant v = rs->Fields(QStringLiteral("thkr")).Value();
            if (!v.isNull()) *read << v.toString();
            rs->MoveNext();
        }
    }
    for (const QString& phrase : std::as_const(*read)) {
        // A row without a phrase would only bring up an empty reminder.
        if (!skipBlank || !phrase.trimmed().isEmpty()) out << phrase;
    }
    return true;
}

void Form2::RefillPhraseLists()
{
    List3.clear();
    if (!m_form1) createPopup();
    m_form1->List1.clear();
    readPhrases(List3, true);
    // The built-in phrases need no database: a failed read leaves them in the list.
    if (Option3) m_form1->List1 = List1 + List3;
    else m_form1->List1 = List3;
    QCoreApplication::processEvents();
    // A group change that waited for a phrase window comes once it has closed.
    if (m_groupPending) {
        m_groupPending = false;
        QTimer::singleShot(0, this, [this] {
            if (const auto g = m_day->clockGroup()) switchToGroup(int(*g));
        });
    }
}

// ---- The Muslim day ----

void Form2::openPrayerTimes()
{
    PrayerTimesWindow::showSingle(this);
}

void Form2::applyDaySettings()
{
    m_day->reload();
    if (const auto g = m_day->clockGroup()) switchToGroup(int(*g));
    PrayerTimesWindow::reloadOpen();
}

void Form2::wireDayWatch()
{
    connect(m_day, &DayWatch::dayChanged, this, &Form2::updateToolTip);
    connect(m_day, &DayWatch::quietChanged, this, [this](bool quiet) { m_gate->set(HoldGate::PrayerQuiet, quiet); });
    connect(m_day, &DayWatch::clockJumped, m_gate, &HoldGate::recheck);
    connect(m_day, &DayWatch::groupDue, this, [this](day::Group g) { switchToGroup(int(g)); });
    connect(m_day, &DayWatch::notice, this, &Form2::onNotice);
    connect(m_day, &DayWatch::adhan, this, [this](day::Prayer p) { onAdhan(int(p)); });
    m_gate->set(HoldGate::PrayerQuiet, m_day->quiet());
    // The screen and the desktop: a full-screen window where the popup appears, the desktop's
    // do-not-disturb and the session's inhibitors (video players, slide shows). Their round
    // trips to the X server and the bus wait until start-up is over: no reminder can come
    // before the first interval anyway.
    QTimer::singleShot(0, this, [this] {
        if (m_closing) return;
        m_watchesDue = true;
        applyHolds();
    });
    connect(m_gate, &HoldGate::changed, this, [this] {
        updateToolTip();
        snoozeEnd->setEnabled(m_gate->holds(HoldGate::Snoozed));
    });
    connect(m_gate, &HoldGate::clearScreen, this, [this] {
        m_queue.dropWaiting();
        if (m_form1) m_form1->leaveNow();
        if (m_notify) m_notify->close();
    });
    updateToolTip();
}

void Form2::applyScreenSettings()
{
    m_screenSettings = ScreenSettingsFile::read().settings;
    if (m_form1) m_form1->setScreenChoice(m_screenSettings.screen, m_screenSettings.screenName);
    m_toldNoRoute = false;
    applyHolds();
}

void Form2::applyHolds()
{
    const ScreenSettings& s = m_screenSettings;
    snoozeMenu->menuAction()->setVisible(s.snoozeMenu);
    // Without the menu there is no way back from a snooze.
    if (!s.snoozeMenu) m_gate->endSnooze();
    if (!m_watchesDue) return;

    if (s.holdFullScreen && !m_fullScreen) {
        m_fullScreen = new FullScreenWatch(this);
        connect(m_fullScreen, &FullScreenWatch::fullScreenChanged, this,
                [this](bool on) { m_gate->set(HoldGate::FullScreen, on); });
        // The popup's screen may come, go or become primary.
        connect(qApp, &QGuiApplication::screenAdded, m_fullScreen, [this] { aimFullScreenWatch(); });
        connect(qApp, &QGuiApplication::screenRemoved, m_fullScreen, [this] { aimFullScreenWatch(); });
        connect(qApp, &QGuiApplication::primaryScreenChanged, m_fullScreen, [this] { aimFullScreenWatch(); });
    } else if (!s.holdFullScreen && m_fullScreen) {
        delete m_fullScreen;
        m_fullScreen = nullptr;
    }
    aimFullScreenWatch();
    m_gate->set(HoldGate::FullScreen, m_fullScreen && m_fullScreen->fullScreen());

    DesktopQuietWatch::Sources sources;
    if (s.holdDoNotDisturb) sources |= DesktopQuietWatch::NotificationServer | DesktopQuietWatch::DoNotDisturb;
    if (s.holdSessionInhibitors) sources |= DesktopQuietWatch::SessionInhibitors;
    if (sources && !m_desktop) {
        m_desktop = new DesktopQuietWatch(sources, this);
        connect(m_desktop, &DesktopQuietWatch::quietChanged, this,
                [this](bool on) { m_gate->set(HoldGate::DesktopQuiet, on); });
    } else if (!sources && m_desktop) {
        delete m_desktop;
        m_desktop = nullptr;
    } else if (m_desktop) {
        m_desktop->setSources(sources);
    }
    m_gate->set(HoldGate::DesktopQuiet, m_desktop && m_desktop->quiet());
}

void Form2::updateToolTip()
{
    QString tip = m_day->toolTip();
    // Stopped, no hold matters: the user is told the way back instead.
    const QString held = m_running ? m_gate->describe()
                                   : QStringLiteral("التذكير متوقف؛ للاستئناف: «%1» في النافذة الرئيسية").arg(Command1->Caption());
    if (!held.isEmpty()) tip += QLatin1Char('\n') + held;
    if (m_toldNoRoute) tip += QStringLiteral("\nلا يمكن عرض التذكير في هذه الجلسة");
    TA1->setToolTip(tip);
}

void Form2::onAdhan(int)
{
    const day::DaySettings& s = m_day->settings();
    if (!s.adhanSound || s.soundFile.isEmpty() || m_closing || m_gate->holdsNotices()) return;
    // The audio stack is loaded only now that a sound is due.
    if (soundaccess::Api* sound = soundaccess::api()) sound->play(s.soundFile);
}

bool Form2::phraseWindowOpen() const
{
    if (Form5* chooser = Form5::loaded(); chooser && chooser->isVisible()) return true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (qobject_cast<Form4*>(w) && w->isVisible()) return true;
    return false;
}

void Form2::switchToGroup(int group)
{
    if (m_closing || group < 1 || group > 3) return;
    const bool builtIn = group == 1, morning = group == 2, evening = group == 3;
    auto flag = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    if (Text9 == flag(builtIn) && Text10 == flag(morning) && Text11 == flag(evening)) return;
    if (phraseWindowOpen()) {
        m_groupPending = true;
        return;
    }
    SettingsFiles::Option o;
    o.builtIn = builtIn;
    o.morning = morning;
    o.evening = evening;
    // Not written (read-only folder): the group still changes for this run.
    SettingsFiles::writeOption(o);
    Text9 = flag(builtIn);
    Text10 = flag(morning);
    Text11 = flag(evening);
    Option3 = builtIn;
    Adodc1->recordset()->Close();
    Adodc1->setRecordSource(QStringLiteral("select * from tb") + QString::number(group));
    Adodc1->setConnectionString(Adodc::connectionStringFor(AppPaths::appDir()));
    RefillPhraseLists();
}

// ---- Cycle ----

void Form2::Command1_Click()
{
    if (Option1->isChecked()) Timer1->setUnit(ExtraTimer::Seconds);
    else if (Option2->isChecked()) Timer1->setUnit(ExtraTimer::Minutes);

    if (const QString refused = startRefusal(); !refused.isEmpty()) {
        suite::msgBox(this, refused, suite::MsgOkOnly);
        return;
    }
    const double interval = leadingNumber(Text1->text());

    RefillPhraseLists();
    Label1->show();

    // A settings file that cannot be written keeps its old content; the cycle runs anyway.
    writeBackgroundFile();

    if (!m_form1) createPopup();
    m_form1->show();

    // A notice on the screen (it comes while stopped too) keeps the interval waiting.
    Timer1->setEnabled(!m_queue.busy());
    Timer1->setCount(int(std::nearbyint(interval)));

    Frame1->setEnabled(false);
    Text1->setEnabled(false);
    Text2->setEnabled(false);
    m_running = true;
    setStatusLight(true);
    Command1->setEnabled(false);
    Command2->setEnabled(true);
    updateToolTip();
}

QString Form2::startRefusal() const
{
    const double interval = leadingNumber(Text1->text());
    if (interval < 1 || interval > 59)
        return suite::localDigits(QStringLiteral(" الأرقام يجب أن تكون بين 1 - 59 في وقت ظهور الشاشة "));
    const double stay = leadingNumber(Text2->text());
    if (stay < 3 || stay > 59)
        return suite::localDigits(QStringLiteral(" الأرقام يجب أن تكون بين 3 - 59 في مدة بقاء الشاشة "));
    return QString();
}

void Form2::writeBackgroundFile() const
{
    SettingsFiles::Background b;
    b.background = Text5;
    b.fontName = Text4;
    b.startWithWindows = Text6;
    // The file keeps Western digits, whatever the fields show.
    b.interval = suite::westernDigits(Text1->text());
    b.stay = suite::westernDigits(Text2->text());
    b.seconds = Option1->isChecked();
    b.minutes = Option2->isChecked();
    SettingsFiles::writeBackground(b);
}

void Form2::Command2_Click()
{
    m_running = false;
    discardPopup();
    Timer1->setEnabled(false);
    Frame1->setEnabled(true);
    Text1->setEnabled(true);
    Text2->setEnabled(true);
    setStatusLight(false);
    createPopup();
    Command2->setEnabled(false);
    Command1->setEnabled(true);
    Label1->hide();
    updateToolTip();
}

void Form2::Timer1_Tick()
{
    // The screen under the pointer is known only now: the full-screen test looks there.
    if (m_screenSettings.screen == ScreenSettings::Screen::UnderPointer) aimFullScreenWatch();
    askForHolds();
    // Held (quiet at prayer, a snooze, full screen, do-not-disturb): the interval runs on, and
    // the reminder after the hold is the next one, not a burst of the missed ones.
    if (m_gate->holdsReminders()) return;
    releaseMenuHold();
    carryOut(m_queue.reminderDue());
}

void Form2::onNotice(const QString& text)
{
    askForHolds();
    if (m_closing || m_gate->holdsNotices()) return;
    releaseMenuHold();
    const bool leaving = m_queue.busy() && m_shownWay == ReminderRoute::Way::Popup && m_form1 && m_form1->leaving();
    carryOut(m_queue.noticeDue(text, leaving));
}

void Form2::onScreenCleared(ReminderRoute::Way way)
{
    // A bubble or popup left over from before the other way took over is no news.
    if (m_queue.busy() && way != m_shownWay) return;
    carryOut(m_queue.cleared());
}

void Form2::carryOut(const PopupQueue::Step& step)
{
    switch (step.what) {
    case PopupQueue::Step::None: break;
    case PopupQueue::Step::BringReminder: bring(QString()); break;
    case PopupQueue::Step::BringNotice: bring(step.text); break;
    case PopupQueue::Step::NoticeInPlace:
        if (m_shownWay == ReminderRoute::Way::Notifications) showAsNotification(step.text, true);
        else if (m_form1) m_form1->putInPlace(step.text);
        break;
    case PopupQueue::Step::IntervalOn:
        // A notice that came while Stop holds the cycle must not start it.
        if (m_running && !m_closing) Timer1->setEnabled(true);
        break;
    }
}

void Form2::bring(const QString& notice)
{
    if (!m_form1) createPopup();
    m_shownWay = wayNow();
    switch (m_shownWay) {
    case ReminderRoute::Way::Popup:
        Timer1->setEnabled(false);
        m_form1->bringIn(notice);
        break;
    case ReminderRoute::Way::Notifications:
        showAsNotification(notice.isEmpty() ? m_form1->takeNextText() : notice, !notice.isEmpty());
        break;
    case ReminderRoute::Way::None:
        // Nothing shows: the interval runs on for when a way comes.
        m_queue.reset();
        tellNoRoute();
        break;
    }
}

ReminderRoute::Way Form2::wayNow()
{
    const bool placeable = ReminderRoute::popupPlaceable(ReminderRoute::platformName());
    // The bus is asked only where the answer matters.
    const bool askBus = m_screenSettings.route == ScreenSettings::Route::Notifications || !placeable;
    return ReminderRoute::choose(m_screenSettings.route, placeable, askBus && notifyRoute()->available());
}

void Form2::showAsNotification(const QString& text, bool notice)
{
    // The interval waits for the bubble to leave, as it waits for the popup; a notice put in
    // place of a reminder's bubble replaces it and stays a whole stay.
    Timer1->setEnabled(false);
    const int stay = int(std::nearbyint(leadingNumber(Text2->text())));
    notifyRoute()->show(text, notice ? PopupQueue::noticeStay(stay) : stay);
}

NotifyRoute* Form2::notifyRoute()
{
    if (!m_notify) {
        m_notify = new NotifyRoute(this);
        connect(m_notify, &NotifyRoute::finished, this, [this] { onScreenCleared(ReminderRoute::Way::Notifications); });
    }
    return m_notify;
}

void Form2::tellNoRoute()
{
    if (m_toldNoRoute || m_closing) return;
    m_toldNoRoute = true;
    updateToolTip();
    suite::msgBoxModeless(this, ReminderRoute::noRouteReason(), suite::MsgExclamation);
}

void Form2::askForHolds()
{
    // Where the system announces nothing of its own (Windows), it is asked now, when it matters.
    if (m_fullScreen) m_fullScreen->refresh();
    if (m_desktop) m_desktop->refresh();
}

void Form2::aimFullScreenWatch()
{
    if (m_fullScreen && m_form1) m_fullScreen->setScreen(m_form1->targetScreen());
}

void Form2::createPopup()
{
    discardPopup();
    m_form1 = new Form1();
    m_form1->stopAllTimers();
    m_form1->setScreenChoice(m_screenSettings.screen, m_screenSettings.screenName);
    connect(m_form1, &Form1::left, this, [this] { onScreenCleared(ReminderRoute::Way::Popup); });
}

void Form2::discardPopup()
{
    if (!m_form1) return;
    Form1* old = m_form1;
    m_form1 = nullptr;
    if (m_shownWay == ReminderRoute::Way::Popup) m_queue.reset();
    old->disconnect(this);
    old->stopAllTimers();
    old->hide();
    delete old;
}

void Form2::setStatusLight(bool running) { Shape1->setColor(running ? kGreen : kRed); }

// ---- Timers ----

void Form2::Timer2_Timer()
{
    if (Text4.isEmpty()) Text4 = suite::classicFamily();
    if (Text5.isEmpty()) Text5 = QStringLiteral("1");
    if (Text6.isEmpty()) Text6 = QStringLiteral("0");
    if (Text1->text().isEmpty()) Text1->setText(QStringLiteral("0"));
    if (Text2->text().isEmpty()) Text2->setText(QStringLiteral("0"));
    Timer2->stop();
}

void Form2::Timer4_Timer()
{
    Option3 = SettingsFiles::readOptionOrDefault().boolean(0);
    // Polling is only the stand-in for a watch that failed; it ends once the watch is back.
    if (Timer4->isActive() && m_optionWatch->rearm()) Timer4->stop();
}

void Form2::watchOptionFile()
{
    // At rest in the tray nothing else would wake the program; the system says when the
    // group chooser (or a hand edit) changes the file.
    m_optionWatch = new FileWatch(SettingsFiles::optionPath(), this);
    connect(m_optionWatch, &FileWatch::changed, this, [this] {
        if (m_closing) return;
        Timer4_Timer();
        if (!m_optionWatch->watching() && !Timer4->isActive()) Timer4->start();
    });
    if (!m_optionWatch->watching()) Timer4->start();
}

void Form2::Timer7_Timer()
{
    const quint32 c = Command1->LightColor();
    if (c == kWhite) Command1->setLightColor(kGreen);
    else if (c == kGreen) Command1->setLightColor(kWhite);
}

// ---- Keys ----

bool Form2::eventFilter(QObject* watched, QEvent* e)
{
    if ((watched == Text1 || watched == Text2) && e->type() == QEvent::ShortcutOverride) {
        // A text box would keep Ctrl+A for itself (select all); the menu's shortcuts win.
        const QKeySequence pressed(static_cast<QKeyEvent*>(e)->keyCombination());
        const QList<QAction*> actions = menuBar()->findChildren<QAction*>();
        for (QAction* a : actions) {
            if (a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == pressed) {
                e->ignore();
                return true;
            }
        }
    }
    if ((watched == Text1 || watched == Text2) && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Shortcuts and keys without a character (arrows, Delete, Tab) are not typing.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
        const QString t = k->text();
        if (t.isEmpty()) return false;
        const QChar c = t.at(0);
        // A digit of either kind: an Arabic keyboard may type Arabic-Indic ones.
        const QString w = suite::westernDigits(QString(c));
        if ((w.size() == 1 && w.at(0) >= QLatin1Char('0') && w.at(0) <= QLatin1Char('9')) || c == QLatin1Char('\b'))
            return false;
        suite::msgBox(this, QStringLiteral("يمنع استخدام الأحرف"), suite::MsgOkOnly, suite::MsgExclamation,
                      QStringLiteral("Invalid"));
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

// ---- Menu ----

void Form2::exit_Click()
{
    discardPopup();
    close();
}

void Form2::add_Click()
{
    Command2_Click();
    Form5::showFrom(this);
}
void Form2::Setting_Click()
{
    Command2_Click();
    Form3 dialog(this);
    dialog.exec();
}
void Form2::update_Click() { Command2_Click(); update1 dialog(this); dialog.exec(); }
void Form2::InstructionM_Click() { Command2_Click(); Instruction dialog(this); dialog.exec(); }
void Form2::Support_Click() { Command2_Click(); Form6 dialog(this); dialog.exec(); }
void Form2::AboutPro_Click() { Command2_Click(); program dialog(this); dialog.exec(); }
void Form2::AboutME_Click() { Command2_Click(); aboutmeform dialog(this); dialog.exec(); }

void Form2::Minimize_Click()
{
    // Without a notification area a hidden window could never be brought back.
    if (!TrayArea::available()) {
        showMinimized();
        return;
    }
    TA1->setVisible(true);
    hide();
}

void Form2::Max_Click()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    TA1->setVisible(false);
}

void Form2::showEvent(QShowEvent* e)
{
    if (!m_placed) {
        m_placed = true;
        if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
            QRect r = frameGeometry();
            r.moveCenter(screen->availableGeometry().center());
            move(r.topLeft());
        }
    }
    if (!m_closing) Timer7->start();
    QMainWindow::showEvent(e);
}

void Form2::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    // The window has no minimise box, yet a window manager can still minimise it; with no
    // task bar it could then never be found again, so it goes behind the tray icon instead.
    if (e->type() == QEvent::WindowStateChange && isMinimized() && !m_closing && TrayArea::available()) {
        QTimer::singleShot(0, this, [this] {
            if (isMinimized() && !m_closing) Minimize_Click();
        });
    }
}

void Form2::hideEvent(QHideEvent* e)
{
    Timer7->stop();
    QMainWindow::hideEvent(e);
}

void Form2::closeEvent(QCloseEvent* e)
{
    // Closing the main window ends the program; the close cannot be refused.
    e->accept();
    shutDown();
}

void Form2::shutDown()
{
    if (m_closing) return;
    m_closing = true;
    discardPopup();
    Timer1->setEnabled(false);
    Timer2->stop();
    Timer4->stop();
    Timer7->stop();
    TA1->setVisible(false);
    Q_EMIT programEnd();
}

} // namespace nudgewell
