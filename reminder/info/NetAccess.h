#pragma once
// The network as the update window uses it. QtNetwork and what it brings (Kerberos, proxy
// lookup) cost the program memory for as long as it runs, yet only this window needs them:
// they live in a module beside the executable, loaded when the window first checks.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

namespace nudgewell::netaccess {

// A fetch under way. Aborting or deleting it abandons the fetch: its callback is not called.
class Fetch {
public:
    virtual ~Fetch() = default;
    virtual void abort() = 0;
};

class Api {
public:
    virtual bool systemHasUsableConnection() = 0;
    // done gets a suite::TextFetch::Status and the body, once, from the event loop.
    virtual Fetch* start(const QUrl& url, int timeoutMs, qint64 maxBytes,
                         std::function<void(int status, const QByteArray& body)> done) = 0;

protected:
    ~Api() = default;
};

// The module's functions, or null when the module is missing or unusable.
Api* api();
// Stands in for the module (tests: a network that fails as asked); null goes back to the module.
void setApiOverride(Api* api);
// Where the module is looked for; empty restores the executable's own folder.
void setModuleDir(const QString& dir);
QString moduleFileName();

} // namespace nudgewell::netaccess

extern "C" {
// The module's one exported symbol.
typedef nudgewell::netaccess::Api* (*NudgewellNetEntry)();
}
