#include "reminder/popup/Form1.h"

#include "common/Twips.h"
#include "reminder/core/Clock.h"
#include "reminder/core/ExtraTimer.h"
#include "reminder/core/Form2.h"

Form1::Form1(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setGeometry(suite::twRect(57180, 5505, 3555, 3030));
    Timer1 = new ClockTimer(this);
    Timer1->setInterval(1);
    Timer2 = new ExtraTimer(this);
    Timer3 = new ClockTimer(this);
    Timer3->setInterval(1);
    Timer4 = new ClockTimer(this);
    Timer4->setInterval(1);
    connect(Timer4, &ClockTimer::timeout, this, &Form1::Timer4_Timer);
    Timer4->start();
}

Form1::~Form1() = default;

void Form1::stopAllTimers()
{
    Timer1->stop();
    Timer2->setEnabled(false);
    Timer3->stop();
    Timer4->stop();
}

void Form1::Timer4_Timer()
{
    Timer4->stop();
    // Until the popup shows phrases, a reminder ends as soon as it is prepared.
    if (Form2* main = Form2::instance()) main->Timer1->setEnabled(true);
}
