#pragma once
// The reminder's main window: the cycle's two numbers, Start and Stop, the menu bar, and
// the state the other windows share (public members named after their controls).
#include "common/ClassicFont.h"
#include "reminder/core/InstanceLock.h"
#include "reminder/core/PopupQueue.h"
#include "reminder/core/ReminderRoute.h"
#include "reminder/core/ScreenSettings.h"

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;

namespace nudgewell {

class Adodc;
class ClockTimer;
class DayWatch;
class DesktopQuietWatch;
class FullScreenWatch;
class NotifyRoute;
class HoldGate;
class Command;
class ExtraTimer;
class FileWatch;
class Form1;
class StatusLight;
class TrayArea;

class Form2 : public QMainWindow {
    Q_OBJECT
public:
    // Runs the whole start-up: the single-instance test, settings, phrase lists, and then
    // either shows itself stopped or hides behind the tray icon and starts the cycle. lock: the
    // user's instance lock, already taken (the program takes it before any window); without
    // one the window takes it itself.
    explicit Form2(QWidget* parent = nullptr, std::unique_ptr<InstanceLock> lock = {});
    ~Form2() override;

    // The one main window while it exists.
    static Form2* instance();

    // True when start-up found another instance running; the window has closed itself.
    bool refusedSecondInstance() const { return m_refused; }

    // ---- Shared state (hidden fields) ----
    QString Text4 = suite::classicFamily(); // popup font name
    QString Text5 = QStringLiteral("1");             // background number "1".."10"
    QString Text6 = QStringLiteral("0");             // start-with-Windows flag "1"/"0"
    QString Text9 = QStringLiteral("Text9");         // built-in group "True"/"False"
    QString Text10 = QStringLiteral("Text10");       // morning group
    QString Text11 = QStringLiteral("Text11");       // evening group
    bool Option3 = true;                             // built-in group active
    QStringList List1;                               // the 155 built-in phrases
    QStringList List3;                               // the active group's rows
    Adodc* Adodc1 = nullptr;                         // phrase-table access
    TrayArea* TA1 = nullptr;                         // notification-area icon
    ExtraTimer* Timer1 = nullptr;                    // interval between two reminders

    // ---- Visible controls that other windows read ----
    QLineEdit* Text1 = nullptr;    // interval count
    QLineEdit* Text2 = nullptr;    // stay in seconds
    QRadioButton* Option1 = nullptr; // unit seconds
    QRadioButton* Option2 = nullptr; // unit minutes

    // The popup; discarded and created anew by Stop.
    Form1* popup() const { return m_form1; }

    // The tray icon's pop-up menu (exit2, Max); never shown in the menu bar.
    QMenu* tary = nullptr;
    QAction* exit2 = nullptr;
    QAction* Max = nullptr;
    // The menu-bar item that hides the window to the notification area.
    QAction* Minimize = nullptr;

    // ---- Public operations ----
    void Command1_Click(); // Start
    void Command2_Click(); // Stop
    // Start's message on the interval or the stay it would refuse; empty when it would run.
    QString startRefusal() const;
    // background.txt as Start writes it, from the fields shared with the other windows.
    void writeBackgroundFile() const;
    void RefillPhraseLists();
    // The prayer-times window, from the menu and the tray menu; one at a time, not modal.
    void openPrayerTimes();
    // The day settings (prayer.txt) changed: times, group, quiet periods and the tooltip are
    // worked out again from now.
    void applyDaySettings();
    // screen.txt changed: the holds, the snooze menu, the popup's screen and the route follow.
    void applyScreenSettings();
    const ScreenSettings& screenSettings() const { return m_screenSettings; }

    // The numeric value of a number box: its leading number, 0 when there is none.
    static double leadingNumber(const QString& text);

    // The built-in phrases as shipped.
    static QStringList builtInPhrases();

    // Start has run the cycle and Stop has not ended it.
    bool running() const { return m_running; }

    // The Muslim day: the timetable of prayers, the group by the clock, the quiet periods.
    DayWatch* dayWatch() const { return m_day; }
    // Every reason to hold reminders: quiet at prayer, the snooze, full screen, do-not-disturb.
    HoldGate* holdGate() const { return m_gate; }
    // The tray menu's pause: "إيقاف مؤقت" and its choices, and the way back.
    QMenu* snoozeMenu = nullptr;
    QAction* snooze30 = nullptr;
    QAction* snooze60 = nullptr;
    QAction* snoozeTomorrow = nullptr;
    QAction* snoozeEnd = nullptr;
    // Puts a group in force as the group chooser would: option.txt, the table, the lists.
    // Waits while a phrase window is open, so the table never changes under the editor.
    void switchToGroup(int group);

    // The status light's colour (&H00BBGGRR&): green while the cycle runs, red while stopped.
    quint32 statusLightColor() const;

Q_SIGNALS:
    // The main window closed: the program ends.
    void programEnd();

protected:
    void closeEvent(QCloseEvent* e) override;
    // Centred on the screen when first shown.
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    // The Start button blinks only while someone can see it.
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildUi();
    void buildMenus();
    void startUp();
    void LoadGroupTable();
    // The non-null phrases of Adodc1's record source; false when the store cannot be read.
    // skipBlank also drops phrases of blanks only.
    bool readPhrases(QStringList& out, bool skipBlank);
    void setStatusLight(bool running);
    void createPopup();
    void discardPopup();
    // Everything a closing main window ends; once.
    void shutDown();

    void Timer1_Tick();  // interval
    void Timer2_Timer(); // defaults filler
    void Timer4_Timer(); // built-in-group flag re-read
    // The flag follows option.txt through change notification; Timer4 polls only without it.
    void watchOptionFile();
    void Timer7_Timer(); // Start button blink

private Q_SLOTS:
    void exit_Click();
    void add_Click();
    void Setting_Click();
    void update_Click();
    void InstructionM_Click();
    void Support_Click();
    void AboutPro_Click();
    void AboutME_Click();
    void Minimize_Click();
    void Max_Click();

private:
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Image1 = nullptr;
    StatusLight* Shape1 = nullptr;
    Command* Command1 = nullptr;
    Command* Command2 = nullptr;
    ClockTimer* Timer2 = nullptr;
    ClockTimer* Timer4 = nullptr;
    ClockTimer* Timer7 = nullptr;
    FileWatch* m_optionWatch = nullptr;

    QMenu* File = nullptr;
    QMenu* op = nullptr;
    QMenu* help = nullptr;

    Form1* m_form1 = nullptr;
    std::unique_ptr<InstanceLock> m_lock;
    bool m_refused = false;
    bool m_closing = false;
    bool m_placed = false;
    bool m_running = false;
    bool m_groupPending = false;
    DayWatch* m_day = nullptr;
    HoldGate* m_gate = nullptr;
    void updateToolTip();
    QAction* m_timesItem = nullptr;
    QAction* m_trayTimesItem = nullptr;

    void wireDayWatch();
    // The watches for the holds the user allows, made or dropped to match.
    void applyHolds();
    ScreenSettings m_screenSettings;
    FullScreenWatch* m_fullScreen = nullptr;
    DesktopQuietWatch* m_desktop = nullptr;
    // How a reminder reaches the user now: the popup, a desktop notification, or no way at all.
    ReminderRoute::Way wayNow();
    NotifyRoute* notifyRoute();
    // A notice (notice true) stays a notice's stay.
    void showAsNotification(const QString& text, bool notice);
    // What the popup shows next, a reminder or a notice, is the queue's choice alone; these carry
    // its steps out on the way the reminder takes.
    PopupQueue m_queue;
    ReminderRoute::Way m_shownWay = ReminderRoute::Way::Popup; // of what the queue has on the screen
    void carryOut(const PopupQueue::Step& step);
    void bring(const QString& notice);
    void onNotice(const QString& text);
    void onScreenCleared(ReminderRoute::Way way);
    NotifyRoute* m_notify = nullptr;
    // Neither route works: the user is told once why no reminder shows.
    void tellNoRoute();
    bool m_toldNoRoute = false;
    // The full-screen test looks at the screen the popup goes to.
    void aimFullScreenWatch();
    void askForHolds();
    bool m_watchesDue = false; // start-up is over: the watches may talk to the X server and the bus
    bool phraseWindowOpen() const;
    void onAdhan(int prayer);
    // The program's menus open now, each with the wall-clock time it opened: what falls due
    // meanwhile waits in the queue until the last one closes.
    QHash<QMenu*, qint64> m_openMenus;
    void watchMenus();
    void releaseMenuHold();
};

} // namespace nudgewell
