// Windows exposes one quiet state to programs: the quiet time of SHQueryUserNotificationState.
// Focus assist ("do not disturb") and films that keep the screen awake are not readable, so
// those sources follow nothing here. The quiet time is followed under DoNotDisturb, which a user
// there would take for Focus assist: no source is offered as a choice.
#include "reminder/platform/DesktopQuietWatch.h"

#include "reminder/platform/windows/UserState.h"

namespace nudgewell {

DesktopQuietWatch::DesktopQuietWatch(Sources sources, QObject* parent) : QObject(parent)
{
    setSources(sources);
}

DesktopQuietWatch::DesktopQuietWatch(const QDBusConnection&, Sources sources, QObject* parent)
    : DesktopQuietWatch(sources, parent)
{
}

DesktopQuietWatch::~DesktopQuietWatch() = default;

bool DesktopQuietWatch::busAvailable() const { return false; }

DesktopQuietWatch::Sources DesktopQuietWatch::readableSources() { return {}; }

void DesktopQuietWatch::setSourceEnabled(Source source, bool enabled)
{
    if (m_sources.testFlag(source) == enabled) return;
    m_sources.setFlag(source, enabled);
    if (enabled) refresh();
    else setActive(source, false);
}

void DesktopQuietWatch::refresh()
{
    if (!m_sources.testFlag(DoNotDisturb)) return;
    setActive(DoNotDisturb, UserState::current() == UserState::State::QuietTime);
}

QStringList DesktopQuietWatch::reasons() const
{
    QStringList r;
    if (m_active & DoNotDisturb) r << QStringLiteral("Windows في وقت الهدوء، لا يعرض الإشعارات");
    return r;
}

void DesktopQuietWatch::onNotificationProperties(const QString&, const QVariantMap&, const QStringList&) {}
void DesktopQuietWatch::onInhibitorsChanged() {}

} // namespace nudgewell
