/*
 * Decides whether a network connection is worth trying. When the platform's network information
 * has a backend that reports reachability, its answer is used unless that answer is Unknown. In
 * every other case the interface list is searched for an interface that is up, running and not
 * loopback, and that has an address which is neither loopback nor link-local.
 */
#include "reminder/net/Connectivity.h"

#include <QHostAddress>
#include <QNetworkInformation>
#include <QNetworkInterface>

namespace nudgewell {

namespace info {

bool anyInterfaceConnected()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        const auto flags = iface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning)
            || (flags & QNetworkInterface::IsLoopBack))
            continue;
        const auto entries = iface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries) {
            const QHostAddress ip = entry.ip();
            if (!ip.isNull() && !ip.isLoopback() && !ip.isLinkLocal()) return true;
        }
    }
    return false;
}

bool systemHasUsableConnection()
{
    // The backend is loaded only on the first call. If that load fails, every later call goes
    // straight to the interface walk.
    static const bool haveBackend = QNetworkInformation::loadDefaultBackend();
    const QNetworkInformation* ni = haveBackend ? QNetworkInformation::instance() : nullptr;
    if (ni && ni->supports(QNetworkInformation::Feature::Reachability)) {
        switch (ni->reachability()) {
        case QNetworkInformation::Reachability::Online:
        case QNetworkInformation::Reachability::Site:
            return true;
        case QNetworkInformation::Reachability::Disconnected:
        case QNetworkInformation::Reachability::Local:
            return false;
        // Unknown, like a backend without reachability support, falls through to the interface
        // walk.
        case QNetworkInformation::Reachability::Unknown:
            break;
        }
    }
    return anyInterfaceConnected();
}

} // namespace info

} // namespace nudgewell
