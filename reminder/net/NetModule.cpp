// The update window's network module: fetching the notes and the connection check.
#include "common/Fetch.h"
#include "reminder/info/NetAccess.h"
#include "reminder/net/Connectivity.h"

namespace nudgewell {
namespace {

// Runs one TextFetch, started as soon as the object is built. The fetch is stopped either by abort
// or by deleting this object.
class RunningFetch : public netaccess::Fetch {
public:
    RunningFetch(const QUrl& url, int timeoutMs, qint64 maxBytes,
                 std::function<void(int, const QByteArray&)> done)
    {
        m_fetch.setTimeoutMs(timeoutMs);
        m_fetch.setMaxBytes(maxBytes);
        // Using m_fetch as the connection's context removes the connection along with the fetch,
        // so done is never called after deletion. The status is passed on as a plain int.
        QObject::connect(&m_fetch, &suite::TextFetch::finished, &m_fetch,
                         [done = std::move(done)](suite::TextFetch::Status status, const QByteArray& body) {
                             done(int(status), body);
                         });
        m_fetch.start(url);
    }

    void abort() override { m_fetch.abort(); }

private:
    suite::TextFetch m_fetch; // its destructor aborts a running fetch without a signal
};

class Module final : public netaccess::Api {
public:
    bool systemHasUsableConnection() override { return info::systemHasUsableConnection(); }
    netaccess::Fetch* start(const QUrl& url, int timeoutMs, qint64 maxBytes,
                            std::function<void(int, const QByteArray&)> done) override
    {
        // The caller owns the returned fetch and must delete it.
        return new RunningFetch(url, timeoutMs, maxBytes, std::move(done));
    }
};

} // namespace
} // namespace nudgewell

// Exported with C linkage, so the symbol can be looked up by its plain name. There is one Module
// for the whole process, and every call returns the same pointer.
extern "C" Q_DECL_EXPORT nudgewell::netaccess::Api* nudgewell_net_api()
{
    static nudgewell::Module module;
    return &module;
}
