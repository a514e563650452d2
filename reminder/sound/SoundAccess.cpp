/*
 * Hands callers the sound module's Api through one function-local KeptModule, created on first
 * use, while a pointer set by setApiOverride takes its place until null is set again.
 */
#include "reminder/sound/SoundAccess.h"

#include "reminder/core/KeptModule.h"

namespace nudgewell::soundaccess {
namespace {

KeptModule<Api>& module()
{
    static KeptModule<Api> m("nudgewell-sound" SUITE_MODULE_SUFFIX, "nudgewell_sound_api", "sound module");
    return m;
}

Api*& apiOverride()
{
    static Api* api = nullptr;
    return api;
}

} // namespace

QString moduleFileName() { return module().fileName(); }

void setApiOverride(Api* api) { apiOverride() = api; }

void setModuleDir(const QString& dir) { module().setDir(dir); }

Api* api()
{
    // A non-null override is returned without touching the module.
    if (apiOverride()) return apiOverride();
    return module().api();
}

} // namespace nudgewell::soundaccess
