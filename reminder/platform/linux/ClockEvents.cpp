// logind's PrepareForSleep, a timer the kernel cancels when the clock is set, and the link
// /etc/localtime that names the system's zone.
#include "reminder/platform/ClockEvents.h"

#include "reminder/core/FileWatch.h"

#include <QDBusConnection>
#include <QSocketNotifier>
#include <cerrno>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace nudgewell {

namespace {

// Receives logind's signal, which QtDBus delivers to a slot only.
class SleepSignal : public QObject {
    Q_OBJECT
public:
    explicit SleepSignal(ClockEvents* events) : QObject(events), m_events(events) {}
public Q_SLOTS:
    void prepareForSleep(bool sleeping)
    {
        if (!sleeping) Q_EMIT m_events->resumed();
    }

private:
    ClockEvents* m_events;
};

} // namespace

struct ClockEvents::Private {
    int fd = -1;

    void arm() const
    {
        itimerspec deadline{};
        // Far in the future: it never expires, it only reports a set clock.
        deadline.it_value.tv_sec = std::time(nullptr) + 100LL * 365 * 24 * 3600;
        ::timerfd_settime(fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &deadline, nullptr);
    }
};

ClockEvents::ClockEvents(QObject* parent) : QObject(parent), d(new Private)
{
    d->fd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (d->fd >= 0) {
        d->arm();
        auto* notifier = new QSocketNotifier(d->fd, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] {
            quint64 expirations = 0;
            const ssize_t n = ::read(d->fd, &expirations, sizeof expirations);
            if (n < 0 && errno != ECANCELED && errno != EAGAIN) return;
            d->arm();
            Q_EMIT clockSet();
        });
    }
    QDBusConnection::systemBus().connect(QStringLiteral("org.freedesktop.login1"),
                                         QStringLiteral("/org/freedesktop/login1"),
                                         QStringLiteral("org.freedesktop.login1.Manager"),
                                         QStringLiteral("PrepareForSleep"), new SleepSignal(this),
                                         SLOT(prepareForSleep(bool)));
    auto* zone = new FileWatch(QStringLiteral("/etc/localtime"), this);
    connect(zone, &FileWatch::changed, this, &ClockEvents::zoneMayHaveChanged);
}

ClockEvents::~ClockEvents()
{
    if (d->fd >= 0) ::close(d->fd);
    delete d;
}

} // namespace nudgewell

#include "ClockEvents.moc"
