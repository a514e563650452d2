#pragma once
// What the system says of the wall clock: the machine woke up, the clock was set by hand, the
// time zone may have changed. Each arrives as the system announces it, so nothing polls.
#include <QObject>

namespace nudgewell {

class ClockEvents : public QObject {
    Q_OBJECT
public:
    explicit ClockEvents(QObject* parent = nullptr);
    ~ClockEvents() override;

Q_SIGNALS:
    void resumed();
    void clockSet();
    void zoneMayHaveChanged();

private:
    struct Private;
    Private* d;
};

} // namespace nudgewell
