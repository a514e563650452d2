#pragma once
// Reminders as the desktop's notifications (org.freedesktop.Notifications) instead of the popup:
// where the session offers no X11, or where the user chooses it. The bubble behaves as the popup
// does: one phrase, for the stay, then gone, and only then does the interval go on; "pause" keeps
// it until "resume", "close" ends it at once. The program times the stay itself, so a server that
// drops notifications early or late changes nothing, and tests move it with a ManualClock.
// Every call to the server is asynchronous; at most one is on its way, and what changed meanwhile is sent when
// its answer comes, so the program never shows two bubbles.
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QDBusConnection;
class QDBusMessage;
class QDBusServiceWatcher;

namespace nudgewell {

class ClockTimer;

class NotifyRoute : public QObject {
    Q_OBJECT
public:
    explicit NotifyRoute(QObject* parent = nullptr); // session bus
    NotifyRoute(const QDBusConnection& bus, QObject* parent = nullptr);
    ~NotifyRoute() override;

    // Whether this platform has such a service at all (Windows has none a program can time).
    static bool platformOffersService();
    // A notification service is on the bus now, or the bus would start one on the first call.
    bool available() const;

    // Shows text in the program's one bubble (replacing the last one) for staySeconds (<= 0: as
    // long as the server keeps it), then closes it and emits finished().
    void show(const QString& text, int staySeconds);
    // Closes the bubble now; emits finished() if one was showing.
    void close();

    bool showing() const { return m_showing; }
    bool paused() const { return m_paused; }
    // The server's id of the current or last bubble, 0 before any.
    quint32 lastId() const { return m_id; }

Q_SIGNALS:
    // The bubble left (stay over, closed by the user, the server or the close action).
    void finished();
    // Nothing was shown; finished() follows.
    void failed(const QString& arabicReason);

private:
    friend class NotifySignals;
    // The server's signals; sender is the unique bus name that sent them.
    void onClosed(uint id, uint reason, const QString& sender);
    void onAction(uint id, const QString& key, const QString& sender);
    void send();
    void askCapabilities();
    void notify();
    void onNotifyReply(const QDBusMessage& reply);
    void closeOnServer(quint32 id);
    void end();
    bool ours(uint id, const QString& sender) const;

    QDBusConnection* m_bus = nullptr; // owned; none where the desktop has no session bus
    QObject* m_signals = nullptr;
    QDBusServiceWatcher* m_watcher = nullptr;
    ClockTimer* m_stay = nullptr;

    QString m_text;
    int m_staySeconds = 0;
    bool m_showing = false;
    bool m_paused = false;
    bool m_stayOnReply = false; // the stay starts when the server confirms the bubble

    bool m_inFlight = false; // a GetCapabilities or Notify call awaits its answer
    bool m_resend = false;   // the bubble changed meanwhile

    quint32 m_id = 0;
    QString m_idOwner; // the unique bus name of the server that gave m_id
    quint32 m_expectClosed = 0; // closed by the program: its NotificationClosed is no news

    bool m_capsKnown = false;
    QStringList m_caps;
    quint64 m_ownerGeneration = 0; // capabilities answered for an earlier owner are dropped
};

} // namespace nudgewell
