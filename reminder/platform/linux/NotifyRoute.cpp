#include "reminder/platform/NotifyRoute.h"

#include "reminder/core/Clock.h"
#include "reminder/platform/linux/DBusCall.h"
#include "reminder/popup/PhraseFit.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <climits>

namespace nudgewell {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
// The reason NotificationClosed gives for a CloseNotification call.
constexpr uint kClosedByCall = 3;

// Only these three mean markup to a server with body-markup; quotes are plain text there.
QString escapedMarkup(const QString& text)
{
    QString r;
    r.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        if (c == QLatin1Char('<')) r += QLatin1String("&lt;");
        else if (c == QLatin1Char('>')) r += QLatin1String("&gt;");
        else if (c == QLatin1Char('&')) r += QLatin1String("&amp;");
        else r += c;
    }
    return r;
}

QString reasonFor(const QDBusMessage& reply)
{
    switch (QDBusError(reply).type()) {
    case QDBusError::Disconnected:
        return QStringLiteral("تعذّر الوصول إلى ناقل الجلسة، فلا يمكن عرض التذكير إشعارًا");
    case QDBusError::ServiceUnknown:
        return QStringLiteral("لا توجد خدمة إشعارات في سطح المكتب");
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        return QStringLiteral("لم تُجب خدمة الإشعارات");
    default:
        // No owner, or activation that could not start a server.
        if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")
            || reply.errorName().startsWith(QLatin1String("org.freedesktop.DBus.Error.Spawn")))
            return QStringLiteral("لا توجد خدمة إشعارات في سطح المكتب");
        return QStringLiteral("رفضت خدمة الإشعارات عرض التذكير");
    }
}

} // namespace

// The server's signals arrive with their message, whose sender tells which server sent them.
class NotifySignals : public QObject {
    Q_OBJECT
public:
    explicit NotifySignals(NotifyRoute* route) : QObject(route), m_route(route) {}
public Q_SLOTS:
    void closed(uint id, uint reason, const QDBusMessage& m) { m_route->onClosed(id, reason, m.service()); }
    void action(uint id, const QString& key, const QDBusMessage& m) { m_route->onAction(id, key, m.service()); }

private:
    NotifyRoute* m_route;
};

NotifyRoute::NotifyRoute(QObject* parent) : NotifyRoute(QDBusConnection::sessionBus(), parent)
{
}

NotifyRoute::NotifyRoute(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(new QDBusConnection(bus)), m_stay(new ClockTimer(this))
{
    m_stay->setSingleShot(true);
    connect(m_stay, &ClockTimer::timeout, this, &NotifyRoute::close);
    if (!m_bus->isConnected()) return;

    m_watcher = new QDBusServiceWatcher(kService, *m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString& oldOwner, const QString&) {
                // A new server may offer other capabilities and knows none of the old ids.
                ++m_ownerGeneration;
                m_capsKnown = false;
                m_caps.clear();
                if (oldOwner.isEmpty() || oldOwner != m_idOwner) return;
                m_idOwner.clear();
                // The bubble went with its server; an answer on its way settles it instead.
                if (m_showing && !m_inFlight) end();
            });
    // No sender in the rule: the sender is checked against the server that gave the id, which
    // also drops other servers' signals. The signals are sent to their client only, or to all.
    m_signals = new NotifySignals(this);
    m_bus->connect(QString(), kPath, kService, QStringLiteral("NotificationClosed"), m_signals,
                   SLOT(closed(uint, uint, QDBusMessage)));
    m_bus->connect(QString(), kPath, kService, QStringLiteral("ActionInvoked"), m_signals,
                   SLOT(action(uint, QString, QDBusMessage)));
}

NotifyRoute::~NotifyRoute() { delete m_bus; }

bool NotifyRoute::platformOffersService() { return true; }

bool NotifyRoute::available() const
{
    if (!m_bus->isConnected()) return false;
    const QDBusConnectionInterface* bus = m_bus->interface();
    if (!bus) return false;
    if (bus->isServiceRegistered(kService)) return true;
    // Servers are often started by the bus on the first call.
    const QDBusReply<QStringList> activatable = bus->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(kService);
}

void NotifyRoute::show(const QString& text, int staySeconds)
{
    m_text = PhraseFit::capped(text);
    m_staySeconds = staySeconds;
    m_paused = false;
    m_stay->stop();
    m_stayOnReply = true;
    m_showing = true;
    send();
}

void NotifyRoute::close()
{
    if (!m_showing) return;
    // A call on its way closes what it shows when it returns.
    if (!m_inFlight && !m_idOwner.isEmpty()) closeOnServer(m_id);
    end();
}

void NotifyRoute::end()
{
    m_showing = false;
    m_paused = false;
    m_stayOnReply = false;
    m_stay->stop();
    Q_EMIT finished();
}

void NotifyRoute::send()
{
    if (m_inFlight) {
        m_resend = true;
        return;
    }
    if (m_capsKnown) notify();
    else askCapabilities();
}

void NotifyRoute::askCapabilities()
{
    m_inFlight = true;
    const quint64 generation = m_ownerGeneration;
    const QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("GetCapabilities"));
    callAsync(*m_bus, m, this, [this, generation](const QDBusMessage& r) {
        m_inFlight = false;
        m_resend = false; // the bubble as it is now goes next
        if (generation == m_ownerGeneration && r.type() == QDBusMessage::ReplyMessage && !r.arguments().isEmpty()) {
            m_caps = r.arguments().first().toStringList();
            m_capsKnown = true;
        }
        // Without an answer the bubble still goes, plainly: Notify's own answer tells what failed.
        if (m_showing) notify();
    });
}

void NotifyRoute::notify()
{
    m_inFlight = true;
    const QStringList caps = m_capsKnown ? m_caps : QStringList();
    QStringList actions;
    if (caps.contains(QStringLiteral("actions"))) {
        if (m_paused) actions << QStringLiteral("resume") << QStringLiteral("متابعة");
        else actions << QStringLiteral("pause") << QStringLiteral("إيقاف مؤقت");
        actions << QStringLiteral("close") << QStringLiteral("إغلاق");
    }
    const QVariantMap hints{
        {QStringLiteral("desktop-entry"), QStringLiteral("nudgewell")},
        {QStringLiteral("urgency"), QVariant::fromValue(uchar(0))},
    };
    // The program ends a timed stay itself; with none, the server's own default ends it.
    const int expire = (m_staySeconds > 0 || m_paused) ? 0 : -1;
    const quint32 replaces = m_idOwner.isEmpty() ? 0 : m_id;
    QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    m << QStringLiteral("Nudgewell") << replaces << QStringLiteral("nudgewell") << QStringLiteral("تذكير")
      << (caps.contains(QStringLiteral("body-markup")) ? escapedMarkup(m_text) : m_text) << actions << hints << expire;
    callAsync(*m_bus, m, this, [this](const QDBusMessage& r) { onNotifyReply(r); });
}

void NotifyRoute::onNotifyReply(const QDBusMessage& reply)
{
    m_inFlight = false;
    const bool ok = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
    if (ok) {
        m_id = reply.arguments().first().toUInt();
        m_idOwner = reply.service();
    }
    if (!m_showing) {
        m_resend = false;
        if (ok) closeOnServer(m_id);
        return;
    }
    if (m_resend) {
        m_resend = false;
        send();
        return;
    }
    if (!ok) {
        Q_EMIT failed(reasonFor(reply));
        end();
        return;
    }
    if (m_stayOnReply) {
        m_stayOnReply = false;
        if (!m_paused && m_staySeconds > 0) m_stay->start(qMin(m_staySeconds, INT_MAX / 1000) * 1000);
    }
}

void NotifyRoute::closeOnServer(quint32 id)
{
    // Its NotificationClosed may come after the next bubble took the same id.
    m_expectClosed = id;
    QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("CloseNotification"));
    m << id;
    // Nothing waits for the answer: the bubble already counts as gone.
    m_bus->send(m);
}

bool NotifyRoute::ours(uint id, const QString& sender) const
{
    return m_showing && id == m_id && !m_idOwner.isEmpty() && sender == m_idOwner;
}

void NotifyRoute::onClosed(uint id, uint reason, const QString& sender)
{
    if (reason == kClosedByCall && id == m_expectClosed && sender == m_idOwner) {
        m_expectClosed = 0;
        return;
    }
    // A call on its way may show the bubble again under this id: only its answer counts.
    if (!ours(id, sender) || m_inFlight) return;
    end();
}

void NotifyRoute::onAction(uint id, const QString& key, const QString& sender)
{
    if (!ours(id, sender)) return;
    if (key == QLatin1String("pause")) {
        if (m_paused) return;
        m_paused = true;
        m_stay->stop();
        send();
    } else if (key == QLatin1String("resume")) {
        if (!m_paused) return;
        m_paused = false;
        if (m_staySeconds > 0) m_stay->start(qMin(m_staySeconds, INT_MAX / 1000) * 1000);
        send();
    } else if (key == QLatin1String("close")) {
        close();
    }
}

} // namespace nudgewell

#include "NotifyRoute.moc"
