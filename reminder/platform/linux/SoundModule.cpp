// The sound module on Linux: Qt Multimedia behind the small interface of SoundAccess.h.
#include "reminder/sound/SoundAccess.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace {

// Implements the sound interface with one media player and one audio output, both created together
// on the first valid play and then reused for every later sound.
class Player final : public nudgewell::soundaccess::Api {
public:
    bool hasAudioOutput() override { return !QMediaDevices::audioOutputs().isEmpty(); }

    // Returns false for a path that is not a readable regular file, or when the player reports an
    // error as soon as the source is set. Stopping first makes a new sound replace one still
    // playing.
    bool play(const QString& file) override
    {
        const QFileInfo info(file);
        if (!info.isFile() || !info.isReadable()) return false;
        if (!m_player) {
            m_player = new QMediaPlayer;
            m_output = new QAudioOutput;
            m_player->setAudioOutput(m_output);
        }
        m_player->stop();
        m_player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
        if (m_player->error() != QMediaPlayer::NoError) return false;
        m_player->play();
        return true;
    }

    void stop() override
    {
        if (m_player) m_player->stop();
    }

private:
    // Both stay null until the first accepted play, which is why stop checks the player.
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_output = nullptr;
};

} // namespace

// The C linkage and default visibility let the loader find this by its plain name; the
// function-local static is built on the first call and shared by all callers.
extern "C" __attribute__((visibility("default"))) nudgewell::soundaccess::Api* nudgewell_sound_api()
{
    static Player player;
    return &player;
}
