/*
 * Keeps one lazily built handle on the network module; an override, when set, takes its place for
 * every caller of api().
 */
#include "reminder/info/NetAccess.h"

#include "reminder/core/KeptModule.h"

namespace nudgewell::netaccess {
namespace {

KeptModule<Api>& module()
{
    static KeptModule<Api> m("nudgewell-net" SUITE_MODULE_SUFFIX, "nudgewell_net_api", "network module");
    return m;
}

} // namespace

QString moduleFileName() { return module().fileName(); }

void setModuleDir(const QString& dir) { module().setDir(dir); }

static Api*& apiOverride()
{
    static Api* a = nullptr;
    return a;
}

// The override is checked first on each call, so the module is consulted only while none is set.
Api* api() { return apiOverride() ? apiOverride() : module().api(); }

void setApiOverride(Api* api) { apiOverride() = api; }

} // namespace nudgewell::netaccess
