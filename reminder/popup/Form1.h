#pragma once
// The reminder popup: one phrase slid up at the lower right of the screen, over one of
// ten background pictures. Borderless, outside the taskbar, above every other window, and
// never taking the keyboard from the program the user works in.
#include "reminder/core/ScreenSettings.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QRandomGenerator;
class QScreen;

namespace nudgewell {

class ClockTimer;
class Command;
class ExtraTimer;

class Form1 : public QWidget {
    Q_OBJECT
public:
    // Created hidden, outside the screen, with its preparation timer on.
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // ---- Controls, back to front ----
    QWidget* Image1 = nullptr;  // background picture, stretched to its box
    QWidget* Shape1 = nullptr;  // frame, shown only with background 1
    QLabel* Label1 = nullptr;   // the phrase
    Command* close1 = nullptr;  // close button
    Command* Command1 = nullptr; // pause button; its BackStyle holds the pause state

    // ---- Hidden state fields ----
    QStringList List1;                          // the phrases a reminder draws from
    QString Text3 = QStringLiteral("100");      // slide-in step in twips
    QString Text1;                              // slide-out step in twips

    ClockTimer* Timer1 = nullptr; // slide-in
    ExtraTimer* Timer2 = nullptr; // stay, in seconds
    ClockTimer* Timer3 = nullptr; // slide-out
    ClockTimer* Timer4 = nullptr; // preparation of one reminder

    // Slide ticks come at the pace of a classic window timer, which sets the visible speed.
    static constexpr int SlideTickMs = 16;
    // A step that is empty, not a number or not positive would leave the popup stuck.
    static constexpr double FallbackStep = 100;

    // Shown by Start and left shown between reminders, yet on the screen only while a
    // reminder has some height there.
    void setVisible(bool visible) override;

    // Switches off all four timers.
    void stopAllTimers();

    // Brings one reminder in: text, or with none a phrase drawn from List1. What comes and when
    // is the main window's choice (PopupQueue); the popup only shows it.
    void bringIn(const QString& text = QString());
    // Puts text (a notice) in place of the reminder on the screen, which then stays a whole stay
    // from now; one still sliding in stays its whole stay once in, a paused one stays paused.
    void putInPlace(const QString& text);
    // The reminder on the screen is sliding out: it can take no other text.
    bool leaving() const;
    // The screen must be cleared (a full-screen window appeared): a reminder on its way in or
    // staying slides away at once.
    void leaveNow();

    // Geometry in twips, in screen coordinates; the window follows it in whole pixels.
    double Left() const { return m_left; }
    double Top() const { return m_top; }
    double Width() const { return m_width; }
    double Height() const { return m_height; }

    // The background number last applied (1..10), and whether the pause button is paused.
    int backgroundShown() const { return m_picture; }
    bool paused() const;

    // Where the popup waits before its first reminder: at 57180 twips, outside any usual
    // screen, or just beyond the right edge of a desktop wide enough to reach that place.
    static double initialLeft(const QRect& desktopPixels);

    // The step a slide tick uses for a step field's text.
    static double stepFrom(const QString& text);

    // Draws phrases with this generator from now on (tests seed one); null restores the
    // system's generator.
    static void setRandomGenerator(QRandomGenerator* generator);

    // A phrase of List1 drawn at random, capped as the popup shows it, else nothing. A reminder
    // shown elsewhere (a desktop notification) draws its text here, so both ways draw alike.
    QString takeNextText();

    // The screen the popup goes to; each reminder chooses when it is prepared and keeps its
    // screen until it has left (or the screen goes).
    void setScreenChoice(ScreenSettings::Screen which, const QString& name);
    // The screen of the reminder on the screen, else the one the next reminder would choose now.
    QScreen* targetScreen() const;

    // Event handlers, public so the main window and tests can drive them.
    void Timer4_Timer(); // preparation
    void Timer1_Timer(); // slide-in tick
    void Timer2_Tick();  // end of the stay
    void Timer3_Timer(); // slide-out tick
    void close1_Click();
    void Command1_Click();

    // Applies the row of the background table for a background number given as text.
    void applyBackground(const QString& number);

Q_SIGNALS:
    // The reminder has left the screen (slid out, closed, or dropped before it showed).
    void left();

private:
    void buildUi();
    void setPicture(int number);
    void setTextColor(quint32 bgr);
    void applyGeometry();
    void putOnScreen(bool on);
    void paintOnlyOnScreen(bool shown);
    static bool showsOnScreen(const QRect& geometry);
    void setRunningLook();
    void setPausedLook();
    void announce();
    void watchScreen(QScreen* screen);
    void followScreens(QScreen* changed);
    void placeInCorner(QScreen* screen);
    bool reminderPlaced() const;
    static QRect desktopPixels();

    double m_left = 57180;
    double m_top = 5505;
    double m_width = 3555;
    double m_height = 3030;
    int m_picture = 1;
    QString m_nextText; // what the next preparation shows instead of a drawn phrase
    ScreenSettings::Screen m_screenChoice = ScreenSettings::Screen::Primary;
    QString m_screenName;
    QPointer<QScreen> m_screen; // of the reminder prepared last
    bool m_parked = true;       // waiting for its first reminder at initialLeft
};

} // namespace nudgewell
