// The Windows sides of the reminder's desktop services, run under Windows (Wine in the build's
// tests): the log-on Run value, the data folder of a portable and of an installed copy with
// Arabic paths, the system's resume and clock messages aiming the day again, the system's
// full-screen answer holding a reminder, the holds the screen page offers, and the network
// module's connection check.
#include "reminder/core/AppPaths.h"
#include "reminder/core/Clock.h"
#include "reminder/core/DayWatch.h"
#include "reminder/core/Form2.h"
#include "reminder/core/HoldGate.h"
#include "reminder/core/InstanceLock.h"
#include "reminder/core/SettingsFiles.h"
#include "reminder/info/NetAccess.h"
#include "reminder/platform/ClockEvents.h"
#include "reminder/platform/DesktopQuietWatch.h"
#include "reminder/platform/Files.h"
#include "reminder/platform/windows/UserState.h"
#include "reminder/popup/Form1.h"
#include "reminder/settings/ScreenTab.h"
#include "reminder/settings/StartUP.h"
#include "reminder/sound/SoundAccess.h"
#include "tests/reminder/core/CoreFixture.h"

#include <QDataStream>
#include <cmath>
#include <QDir>
#include <QCheckBox>
#include <QFileInfo>
#include <QNetworkInformation>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <windows.h>
#include <mmsystem.h>

using namespace nudgewell;

namespace {

// StartUP's name for the user's root key; windows.h takes the name itself for a macro.
constexpr quint32 kUser = 0x80000001u;
const QString kRun = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");

// The value's data as the registry holds it, or null when there is none.
QString registryValue(HKEY root, const QString& key, const QString& name)
{
    wchar_t data[2048];
    DWORD size = sizeof data;
    if (RegGetValueW(root, reinterpret_cast<LPCWSTR>(key.utf16()), reinterpret_cast<LPCWSTR>(name.utf16()),
                     RRF_RT_REG_SZ, nullptr, data, &size)
        != ERROR_SUCCESS)
        return QString();
    return QString::fromWCharArray(data);
}

// Messages the system sends every top-level window, sent here to the window of this program
// that takes them.
bool sendToTheProgram(UINT message, WPARAM w)
{
    const HWND hwnd = FindWindowW(L"NudgewellClockEvents", nullptr);
    if (!hwnd) return false;
    SendMessageW(hwnd, message, w, 0);
    return true;
}

QDateTime utc(int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC); }

} // namespace

class TestWindowsServices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TrayArea::setAvailableOverride(1); }

    // The Run value of the user's own key: the quoted full path with .exe, in UTF-16, written,
    // replaced and removed; the machine's key is never touched.
    void runValue()
    {
        const QString name = QStringLiteral("NudgewellTest");
        const QString exe = QStringLiteral("C:/Users/محمد/برامج/Nudgewell/Nudgewell.exe");
        RegDeleteKeyValueW(HKEY_CURRENT_USER, reinterpret_cast<LPCWSTR>(kRun.utf16()),
                           reinterpret_cast<LPCWSTR>(name.utf16()));
        QVERIFY(StartUP::WriteStartupValue(kUser, kRun, name, exe));
        QCOMPARE(registryValue(HKEY_CURRENT_USER, kRun, name),
                 QStringLiteral("\"C:\\Users\\محمد\\برامج\\Nudgewell\\Nudgewell.exe\""));
        QVERIFY(StartUP::StartupValueExists(kUser, kRun, name));
        QVERIFY(registryValue(HKEY_LOCAL_MACHINE, kRun, name).isNull());

        QVERIFY(StartUP::DeleteStartupValue(kUser, kRun, name));
        QVERIFY(registryValue(HKEY_CURRENT_USER, kRun, name).isNull());
        QVERIFY(!StartUP::StartupValueExists(kUser, kRun, name));
        // Removing what is not there is no failure.
        QVERIFY(StartUP::DeleteStartupValue(kUser, kRun, name));
        // A failure is reported as one, never as done.
        QVERIFY(!StartUP::WriteStartupValue(0x12345678u, kRun, name, exe));
        QCOMPARE(StartUP::caption(), QStringLiteral("التشغيل مع بداية تشغيل الوندوز"));
    }

    // The command the dialog registers is the executable with its extension.
    void startupCommandNamesTheExecutable()
    {
        AppPaths::setAppDirOverride(QString());
        QVERIFY(AppPaths::startupCommand(QStringLiteral("Nudgewell")).endsWith(QStringLiteral("/Nudgewell.exe")));
    }

    // A portable copy in an Arabic-named folder keeps its data beside itself; an installed one
    // in the user's roaming application data, whose path may be Arabic too (the build's test
    // run gives Wine a user named محمد).
    void dataFolders()
    {
        QTemporaryDir root;
        const QString portable = root.path() + QStringLiteral("/نسخة محمولة/Nudgewell");
        QVERIFY(QDir().mkpath(portable + QStringLiteral("/nudgewell")));
        const AppPaths::Layout p = AppPaths::Layout::resolveIn(portable, Files::userDataBase());
        QVERIFY(!p.installed);
        QCOMPARE(p.dataHome, portable);

        const QString base = Files::userDataBase();
        QVERIFY(QDir::isAbsolutePath(base));
        QVERIFY(!base.contains(QLatin1Char('\\')));
        const QString expectUser = qEnvironmentVariable("SUITE_EXPECT_PROFILE");
        if (!expectUser.isEmpty()) QVERIFY2(base.contains(expectUser), qPrintable(base));

        // As the installer lays it out: the program with its libraries and plugins, the marker,
        // and the data a user starts with in defaults\.
        const QString installed = root.path() + QStringLiteral("/Program Files/برامج/Nudgewell");
        QVERIFY(QDir().mkpath(installed + QStringLiteral("/defaults/nudgewell/upd")));
        QVERIFY(QDir().mkpath(installed + QStringLiteral("/platforms")));
        const auto write = [](const QString& path, const QByteArray& bytes) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
        QVERIFY(write(installed + QStringLiteral("/installed"), "defaults=defaults\r\n"));
        QVERIFY(write(installed + QStringLiteral("/Nudgewell.exe"), "MZ"));
        QVERIFY(write(installed + QStringLiteral("/Qt6Core.dll"), "MZ"));
        QVERIFY(write(installed + QStringLiteral("/platforms/qwindows.dll"), "MZ"));
        QVERIFY(write(installed + QStringLiteral("/defaults/nudgewell/option.txt"), "#TRUE#,#FALSE#,#FALSE#\r\n"));
        QVERIFY(write(installed + QStringLiteral("/defaults/nudgewell.nwd"), "phrases"));
        const QString userBase = root.path() + QStringLiteral("/Users/محمد/AppData/Roaming");
        const AppPaths::Layout i = AppPaths::Layout::resolveIn(installed, userBase);
        QVERIFY(i.installed);
        QCOMPARE(i.dataHome, userBase + QStringLiteral("/nudgewell"));
        QCOMPARE(i.defaultsDir, installed + QStringLiteral("/defaults"));
        QVERIFY(i.layOutUserData());
        QVERIFY(QFile::exists(i.dataHome + QStringLiteral("/nudgewell/option.txt")));
        QVERIFY(QFileInfo(i.dataHome + QStringLiteral("/nudgewell/upd")).isDir());
        // The user's folder holds the data only.
        QCOMPARE(QDir(i.dataHome).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
                 (QStringList{QStringLiteral("nudgewell"), QStringLiteral("nudgewell.nwd")}));

        // The settings files are written and read back there, Arabic path and all.
        AppPaths::setAppDirOverride(i.dataHome);
        SettingsFiles::Option o;
        o.morning = true;
        QVERIFY(SettingsFiles::writeOption(o));
        QVERIFY(SettingsFiles::readOption().kind(1) != SettingsRecord::Empty);
        QCOMPARE(Files::readRegularFile(SettingsFiles::optionPath(), 100), SettingsFiles::optionLine(o));
        AppPaths::setAppDirOverride(QString());
    }

    // The single-instance lock lies in the user's local application data, never in the
    // profile's root, and holds a second instance off.
    void instanceLockFolder()
    {
        InstanceLock::setDirOverride(QString());
        const QString lock = InstanceLock::path();
        const QString folder = QFileInfo(lock).absolutePath();
        QVERIFY2(QDir(folder) != QDir(QDir::homePath()), qPrintable(lock));
        QCOMPARE(folder, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/nudgewell"));
        InstanceLock first, second;
        QVERIFY(first.take());
        QVERIFY(QFileInfo::exists(lock));
        QVERIFY(!second.take());
    }

    // WM_POWERBROADCAST after a resume and WM_TIMECHANGE after a set clock or zone, as Windows
    // sends them to the program's windows, aim the day again.
    void clockMessagesAimTheDay_data()
    {
        QTest::addColumn<uint>("message");
        QTest::addColumn<qulonglong>("wparam");
        QTest::addColumn<int>("jumps");
        QTest::newRow("resumed") << uint(WM_POWERBROADCAST) << qulonglong(PBT_APMRESUMEAUTOMATIC) << 1;
        QTest::newRow("resumed by the user") << uint(WM_POWERBROADCAST) << qulonglong(PBT_APMRESUMESUSPEND) << 1;
        QTest::newRow("going to sleep") << uint(WM_POWERBROADCAST) << qulonglong(PBT_APMSUSPEND) << 0;
        QTest::newRow("clock or zone set") << uint(WM_TIMECHANGE) << qulonglong(0) << 1;
    }
    void clockMessagesAimTheDay()
    {
        QFETCH(uint, message);
        QFETCH(qulonglong, wparam);
        QFETCH(int, jumps);
        CoreFixture fx;
        ManualClock clock;
        clock.setWallClock(utc(2026, 12, 14, 9, 0));
        DayWatch day;
        QSignalSpy jumped(&day, &DayWatch::clockJumped);
        QVERIFY(sendToTheProgram(message, WPARAM(wparam)));
        QCoreApplication::processEvents();
        QVERIFY(jumped.count() >= jumps);
        if (jumps == 0) QCOMPARE(jumped.count(), 0);
    }

    // While Windows says a full-screen program, a game or a presentation has the user, no
    // reminder comes; once it is over, one comes at the next interval.
    void fullScreenAnswerHoldsReminders()
    {
        CoreFixture fx;
        ManualClock clock;
        const QDateTime start = utc(2026, 12, 14, 9, 0);
        clock.setWallClock(start);
        fx.setOption("#TRUE#,#FALSE#,#FALSE#\r\n");
        fx.makeDatabase({});
        fx.setBackground("\"1\",\"MS Sans Serif\",\"0\",\"1\",\"3\",#FALSE#,#TRUE#\r\n");
        UserState::State state = UserState::State::FullScreenDirect3D;
        UserState::setSource([&] { return state; });
        Form2 f;
        QList<QDateTime> shown;
        QObject::connect(f.popup()->Timer4, &ClockTimer::timeout, [&] { shown << clock.wallClock(); });
        clock.advanceUntil([&] { return clock.wallClock() >= start.addSecs(5 * 60); }, 5 * 60 * 1000 + 1);
        QCOMPARE(shown.size(), 0);
        QVERIFY(f.holdGate()->holdsReminders());

        state = UserState::State::AcceptsNotifications;
        const QDateTime freed = clock.wallClock();
        clock.advanceUntil([&] { return clock.wallClock() >= freed.addSecs(61); }, 61 * 1000 + 1);
        QCOMPARE(shown.size(), 1);
        UserState::setSource({});
    }

    // Focus assist cannot be read by a program: the page "الشاشة" does not offer to follow a
    // "do not disturb" it would not see. Windows' quiet time still holds reminders.
    void screenPageOffersNoDoNotDisturb()
    {
        CoreFixture fx;
        QCOMPARE(DesktopQuietWatch::readableSources(), DesktopQuietWatch::Sources());
        ScreenTab page;
        QVERIFY(!page.HoldDoNotDisturb->isVisibleTo(&page));
        QVERIFY(!page.HoldSession->isVisibleTo(&page));
        QVERIFY(page.HoldFullScreen->isVisibleTo(&page));

        UserState::setSource([] { return UserState::State::QuietTime; });
        DesktopQuietWatch quiet(DesktopQuietWatch::NotificationServer | DesktopQuietWatch::DoNotDisturb);
        quiet.refresh();
        QVERIFY(quiet.quiet());
        UserState::setSource({});
    }

    // The update window's network module asks Windows' network list, through Qt's network
    // information: Internet, a local network only, or nothing.
    void networkModuleAsksWindows()
    {
        netaccess::setModuleDir(QStringLiteral(NUDGEWELL_APP_DIR));
        netaccess::Api* net = netaccess::api();
        netaccess::setModuleDir(QString());
        QVERIFY(net);
        const bool usable = net->systemHasUsableConnection();
        const QNetworkInformation* ni = QNetworkInformation::instance();
        QVERIFY(ni);
        QCOMPARE(ni->backendName(), QStringLiteral("networklistmanager"));
        QVERIFY(ni->supports(QNetworkInformation::Feature::Reachability));
        const QNetworkInformation::Reachability r = ni->reachability();
        qInfo() << "Windows says" << r;
        QVERIFY(r != QNetworkInformation::Reachability::Unknown);
        QCOMPARE(usable, r == QNetworkInformation::Reachability::Online || r == QNetworkInformation::Reachability::Site);
    }

    // The adhan through the module the program loads when a sound is due: an MP3 or a WAV under
    // the user's Arabic folder plays until stopped; a missing file is refused.
    void adhanModulePlays_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("sound");
        QTest::newRow("wav") << QStringLiteral("أذان.wav") << quietWav();
        QTest::newRow("mp3") << QStringLiteral("أذان.mp3") << silentMp3();
    }
    void adhanModulePlays()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, sound);
        namespace sa = nudgewell::soundaccess;
        sa::setModuleDir(QStringLiteral(NUDGEWELL_APP_DIR));
        sa::Api* module = sa::api();
        sa::setModuleDir(QString());
        QVERIFY(module);
        QTemporaryDir dir;
        QVERIFY(dir.path().contains(QStringLiteral("محمد")));
        QVERIFY(!module->play(dir.filePath(QStringLiteral("لا يوجد.wav"))));
        QFile text(dir.filePath(QStringLiteral("ليس صوتا.") + QFileInfo(name).suffix()));
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a sound\n") > 0);
        text.close();
        QVERIFY(!module->play(text.fileName()));
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(sound) == sound.size());
        f.close();

        if (!module->hasAudioOutput()) {
            // The test script gives Wine a sound card that plays to nowhere.
            QVERIFY(!qEnvironmentVariableIsSet("SUITE_EXPECT_AUDIO"));
            QSKIP("this machine has no audio output");
        }
        QVERIFY(module->play(f.fileName()));
        wchar_t mode[64] = {};
        QCOMPARE(mciSendStringW(L"status nudgewell_adhan mode", mode, 64, nullptr), MCIERROR(0));
        QCOMPARE(QString::fromWCharArray(mode), QStringLiteral("playing"));
        module->stop();
        QVERIFY(mciSendStringW(L"status nudgewell_adhan mode", mode, 64, nullptr) != 0);
    }

private:
    // Two seconds of a quiet 440 Hz tone, 8 kHz mono 16-bit.
    static QByteArray quietWav()
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        const quint32 rate = 8000, samples = 2 * rate;
        out.writeRawData("RIFF", 4);
        out << quint32(36 + samples * 2);
        out.writeRawData("WAVEfmt ", 8);
        out << quint32(16) << quint16(1) << quint16(1) << rate << quint32(rate * 2) << quint16(2) << quint16(16);
        out.writeRawData("data", 4);
        out << quint32(samples * 2);
        for (quint32 i = 0; i < samples; ++i) out << qint16(2000 * std::sin(2 * M_PI * 440 * i / rate));
        return bytes;
    }
    // Two seconds of MPEG-1 layer III silence: 128 kbit/s, 44.1 kHz, mono frames of 417 bytes
    // whose side information is all zero (no main data: every sample is zero).
    static QByteArray silentMp3()
    {
        QByteArray frame(417, '\0');
        frame[0] = char(0xFF);
        frame[1] = char(0xFB);
        frame[2] = char(0x90);
        frame[3] = char(0xC0);
        return frame.repeated(77);
    }
};

QTEST_MAIN(TestWindowsServices)
#include "test_windows_services.moc"
