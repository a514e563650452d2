/*
 * Decides whether the Linux desktop currently wants quiet, from three sources: the notification
 * server (its Inhibited property when it lists the "inhibitions" capability, or dunst's paused
 * property), GNOME's session inhibitors that block idling, and GNOME's show-banners setting read
 * through GLib loaded at run time. Each D-Bus source is followed by a service watcher plus change
 * signals, and every asynchronous answer carries a generation number that is dropped if the
 * counter moved meanwhile (owner change, stop, or a newer question). All results end in setActive
 * with the source's flag, and reasons() turns the active flags into user-facing text. Nothing
 * polls, so refresh() does nothing here.
 */
#include "reminder/platform/DesktopQuietWatch.h"

#include "reminder/platform/linux/DBusCall.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QAbstractEventDispatcher>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStandardPaths>
#include <functional>

namespace nudgewell {

namespace {

const QString kNotifyService = QStringLiteral("org.freedesktop.Notifications");
const QString kNotifyPath = QStringLiteral("/org/freedesktop/Notifications");
// Used both to Get one flag and to receive PropertiesChanged for any interface on the server's
// object.
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// dunst's own interface on the server's object: its pause is its do-not-disturb.
const QString kDunst = QStringLiteral("org.dunstproject.cmd0");
const QString kSessionService = QStringLiteral("org.gnome.SessionManager");
const QString kSessionPath = QStringLiteral("/org/gnome/SessionManager");
// gnome-session's flag for "keeps the session from going idle": films and slide shows set it.
constexpr uint kInhibitIdle = 8;

// A false show-banners is what readBanners reports as do-not-disturb.
const char kBannersSchema[] = "org.gnome.desktop.notifications";
const char kBannersKey[] = "show-banners";

// ---- GLib, loaded at run time: only desktops with the GNOME schema pay for it ----

struct Gio {
    using SourceDefault = void* (*)();
    using Lookup = void* (*)(void*, const char*, int);
    using HasKey = int (*)(void*, const char*);
    using Unref = void (*)(void*);
    using New = void* (*)(const char*);
    using GetBoolean = int (*)(void*, const char*);
    using BackendDefault = void* (*)();
    using Connect = unsigned long (*)(void*, const char*, void (*)(), void*, void*, int);
    using Disconnect = void (*)(void*, unsigned long);
    using TypeName = const char* (*)(size_t);

    // Each pointer stays null if its symbol is missing, and ok() then fails as a whole.
    SourceDefault sourceDefault = nullptr;
    Lookup lookup = nullptr;
    HasKey hasKey = nullptr;
    Unref schemaUnref = nullptr;
    New settingsNew = nullptr;
    GetBoolean getBoolean = nullptr;
    BackendDefault backendDefault = nullptr;
    Connect connect = nullptr;
    Disconnect disconnect = nullptr;
    Unref objectUnref = nullptr;
    TypeName typeName = nullptr;

    // All eleven functions are needed; one missing disables the banners source entirely.
    bool ok() const
    {
        return sourceDefault && lookup && hasKey && schemaUnref && settingsNew && getBoolean && backendDefault && connect
            && disconnect && objectUnref && typeName;
    }
};

// Loaded once and kept: GLib's type system does not survive being unloaded.
const Gio* gio()
{
    // Built once on first use; after a failed load the struct stays all-null and later calls
    // return nullptr without retrying.
    static const Gio g = [] {
        Gio r;
        // Version 0 selects the .so.0 file; the QLibrary objects going out of scope do not unload
        // the libraries.
        QLibrary lib(QStringLiteral("gio-2.0"), 0);
        QLibrary gobject(QStringLiteral("gobject-2.0"), 0);
        // Either library missing leaves every pointer null.
        if (!lib.load() || !gobject.load()) return r;
        r.sourceDefault = reinterpret_cast<Gio::SourceDefault>(lib.resolve("g_settings_schema_source_get_default"));
        r.lookup = reinterpret_cast<Gio::Lookup>(lib.resolve("g_settings_schema_source_lookup"));
        r.hasKey = reinterpret_cast<Gio::HasKey>(lib.resolve("g_settings_schema_has_key"));
        r.schemaUnref = reinterpret_cast<Gio::Unref>(lib.resolve("g_settings_schema_unref"));
        r.settingsNew = reinterpret_cast<Gio::New>(lib.resolve("g_settings_new"));
        r.getBoolean = reinterpret_cast<Gio::GetBoolean>(lib.resolve("g_settings_get_boolean"));
        r.backendDefault = reinterpret_cast<Gio::BackendDefault>(lib.resolve("g_settings_backend_get_default"));
        // Signal and reference functions live in gobject, the settings ones in gio.
        r.connect = reinterpret_cast<Gio::Connect>(gobject.resolve("g_signal_connect_data"));
        r.disconnect = reinterpret_cast<Gio::Disconnect>(gobject.resolve("g_signal_handler_disconnect"));
        r.objectUnref = reinterpret_cast<Gio::Unref>(gobject.resolve("g_object_unref"));
        r.typeName = reinterpret_cast<Gio::TypeName>(gobject.resolve("g_type_name"));
        return r;
    }();
    return g.ok() ? &g : nullptr;
}

// A cheap look at the disk before anything of GLib is loaded.
bool bannersSchemaInstalled()
{
    // GSETTINGS_SCHEMA_DIR's colon-separated folders come first, then each data folder's
    // glib-2.0/schemas; for /usr/share that checks
    // /usr/share/glib-2.0/schemas/org.gnome.desktop.notifications.gschema.xml. The real lookup in
    // startBanners still decides.
    QStringList dirs = qEnvironmentVariable("GSETTINGS_SCHEMA_DIR").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        dirs << d + QStringLiteral("/glib-2.0/schemas");
    const QString file = QString::fromLatin1(kBannersSchema) + QStringLiteral(".gschema.xml");
    for (const QString& d : std::as_const(dirs))
        if (QFileInfo::exists(QDir(d).filePath(file))) return true;
    return false;
}

// GSettings' change signals come through the GLib main loop, which Qt runs only with its GLib
// event dispatcher (not under QT_NO_GLIB).
bool glibLoopRuns()
{
    const QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
    // Compared by class name, so no Qt private header is needed.
    return d && d->inherits("QEventDispatcherGlib");
}

bool hasOwnerReply(const QDBusMessage& r)
{
    // NameHasOwner answers one boolean; an error or empty reply counts as no owner.
    return r.type() == QDBusMessage::ReplyMessage && !r.arguments().isEmpty() && r.arguments().first().toBool();
}

} // namespace

DesktopQuietWatch::DesktopQuietWatch(Sources sources, QObject* parent)
    : DesktopQuietWatch(QDBusConnection::sessionBus(), sources, parent)
{
}

DesktopQuietWatch::DesktopQuietWatch(const QDBusConnection& bus, Sources sources, QObject* parent)
    : QObject(parent), m_bus(new QDBusConnection(bus))
{
    setSources(sources);
}

DesktopQuietWatch::~DesktopQuietWatch()
{
    // Disconnects the GLib handler first: it holds this object as its user data.
    stopBanners();
    delete m_bus;
}

bool DesktopQuietWatch::busAvailable() const { return m_bus->isConnected(); }

// Every source reports its own changes.
void DesktopQuietWatch::refresh() {}

DesktopQuietWatch::Sources DesktopQuietWatch::readableSources() { return AllSources; }

void DesktopQuietWatch::setSourceEnabled(Source source, bool enabled)
{
    // Skipping an unchanged flag keeps a source from being started twice with two watchers and
    // doubled signal connections.
    if (m_sources.testFlag(source) == enabled) return;
    m_sources.setFlag(source, enabled);
    if (enabled) startSource(source);
    else stopSource(source);
}

QStringList DesktopQuietWatch::reasons() const
{
    QStringList r;
    if (m_active & NotificationServer) r << QStringLiteral("الإشعارات موقوفة في سطح المكتب");
    if (m_active & SessionInhibitors) r << QStringLiteral("برنامج يمنع خمول الجلسة (فيديو أو عرض شرائح)");
    if (m_active & DoNotDisturb) r << QStringLiteral("وضع «عدم الإزعاج» مفعّل في سطح المكتب");
    return r;
}

void DesktopQuietWatch::startSource(Source s)
{
    if (!busAvailable()) return;
    // Asks the bus daemon, which never starts the service, and calls present only when an owner
    // exists now.
    const auto askOwner = [this](const QString& service, std::function<void()> present) {
        const QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                              QStringLiteral("/org/freedesktop/DBus"),
                                                              QStringLiteral("org.freedesktop.DBus"),
                                                              QStringLiteral("NameHasOwner"))
            << service;
        callAsync(*m_bus, m, this, [present = std::move(present)](const QDBusMessage& r) {
            if (hasOwnerReply(r)) present();
        });
    };
    switch (s) {
    case NotificationServer:
        // Servers are often started on demand: asking one that is not running would start it.
        m_notifyWatcher = new QDBusServiceWatcher(kNotifyService, *m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(m_notifyWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString&, const QString&, const QString& owner) {
                    // A new owner makes answers meant for the old one stale; state resets to not
                    // quiet until the new owner answers.
                    ++m_notifyGeneration;
                    m_inhibitionsSupported = false;
                    m_serverInhibited = m_serverPaused = false;
                    setActive(NotificationServer, false);
                    if (!owner.isEmpty()) notificationServerAppeared();
                });
        // Subscribes even with no owner yet; the slot filters by interface.
        m_bus->connect(kNotifyService, kNotifyPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                      SLOT(onNotificationProperties(QString, QVariantMap, QStringList)));
        // If the owner changed before this answer, the watcher already called
        // notificationServerAppeared, so the stale callback is skipped rather than asking twice.
        askOwner(kNotifyService, [this, gen = m_notifyGeneration] {
            if (gen == m_notifyGeneration) notificationServerAppeared();
        });
        break;
    case SessionInhibitors:
        m_sessionWatcher = new QDBusServiceWatcher(kSessionService, *m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(m_sessionWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString&, const QString&, const QString& owner) {
                    ++m_sessionGeneration;
                    setActive(SessionInhibitors, false);
                    if (!owner.isEmpty()) askSessionManager();
                });
        // Either change makes the session manager be asked again.
        for (const char* member : {"InhibitorAdded", "InhibitorRemoved"})
            m_bus->connect(kSessionService, kSessionPath, kSessionService, QLatin1String(member), this, SLOT(onInhibitorsChanged()));
        askOwner(kSessionService, [this, gen = m_sessionGeneration] {
            if (gen == m_sessionGeneration) askSessionManager();
        });
        break;
    case DoNotDisturb:
        // A false return leaves DoNotDisturb never active.
        startBanners();
        break;
    default:
        break;
    }
}

void DesktopQuietWatch::stopSource(Source s)
{
    switch (s) {
    case NotificationServer:
        // Deleting the watcher ends owner reports; the generation bump below discards answers
        // still on their way.
        delete m_notifyWatcher;
        m_notifyWatcher = nullptr;
        m_bus->disconnect(kNotifyService, kNotifyPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                         SLOT(onNotificationProperties(QString, QVariantMap, QStringList)));
        ++m_notifyGeneration;
        m_inhibitionsSupported = false;
        m_serverInhibited = m_serverPaused = false;
        break;
    case SessionInhibitors:
        delete m_sessionWatcher;
        m_sessionWatcher = nullptr;
        for (const char* member : {"InhibitorAdded", "InhibitorRemoved"})
            m_bus->disconnect(kSessionService, kSessionPath, kSessionService, QLatin1String(member), this, SLOT(onInhibitorsChanged()));
        ++m_sessionGeneration;
        break;
    case DoNotDisturb:
        stopBanners();
        break;
    default:
        break;
    }
    // The stopped source's flag clears so reasons() no longer names it.
    setActive(s, false);
}

// ---- The notification server ----

void DesktopQuietWatch::notificationServerAppeared()
{
    // Captured before the call; the reply is ignored if the server changed or the source stopped
    // meanwhile.
    const quint64 gen = m_notifyGeneration;
    const QDBusMessage m = QDBusMessage::createMethodCall(kNotifyService, kNotifyPath, kNotifyService,
                                                          QStringLiteral("GetCapabilities"));
    callAsync(*m_bus, m, this, [this, gen](const QDBusMessage& r) {
        if (gen != m_notifyGeneration || r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty()) return;
        // Without the capability, an Inhibited property is not the server's promise.
        m_inhibitionsSupported = r.arguments().first().toStringList().contains(QStringLiteral("inhibitions"));
        // Inhibited is read only once the capability is known.
        if (m_inhibitionsSupported) readServerFlag(kNotifyService, QStringLiteral("Inhibited"), &DesktopQuietWatch::m_serverInhibited);
    });
    // Any other server answers with an error, and nothing changes.
    readServerFlag(kDunst, QStringLiteral("paused"), &DesktopQuietWatch::m_serverPaused);
}

// Quiet when either flag holds: inhibited false with paused true still counts.
void DesktopQuietWatch::applyServerState() { setActive(NotificationServer, m_serverInhibited || m_serverPaused); }

// The server's inhibition and dunst's pause are each one boolean property of the server's object.
void DesktopQuietWatch::readServerFlag(const QString& interface, const QString& property, bool DesktopQuietWatch::*flag)
{
    // One routine for both flags through a pointer to member, guarded by the same generation.
    const quint64 gen = m_notifyGeneration;
    const QDBusMessage m = QDBusMessage::createMethodCall(kNotifyService, kNotifyPath, kProperties, QStringLiteral("Get"))
        << interface << property;
    callAsync(*m_bus, m, this, [this, gen, flag](const QDBusMessage& r) {
        if (gen != m_notifyGeneration || r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty()) return;
        // Properties.Get answers a variant wrapped in QDBusVariant, unwrapped before toBool.
        this->*flag = r.arguments().first().value<QDBusVariant>().variant().toBool();
        applyServerState();
    });
}

void DesktopQuietWatch::onNotificationProperties(const QString& interface, const QVariantMap& changed,
                                                 const QStringList& invalidated)
{
    // A change carries the new value inline or only names the property as invalidated; the latter
    // costs a fresh Get.
    const auto follow = [&](const QString& property, bool DesktopQuietWatch::*flag) {
        if (const auto it = changed.constFind(property); it != changed.constEnd()) {
            this->*flag = it->toBool();
            applyServerState();
        } else if (invalidated.contains(property)) {
            readServerFlag(interface, property, flag);
        }
    };
    // Inhibited changes from a server without the capability are ignored.
    if (interface == kDunst) follow(QStringLiteral("paused"), &DesktopQuietWatch::m_serverPaused);
    else if (interface == kNotifyService && m_inhibitionsSupported)
        follow(QStringLiteral("Inhibited"), &DesktopQuietWatch::m_serverInhibited);
}

// ---- GNOME's session inhibitors ----

void DesktopQuietWatch::onInhibitorsChanged()
{
    askSessionManager();
}

void DesktopQuietWatch::askSessionManager()
{
    // Only the newest answer counts: inhibitors come and go faster than replies.
    const quint64 gen = ++m_sessionGeneration;
    // Flag 8 asks only about idle inhibitors. Two InhibitorAdded signals in quick succession raise
    // the generation twice, say to 5 and 6; the answer for 5 is then dropped.
    const QDBusMessage m = QDBusMessage::createMethodCall(kSessionService, kSessionPath, kSessionService,
                                                          QStringLiteral("IsInhibited"))
        << kInhibitIdle;
    callAsync(*m_bus, m, this, [this, gen](const QDBusMessage& r) {
        // An error reply leaves the last known state.
        if (gen != m_sessionGeneration || r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty()) return;
        setActive(SessionInhibitors, r.arguments().first().toBool());
    });
}

// ---- GNOME's "do not disturb" ----

bool DesktopQuietWatch::startBanners()
{
    // A non-null m_settings means banners are already followed.
    if (m_settings || !bannersSchemaInstalled() || !glibLoopRuns()) return false;
    const Gio* g = gio();
    if (!g) return false;
    void* source = g->sourceDefault();
    // The third argument asks GLib to search parent sources too.
    void* schema = source ? g->lookup(source, kBannersSchema, 1) : nullptr;
    if (!schema) return false; // g_settings_new would abort on an unknown schema
    const bool hasKey = g->hasKey(schema, kBannersKey);
    g->schemaUnref(schema);
    if (!hasKey) return false;
    // Without a real backend (dconf) nobody else's change would reach this process.
    if (void* backend = g->backendDefault()) {
        // A GTypeInstance starts with its class, and a class with its GType.
        const size_t* klass = *static_cast<size_t* const*>(backend);
        // The backend reference is released right after its type name is read.
        const QByteArray type = g->typeName(*klass);
        g->objectUnref(backend);
        // Memory and null backends never see another process's change, so following them would
        // only ever report the startup value.
        if (type == "GMemorySettingsBackend" || type == "GNullSettingsBackend") return false;
    }
    m_settings = g->settingsNew(kBannersSchema);
    if (!m_settings) return false;
    const QByteArray signal = QByteArray("changed::") + kBannersKey;
    // bannersChanged matches the handler shape (settings, key, user data); this is the user data,
    // so stopBanners must disconnect before destruction.
    m_bannersHandler = g->connect(m_settings, signal.constData(), reinterpret_cast<void (*)()>(&DesktopQuietWatch::bannersChanged),
                                  this, nullptr, 0);
    // The signal only reports later changes; the current value is read now.
    readBanners();
    return true;
}

void DesktopQuietWatch::stopBanners()
{
    // gio() cannot be null here: m_settings is only set after it succeeded.
    if (!m_settings) return;
    const Gio* g = gio();
    g->disconnect(m_settings, m_bannersHandler);
    g->objectUnref(m_settings);
    m_settings = nullptr;
    m_bannersHandler = 0;
}

// A static trampoline, since GLib calls a plain function with the object as its last argument.
void DesktopQuietWatch::bannersChanged(void*, const char*, void* self)
{
    static_cast<DesktopQuietWatch*>(self)->readBanners();
}

void DesktopQuietWatch::readBanners()
{
    // Banners turned off means do-not-disturb is on.
    setActive(DoNotDisturb, !gio()->getBoolean(m_settings, kBannersKey));
}

} // namespace nudgewell
