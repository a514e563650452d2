// Windows has no notification service a program can fill and time as the popup does: the
// popup is the one way, and this route is never available.
#include "reminder/platform/NotifyRoute.h"

#include "reminder/core/Clock.h"

namespace nudgewell {

NotifyRoute::NotifyRoute(QObject* parent) : QObject(parent), m_stay(new ClockTimer(this)) {}

NotifyRoute::NotifyRoute(const QDBusConnection&, QObject* parent) : NotifyRoute(parent) {}

NotifyRoute::~NotifyRoute() = default;

bool NotifyRoute::platformOffersService() { return false; }

bool NotifyRoute::available() const { return false; }

void NotifyRoute::show(const QString&, int)
{
    Q_EMIT failed(QStringLiteral("لا توجد خدمة لإشعارات سطح المكتب في Windows."));
    Q_EMIT finished();
}

void NotifyRoute::close() {}

void NotifyRoute::onClosed(uint, uint, const QString&) {}
void NotifyRoute::onAction(uint, const QString&, const QString&) {}

} // namespace nudgewell
