// The sound module on Windows: the system's media control interface, which plays MP3 and WAV
// through the codecs Windows has, behind the small interface of SoundAccess.h.
#include "reminder/sound/SoundAccess.h"

#include <QDir>
#include <QFileInfo>
#include <windows.h>
#include <mmsystem.h>

namespace {

const wchar_t kAlias[] = L"nudgewell_adhan";

bool mci(const QString& command)
{
    return mciSendStringW(reinterpret_cast<LPCWSTR>(command.utf16()), nullptr, 0, nullptr) == 0;
}

class Player final : public nudgewell::soundaccess::Api {
public:
    bool hasAudioOutput() override { return waveOutGetNumDevs() > 0; }

    bool play(const QString& file) override
    {
        const QFileInfo info(file);
        if (!info.isFile() || !info.isReadable()) return false;
        stop();
        // A Windows file name cannot hold a quotation mark, so the quoted path is one argument.
        const QString path = QDir::toNativeSeparators(info.absoluteFilePath());
        const QString alias = QString::fromWCharArray(kAlias);
        if (!mci(QStringLiteral("open \"%1\" type mpegvideo alias %2").arg(path, alias))
            && !mci(QStringLiteral("open \"%1\" alias %2").arg(path, alias)))
            return false;
        m_open = true;
        return mci(QStringLiteral("play ") + alias);
    }

    void stop() override
    {
        if (!m_open) return;
        mci(QStringLiteral("close ") + QString::fromWCharArray(kAlias));
        m_open = false;
    }

private:
    bool m_open = false;
};

} // namespace

extern "C" __declspec(dllexport) nudgewell::soundaccess::Api* nudgewell_sound_api()
{
    static Player player;
    return &player;
}
