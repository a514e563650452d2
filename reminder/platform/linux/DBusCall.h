#pragma once
// A D-Bus call whose answer comes back to a function on the event loop, never blocking it.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QObject>
#include <functional>

namespace nudgewell {

inline void callAsync(const QDBusConnection& bus, const QDBusMessage& m, QObject* context,
                      std::function<void(const QDBusMessage&)> done)
{
    const QDBusPendingCall call = bus.asyncCall(m);
    // Without a connection the call is over at once, and a watcher would never report it.
    if (call.isFinished()) {
        QMetaObject::invokeMethod(context, [call, done = std::move(done)] { done(call.reply()); }, Qt::QueuedConnection);
        return;
    }
    auto* w = new QDBusPendingCallWatcher(call, context);
    QObject::connect(w, &QDBusPendingCallWatcher::finished, context, [w, done = std::move(done)] {
        w->deleteLater();
        done(w->reply());
    });
}

} // namespace nudgewell
