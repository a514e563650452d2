#include "reminder/popup/Form1.h"

#include "common/Accessible.h"
#include "common/AppSetup.h"
#include "common/ClassicFont.h"
#include "common/Twips.h"
#include "reminder/button/Command.h"
#include "reminder/core/Clock.h"
#include "reminder/core/ExtraTimer.h"
#include "reminder/core/Form2.h"
#include "reminder/core/PopupQueue.h"
#include "reminder/core/SettingsFiles.h"
#include "reminder/popup/Backgrounds.h"
#include "reminder/popup/OnTop.h"
#include "reminder/popup/PhraseFit.h"
#include "reminder/popup/PopupScreen.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <cmath>

namespace nudgewell {

namespace {

QRandomGenerator* g_generator = nullptr;

const quint32 kRed = 0x000000FFu;
const quint32 kGreen = 0x0000FF00u;
const quint32 kFrameColour = 0x00FF8080u;
const quint32 kWindowText = 0x80000008u;

const QString kRunningTip = QStringLiteral(" إيقاف ");
const QString kPausedTip = QStringLiteral(" استمرار ");

// The background picture, stretched over its box.
class PictureBox : public QWidget {
public:
    explicit PictureBox(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    void setNumber(int n)
    {
        m_number = n;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QPixmap pm = Backgrounds::picture(m_number, size(), devicePixelRatioF());
        if (!pm.isNull()) p.drawPixmap(0, 0, pm);
    }

private:
    int m_number = 1;
};

// A one-pixel rectangle outline.
class Outline : public QWidget {
public:
    explicit Outline(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(suite::bgrColor(kFrameColour), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// The phrase, fitted to its box. The fit is kept until the text, font or box changes, so
// the many repaints of a slide cost a drawing of the laid-out lines and nothing more.
class PhraseLabel : public QLabel {
public:
    explicit PhraseLabel(QWidget* parent) : QLabel(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QRect box = contentsRect();
        if (text() != m_fitText || font() != m_fitFont || box.size() != m_fitBox) {
            m_fitText = text();
            m_fitFont = font();
            m_fitBox = box.size();
            m_fit = PhraseFit(m_fitText, m_fitFont, m_fitBox);
        }
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        p.setClipRect(box);
        m_fit.draw(&p, box.topLeft());
    }

private:
    QString m_fitText;
    QFont m_fitFont;
    QSize m_fitBox;
    PhraseFit m_fit;
};

} // namespace

// Out of the window manager's hands on X11: a compositor that manages X11 windows through
// XWayland would otherwise place the popup itself instead of at the screen's corner.
Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
                          | Qt::X11BypassWindowManagerHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The popup is never the active window, and tooltips show only over the active one.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setLayoutDirection(Qt::RightToLeft);
    setAccessibleName(QStringLiteral("تذكير"));
    setWindowTitle(QStringLiteral("تذكير"));
    // The picture leaves a strip of a pixel or two at the right and the foot of the
    // window: a dark one reads as the popup's edge on every picture.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x50, 0x50, 0x50));
    setPalette(pal);
    setAutoFillBackground(true);
    buildUi();
    if (!QGuiApplication::screens().isEmpty()) m_left = initialLeft(desktopPixels());
    applyGeometry();

    // Monitors come and go and change their modes while the program waits in the tray.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* s) {
        watchScreen(s);
        followScreens(nullptr);
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &Form1::followScreens);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] { followScreens(nullptr); });
    for (QScreen* s : QGuiApplication::screens()) watchScreen(s);

    Timer1 = new ClockTimer(this);
    Timer1->setInterval(SlideTickMs);
    connect(Timer1, &ClockTimer::timeout, this, &Form1::Timer1_Timer);
    Timer2 = new ExtraTimer(this);
    Timer2->setUnit(ExtraTimer::Seconds);
    connect(Timer2, &ExtraTimer::Tick, this, &Form1::Timer2_Tick);
    Timer3 = new ClockTimer(this);
    Timer3->setInterval(SlideTickMs);
    connect(Timer3, &ClockTimer::timeout, this, &Form1::Timer3_Timer);
    Timer4 = new ClockTimer(this);
    Timer4->setInterval(1);
    connect(Timer4, &ClockTimer::timeout, this, &Form1::Timer4_Timer);
    Timer4->start();
}

Form1::~Form1() = default;

void Form1::buildUi()
{
    Image1 = new PictureBox(this);
    Image1->setGeometry(suite::twRect(0, 0, 3540, 2775));
    Image1->setAccessibleName(QStringLiteral("خلفية التذكير"));

    Shape1 = new Outline(this);
    Shape1->setGeometry(suite::twRect(120, 120, 3255, 2295));
    Shape1->setAccessibleName(QStringLiteral("إطار"));
    Shape1->hide();

    Label1 = new PhraseLabel(this);
    // Inside the frame, as far from its bottom line as from its other sides: the classic box
    // ran 270 twips past the frame, so a long phrase's last line crossed it.
    Label1->setGeometry(suite::twRect(240, 240, 3015, 2055));
    Label1->setTextFormat(Qt::PlainText); // a phrase is shown as typed, never as markup
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    Label1->setLayoutDirection(Qt::RightToLeft);
    Label1->setAutoFillBackground(false);
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    Label1->setFont(suite::classicFont(12));
    setTextColor(kWindowText);

    close1 = new Command(this);
    close1->setGeometry(suite::twRect(0, 0, 255, 255));
    close1->setFont(suite::classicFont(8.25));
    close1->setCaption(QStringLiteral("X"));
    close1->setBackColor(kFrameColour);
    close1->setForeColor(0x0000FFFFu);
    close1->setFocusColor(0x00E16262u);
    close1->setLightColor(0x0000FFFFu);
    close1->setUseLightColor(false);
    close1->setBackStyle(1);
    close1->setToolTip(QStringLiteral(" أغلق النافذة "));
    close1->setAccessibleName(QStringLiteral("أغلق النافذة"));
    connect(close1, &Command::Click, this, &Form1::close1_Click);

    Command1 = new Command(this);
    Command1->setGeometry(suite::twRect(240, 0, 180, 210));
    Command1->setFont(suite::classicFont(8.25));
    Command1->setCaption(QString());
    Command1->setForeColor(0);
    Command1->setFocusColor(0x000000E1u);
    Command1->setBackColor(kRed);
    Command1->setBackStyle(0);
    Command1->setToolTip(QStringLiteral("إيقاف"));
    Command1->setAccessibleName(QStringLiteral("إيقاف"));
    connect(Command1, &Command::Click, this, &Form1::Command1_Click);
    suite::setTabOrder(Command1, close1); // right to left
}

void Form1::stopAllTimers()
{
    Timer1->stop();
    Timer2->setEnabled(false);
    Timer3->stop();
    Timer4->stop();
}

bool Form1::paused() const { return Command1->BackStyle() == 1; }

void Form1::setRandomGenerator(QRandomGenerator* generator) { g_generator = generator; }

QString Form1::takeNextText()
{
    // Every entry equally likely, independently of the last reminder. The system's
    // generator is seeded by the system, so no two runs repeat the same sequence.
    QRandomGenerator* rng = g_generator ? g_generator : QRandomGenerator::global();
    if (List1.isEmpty()) return QString();
    return PhraseFit::capped(List1.at(int(rng->bounded(quint32(List1.size())))));
}

void Form1::setScreenChoice(ScreenSettings::Screen which, const QString& name)
{
    m_screenChoice = which;
    m_screenName = name;
}

QScreen* Form1::targetScreen() const
{
    if (reminderPlaced() && m_screen && QGuiApplication::screens().contains(m_screen.data())) return m_screen;
    return PopupScreen::choose(m_screenChoice, m_screenName);
}

double Form1::initialLeft(const QRect& desktopPixels)
{
    const double left = 57180;
    const double right = suite::toTwips(desktopPixels.x() + desktopPixels.width());
    return left < right ? right + 100 : left;
}

double Form1::stepFrom(const QString& text)
{
    bool ok = false;
    const double d = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(d) || d <= 0) return FallbackStep;
    return d;
}

// ---- Preparation of one reminder ----

void Form1::Timer4_Timer()
{
    Form2* main = Form2::instance();

    const bool notice = !m_nextText.isEmpty();
    const QString text = notice ? PhraseFit::capped(m_nextText) : takeNextText();
    m_nextText.clear();
    if (text.isEmpty()) Label1->clear();
    else Label1->setText(text);

    if (main) applyBackground(main->Text5);

    // Values as the settings dialog could have chosen them, whatever the file holds.
    const SettingsFiles::Sc sc = SettingsFiles::readSc();
    Text3 = sc.stepIn > 0 ? formatNumber(sc.stepIn) : QString();
    Text1 = sc.stepOut > 0 ? formatNumber(sc.stepOut) : QString();
    const int fontSize = int(std::nearbyint(sc.fontSize));
    const bool bold = sc.bold;
    const bool italic = sc.italic;

    OnTop::SetTopMost(this, true);

    QFont f = Label1->font();
    if (main) f.setFamily(main->Text4);
    // A size of 0 (sc.txt missing) would leave the phrase unreadable: keep the size in use.
    if (fontSize > 0) f.setPointSize(fontSize);
    f.setBold(bold);
    f.setItalic(italic);
    Label1->setFont(f);

    if (main && main->Text2) {
        const int stay = int(std::nearbyint(Form2::leadingNumber(main->Text2->text())));
        Timer2->setCount(notice ? PopupQueue::noticeStay(stay) : stay);
    }
    m_height = 0;
    // Chosen now, so a reminder under the pointer goes where the user is at this moment.
    m_screen = PopupScreen::choose(m_screenChoice, m_screenName);
    m_parked = false;
    if (m_screen) placeInCorner(m_screen);
    applyGeometry();
    Timer1->start();
    Timer4->stop();
}

void Form1::placeInCorner(QScreen* screen)
{
    // The whole screen, not its work area.
    const QRect g = screen->geometry();
    m_top = suite::toTwips(g.y() + g.height()) - m_height - 500;
    m_left = suite::toTwips(g.x() + g.width()) - m_width - 100;
}

void Form1::applyBackground(const QString& number)
{
    bool ok = false;
    const double n = QLocale::c().toDouble(number.trimmed(), &ok);
    if (!ok || !std::isfinite(n)) {
        // Not a number: every row of the table applies in turn, so the last one stands,
        // with the frame of the first.
        Shape1->show();
        setPicture(10);
        setTextColor(0x00000000u);
        return;
    }
    if (n == 1) {
        setPicture(1);
        setTextColor(0x00FFFFFFu);
        Shape1->show();
        return;
    }
    Shape1->hide();
    for (int row = 2; row <= Backgrounds::Count; ++row) {
        if (n != row) continue;
        quint32 colour = 0;
        Backgrounds::textColor(row, &colour);
        setPicture(row);
        setTextColor(colour);
    }
}

void Form1::setPicture(int number)
{
    m_picture = number;
    static_cast<PictureBox*>(Image1)->setNumber(number);
}

void Form1::setTextColor(quint32 bgr)
{
    QPalette pal = Label1->palette();
    pal.setColor(QPalette::WindowText, cmdface::ToQColor(bgr));
    Label1->setPalette(pal);
}

// ---- Motion ----

void Form1::applyGeometry()
{
    // Rounded at both edges, so the bottom edge stays on the same pixel while the height
    // changes.
    const int x = suite::tw(m_left);
    const int y = suite::tw(m_top);
    const int bottom = suite::tw(m_top + m_height);
    const QRect r(x, y, suite::tw(m_width), qMax(0, bottom - y));
    const bool on = showsOnScreen(r);
    if (!on) putOnScreen(false);
    setGeometry(r);
    if (on) putOnScreen(true);
}

bool Form1::showsOnScreen(const QRect& r)
{
    // A window manager pulls a window waiting outside the screen back to its edge, and a
    // window is never less than a pixel high: between reminders the window is not mapped.
    return r.height() > 0 && (QGuiApplication::screens().isEmpty() || desktopPixels().intersects(r));
}

QRect Form1::desktopPixels()
{
    // From the screens themselves: while a screen is being removed, the desktop's own
    // geometry may still count it.
    QRect r;
    for (const QScreen* s : QGuiApplication::screens()) r |= s->geometry();
    return r;
}

void Form1::watchScreen(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, [this, screen] { followScreens(screen); });
}

bool Form1::reminderPlaced() const
{
    return !m_parked && (Timer1->isActive() || Timer2->Enabled() || Timer3->isActive() || m_height > 0);
}

void Form1::followScreens(QScreen* changed)
{
    if (m_parked) {
        // The desktop may now reach the place where the popup waits.
        m_left = initialLeft(desktopPixels());
        applyGeometry();
        return;
    }
    // Between reminders the next preparation chooses again.
    if (!reminderPlaced()) return;
    if (m_screen && m_screen != changed && QGuiApplication::screens().contains(m_screen.data())) return;
    QScreen* screen = PopupScreen::choose(m_screenChoice, m_screenName);
    if (!screen) return;
    m_screen = screen;
    placeInCorner(screen);
    applyGeometry();
}

void Form1::setVisible(bool visible)
{
    if (visible != isVisible()) {
        if (visible) setAttribute(Qt::WA_DontShowOnScreen, !showsOnScreen(geometry()));
        paintOnlyOnScreen(visible);
    }
    QWidget::setVisible(visible);
}

void Form1::paintOnlyOnScreen(bool shown)
{
    // Nobody sees a shown window kept off the screen: painting it would only hold its picture
    // and a window-sized buffer in memory between reminders.
    setUpdatesEnabled(!(shown && testAttribute(Qt::WA_DontShowOnScreen)));
}

void Form1::putOnScreen(bool on)
{
    if (testAttribute(Qt::WA_DontShowOnScreen) == !on) return;
    if (!isVisible()) {
        setAttribute(Qt::WA_DontShowOnScreen, !on);
        return;
    }
    // A shown widget takes the change only when shown again.
    QWidget::setVisible(false);
    setAttribute(Qt::WA_DontShowOnScreen, !on);
    paintOnlyOnScreen(true);
    QWidget::setVisible(true);
    if (on) announce();
}

void Form1::announce()
{
    // Screen readers learn of the reminder without the focus leaving the user's work.
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void Form1::Timer1_Timer()
{
    if (m_height >= 2710) {
        Timer2->setEnabled(true);
        Timer1->stop();
        return;
    }
    const double step = stepFrom(Text3);
    m_height += step;
    m_top -= step;
    applyGeometry();
}

void Form1::Timer2_Tick()
{
    Timer3->start();
    Timer2->setEnabled(false);
}

void Form1::Timer3_Timer()
{
    if (m_height <= 200) {
        m_height = 0;
        applyGeometry();
        Timer3->stop();
        Q_EMIT left();
        return;
    }
    const double step = stepFrom(Text1);
    m_height -= step;
    m_top += step;
    applyGeometry();
}

bool Form1::leaving() const { return Timer3->isActive(); }

void Form1::leaveNow()
{
    m_nextText.clear();
    if (Timer4->isActive()) {
        // Not on the screen yet: this reminder is dropped, the interval goes on.
        Timer4->stop();
        Q_EMIT left();
        return;
    }
    if (m_height <= 0 || Timer3->isActive()) return;
    Timer1->stop();
    Timer2->setEnabled(false);
    Timer3->start();
}

void Form1::bringIn(const QString& text)
{
    m_nextText = text;
    if (!isVisible()) show();
    Timer4->start();
}

void Form1::putInPlace(const QString& text)
{
    if (text.isEmpty()) return;
    if (Timer4->isActive()) {
        // Still being prepared: it comes with this text.
        m_nextText = text;
        return;
    }
    Label1->setText(PhraseFit::capped(text));
    Timer2->setCount(PopupQueue::noticeStay(Timer2->Count()));
    // Staying: the stay begins again. Sliding in, it begins once in; paused, it waits as before.
    if (Timer2->Enabled()) Timer2->setEnabled(true);
    if (m_height > 0 && isVisible()) announce();
}

// ---- Buttons ----

void Form1::close1_Click()
{
    m_height = 0;
    applyGeometry();
    Timer2->setEnabled(false);
    Timer3->stop();
    Timer4->stop();
    Timer1->stop();
    if (paused()) setRunningLook();
    Q_EMIT left();
}

void Form1::Command1_Click()
{
    if (!paused()) {
        setPausedLook();
        Timer2->setEnabled(false);
        return;
    }
    setRunningLook();
    // Paused while still sliding in, the slide-in or the stay may be running: the reminder
    // leaves now, and neither may start it again or end the next one early.
    Timer1->stop();
    Timer2->setEnabled(false);
    Timer3->start();
    close1->SetFocus();
}

void Form1::setRunningLook()
{
    Command1->setBackStyle(0);
    Command1->setToolTip(kRunningTip);
    Command1->setAccessibleName(kRunningTip.trimmed());
    Command1->setBackColor(kRed);
}

void Form1::setPausedLook()
{
    Command1->setBackStyle(1);
    Command1->setToolTip(kPausedTip);
    Command1->setAccessibleName(kPausedTip.trimmed());
    Command1->setBackColor(kGreen);
}

} // namespace nudgewell
