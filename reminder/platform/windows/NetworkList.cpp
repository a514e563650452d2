// Windows' own word on the connection, for Qt's network information (reminder/net/Connectivity):
// the Qt the suite ships has no network-information plugin for Windows, and without one only
// an interface with an address would count, which a virtual adapter or a cable to a router
// without Internet has too. Windows' network list tells the Internet from a local network and
// reports each change. Built into the network module as a static plugin of the name Qt asks
// for first on Windows, so nothing above it changes.
#define QT_STATICPLUGIN
#include <QtNetwork/private/qnetworkinformation_p.h>
#include <QtPlugin>

#include <netlistmgr.h>
#include <objbase.h>
#include <ocidl.h>

namespace nudgewell {

namespace {

// CLSID_NetworkListManager, without linking a GUID library for it.
constexpr CLSID kNetworkListManager = {0xdcb00c01, 0x570f, 0x4a9b, {0x8d, 0x69, 0x19, 0x9f, 0xdb, 0xa5, 0x72, 0x3b}};

QNetworkInformation::Reachability reachabilityOf(NLM_CONNECTIVITY c)
{
    using R = QNetworkInformation::Reachability;
    if (c & (NLM_CONNECTIVITY_IPV4_INTERNET | NLM_CONNECTIVITY_IPV6_INTERNET)) return R::Online;
    // A routed local network: a proxy may still lead further, so the update check tries.
    if (c & (NLM_CONNECTIVITY_IPV4_LOCALNETWORK | NLM_CONNECTIVITY_IPV6_LOCALNETWORK)) return R::Site;
    if (c & (NLM_CONNECTIVITY_IPV4_SUBNET | NLM_CONNECTIVITY_IPV6_SUBNET)) return R::Local;
    if (c == NLM_CONNECTIVITY_DISCONNECTED) return R::Disconnected;
    return R::Local; // adapters up, no traffic
}

} // namespace

class NetworkListBackend final : public QNetworkInformationBackend, public INetworkListManagerEvents {
    Q_OBJECT
public:
    ~NetworkListBackend() override
    {
        if (m_point) {
            m_point->Unadvise(m_cookie);
            m_point->Release();
        }
        if (m_manager) m_manager->Release();
        if (m_comInitialized) CoUninitialize();
    }

    bool start()
    {
        // The GUI thread has COM already where Qt draws on a Windows desktop; elsewhere
        // (offscreen) it is started here.
        const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        m_comInitialized = SUCCEEDED(init);
        if (FAILED(CoCreateInstance(kNetworkListManager, nullptr, CLSCTX_ALL, __uuidof(INetworkListManager),
                                    reinterpret_cast<void**>(&m_manager))))
            return false;
        NLM_CONNECTIVITY now = NLM_CONNECTIVITY_DISCONNECTED;
        if (FAILED(m_manager->GetConnectivity(&now))) return false;
        setReachability(reachabilityOf(now));
        // Without its reports the answer would age: then no answer at all, and the caller asks
        // the interfaces each time instead.
        IConnectionPointContainer* container = nullptr;
        if (FAILED(m_manager->QueryInterface(__uuidof(IConnectionPointContainer), reinterpret_cast<void**>(&container))))
            return false;
        const HRESULT found = container->FindConnectionPoint(__uuidof(INetworkListManagerEvents), &m_point);
        container->Release();
        if (FAILED(found)) return false;
        if (FAILED(m_point->Advise(static_cast<INetworkListManagerEvents*>(this), &m_cookie))) {
            m_point->Release();
            m_point = nullptr;
            return false;
        }
        return true;
    }

    QString name() const override { return QStringLiteral("networklistmanager"); }
    QNetworkInformation::Features featuresSupported() const override
    {
        return QNetworkInformation::Feature::Reachability;
    }

    // Qt owns the object: COM's references do not decide its life.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override
    {
        if (!out) return E_POINTER;
        if (riid == __uuidof(IUnknown) || riid == __uuidof(INetworkListManagerEvents)) {
            *out = static_cast<INetworkListManagerEvents*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE ConnectivityChanged(NLM_CONNECTIVITY c) override
    {
        // Reported on the thread that asked where it is a single-threaded apartment; in any
        // case the change is made on the object's own.
        QMetaObject::invokeMethod(this, [this, c] { setReachability(reachabilityOf(c)); });
        return S_OK;
    }

private:
    INetworkListManager* m_manager = nullptr;
    IConnectionPoint* m_point = nullptr;
    DWORD m_cookie = 0;
    bool m_comInitialized = false;
};

class NetworkListFactory final : public QNetworkInformationBackendFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QNetworkInformationBackendFactory_iid)
    Q_INTERFACES(QNetworkInformationBackendFactory)
public:
    QString name() const override { return QStringLiteral("networklistmanager"); }
    QNetworkInformation::Features featuresSupported() const override
    {
        return QNetworkInformation::Feature::Reachability;
    }
    QNetworkInformationBackend* create(QNetworkInformation::Features required) const override
    {
        if ((required & featuresSupported()) != required) return nullptr;
        auto* backend = new NetworkListBackend;
        if (backend->start()) return backend;
        delete backend;
        return nullptr;
    }
};

} // namespace nudgewell

Q_IMPORT_PLUGIN(NetworkListFactory)

#include "NetworkList.moc"
