#pragma once
// Whether the desktop itself asks for quiet. Windows has one state to ask for (its quiet time),
// asked through refresh() when a reminder is due. On Linux, from what the desktop announces on
// the session bus:
// - a notification server that supports inhibitions (its Inhibited property), or dunst paused
//   (its own property "paused", which "dunstctl set-paused" sets);
// - GNOME's session inhibitors that keep the session from going idle (films, slide shows);
// - GNOME's "do not disturb" switch (org.gnome.desktop.notifications show-banners).
// All of them report their changes, so nothing here polls. The GNOME switch lives in GSettings,
// which QtDBus cannot read: libgio is loaded for it at run time, and only where the schema is
// installed; its change signal arrives through the GLib main loop Qt already runs.
#include <QObject>
#include <QStringList>
#include <memory>

class QDBusConnection;
class QDBusServiceWatcher;

namespace nudgewell {

class DesktopQuietWatch : public QObject {
    Q_OBJECT
public:
    enum Source {
        NotificationServer = 0x1,
        SessionInhibitors = 0x2,
        DoNotDisturb = 0x4,
        AllSources = NotificationServer | SessionInhibitors | DoNotDisturb,
    };
    Q_DECLARE_FLAGS(Sources, Source)

    // On the session bus.
    explicit DesktopQuietWatch(Sources sources = AllSources, QObject* parent = nullptr);
    DesktopQuietWatch(const QDBusConnection& bus, Sources sources, QObject* parent = nullptr);
    ~DesktopQuietWatch() override;

    void setSources(Sources sources);
    void setSourceEnabled(Source source, bool enabled);
    // The sources this platform reads as its desktop names them, and so offers as choices.
    static Sources readableSources();
    // Asks again where the system announces nothing; where it does, nothing to do.
    void refresh();
    Sources sources() const { return m_sources; }

    // False when there is no session bus: then no source is followed, without complaint (dconf
    // reports its changes on the bus too).
    bool busAvailable() const;

    bool quiet() const { return m_active != 0; }
    // Why, in Arabic, one line for each source that asks for quiet now.
    QStringList reasons() const;

Q_SIGNALS:
    void quietChanged(bool quiet);
    // Any change of reasons(), with or without a change of quiet().
    void reasonsChanged();

private Q_SLOTS:
    void onNotificationProperties(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);
    void onInhibitorsChanged();

private:
    void startSource(Source s);
    void stopSource(Source s);
    void setActive(Source s, bool on);

    void notificationServerAppeared();
    void readServerFlag(const QString& interface, const QString& property, bool DesktopQuietWatch::*flag);
    void applyServerState();
    void askSessionManager();

    bool startBanners();
    void stopBanners();
    static void bannersChanged(void* settings, const char* key, void* self);
    void readBanners();

    QDBusConnection* m_bus = nullptr; // owned; none where the desktop has no session bus
    Sources m_sources;
    int m_active = 0; // the sources asking for quiet now
    QDBusServiceWatcher* m_notifyWatcher = nullptr;
    QDBusServiceWatcher* m_sessionWatcher = nullptr;
    bool m_inhibitionsSupported = false;
    bool m_serverInhibited = false;
    bool m_serverPaused = false;
    quint64 m_notifyGeneration = 0; // replies for an earlier owner are dropped
    quint64 m_sessionGeneration = 0;
    void* m_settings = nullptr; // GSettings*
    unsigned long m_bannersHandler = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DesktopQuietWatch::Sources)

} // namespace nudgewell
