#pragma once
// The reminder popup: one phrase slid up at the lower right of the screen.
#include <QStringList>
#include <QWidget>

class ClockTimer;
class ExtraTimer;

class Form1 : public QWidget {
    Q_OBJECT
public:
    // Created hidden, outside the screen, with its preparation timer on.
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // The phrases a reminder draws from; rebuilt by the main window.
    QStringList List1;

    ClockTimer* Timer1 = nullptr; // slide-in
    ExtraTimer* Timer2 = nullptr; // stay, in seconds
    ClockTimer* Timer3 = nullptr; // slide-out
    ClockTimer* Timer4 = nullptr; // preparation of one reminder

    // Switches off all four timers.
    void stopAllTimers();

private:
    void Timer4_Timer();
};
