// The Windows sides of the reminder's desktop services, run under Windows (Wine in the build's
// tests): the log-on Run value, the data folder of a portable and of an installed copy with
// Arabic paths, the system's resume and clock messages aiming the day again, and the system's
// full-screen answer holding a reminder.
#include "reminder/core/AppPaths.h"
#include "reminder/core/Clock.h"
#include "reminder/core/DayWatch.h"
#include "reminder/core/Form2.h"
#include "reminder/core/HoldGate.h"
#include "reminder/core/SettingsFiles.h"
#include "reminder/platform/ClockEvents.h"
#include "reminder/platform/Files.h"
#include "reminder/platform/windows/UserState.h"
#include "reminder/popup/Form1.h"
#include "reminder/settings/StartUP.h"
#include "tests/reminder/core/CoreFixture.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <windows.h>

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

        const QString installed = root.path() + QStringLiteral("/Program Files/برامج/Nudgewell");
        QVERIFY(QDir().mkpath(installed + QStringLiteral("/nudgewell/upd")));
        QFile marker(installed + QStringLiteral("/installed"));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.write("defaults=.\r\n");
        marker.close();
        QFile option(installed + QStringLiteral("/nudgewell/option.txt"));
        QVERIFY(option.open(QIODevice::WriteOnly));
        option.write("#TRUE#,#FALSE#,#FALSE#\r\n");
        option.close();
        const QString userBase = root.path() + QStringLiteral("/Users/محمد/AppData/Roaming");
        const AppPaths::Layout i = AppPaths::Layout::resolveIn(installed, userBase);
        QVERIFY(i.installed);
        QCOMPARE(i.dataHome, userBase + QStringLiteral("/nudgewell"));
        QCOMPARE(i.defaultsDir, installed);
        QVERIFY(i.layOutUserData());
        QVERIFY(QFile::exists(i.dataHome + QStringLiteral("/nudgewell/option.txt")));
        QVERIFY(QFileInfo(i.dataHome + QStringLiteral("/nudgewell/upd")).isDir());

        // The settings files are written and read back there, Arabic path and all.
        AppPaths::setAppDirOverride(i.dataHome);
        SettingsFiles::Option o;
        o.morning = true;
        QVERIFY(SettingsFiles::writeOption(o));
        QVERIFY(SettingsFiles::readOption().kind(1) != SettingsRecord::Empty);
        QCOMPARE(Files::readRegularFile(SettingsFiles::optionPath(), 100), SettingsFiles::optionLine(o));
        AppPaths::setAppDirOverride(QString());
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
};

QTEST_MAIN(TestWindowsServices)
#include "test_windows_services.moc"
