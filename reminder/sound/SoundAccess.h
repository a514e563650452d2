#pragma once
// The adhan sound. Qt Multimedia and the audio stack cost memory for as long as they are
// loaded, yet a sound is due only at an adhan the user asked to hear: they live in a module
// beside the executable (nudgewell-sound.so), loaded when a sound is due or the settings ask
// whether the machine has an audio output.
#include <QString>

namespace nudgewell::soundaccess {

class Api {
public:
    // True when the system offers at least one audio output.
    virtual bool hasAudioOutput() = 0;
    // Starts playing the file; false when it cannot be opened. The sound plays to its end.
    virtual bool play(const QString& file) = 0;
    virtual void stop() = 0;

protected:
    ~Api() = default;
};

// The module's functions, or null when the module is missing or unusable.
Api* api();
// Where the module is looked for; empty restores the executable's own folder.
void setModuleDir(const QString& dir);
// Tests stand in for the module; null restores it.
void setApiOverride(Api* api);
QString moduleFileName();

} // namespace nudgewell::soundaccess

extern "C" {
typedef nudgewell::soundaccess::Api* (*NudgewellSoundEntry)();
}
