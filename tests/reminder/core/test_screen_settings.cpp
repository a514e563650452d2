// screen.txt: the holds the user may turn off, the popup's screen and the notification route.
// Round trip, each damaged value falling back with its own complaint, and a name that cannot
// smuggle in a key.
#include "reminder/core/ScreenSettings.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace nudgewell;

namespace {

ScreenSettings everythingChanged()
{
    ScreenSettings s;
    s.holdFullScreen = false;
    s.holdDoNotDisturb = false;
    s.holdSessionInhibitors = false;
    s.snoozeMenu = false;
    s.screen = ScreenSettings::Screen::Named;
    s.screenName = QStringLiteral("HDMI-1");
    s.route = ScreenSettings::Route::Notifications;
    return s;
}

// The default file with one line replaced.
QByteArray withLine(const QByteArray& key, const QByteArray& value)
{
    QByteArray out;
    for (const QByteArray& line : ScreenSettingsFile::format(ScreenSettings()).split('\n')) {
        if (line.isEmpty()) continue;
        out += (line.startsWith(key + '=') ? key + '=' + value : line) + '\n';
    }
    return out;
}

} // namespace

class TestScreenSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip();
    void newUser();
    void damagedValues_data();
    void damagedValues();
};

void TestScreenSettings::roundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("screen.txt"));
    ScreenSettings pointer;
    pointer.screen = ScreenSettings::Screen::UnderPointer;
    for (const ScreenSettings& s : {ScreenSettings(), everythingChanged(), pointer}) {
        QVERIFY(ScreenSettingsFile::write(s, path));
        const auto r = ScreenSettingsFile::read(path);
        QVERIFY2(r.problems.isEmpty(), qPrintable(r.problems.join(QLatin1Char('\n'))));
        QVERIFY(r.settings == s);
    }
    // A line break in a screen's name would start a line of its own.
    ScreenSettings s = everythingChanged();
    s.screenName = QStringLiteral("DP-1\nroute=popup");
    const auto r = ScreenSettingsFile::parse(ScreenSettingsFile::format(s));
    QCOMPARE(r.settings.route, ScreenSettings::Route::Notifications);
    QCOMPARE(r.settings.screenName, QStringLiteral("DP-1 route=popup"));
}

void TestScreenSettings::newUser()
{
    QTemporaryDir dir;
    const auto r = ScreenSettingsFile::read(dir.filePath(QStringLiteral("screen.txt")));
    QVERIFY(r.problems.isEmpty());
    QVERIFY(r.settings == ScreenSettings());
    // Everything that may hold is on, the popup takes the primary screen.
    QVERIFY(r.settings.holdFullScreen && r.settings.holdDoNotDisturb && r.settings.holdSessionInhibitors);
    QCOMPARE(r.settings.screen, ScreenSettings::Screen::Primary);
    QCOMPARE(r.settings.route, ScreenSettings::Route::Popup);
}

void TestScreenSettings::damagedValues_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("named"); // the key the complaint names
    QTest::newRow("flag") << QByteArray("hold.fullscreen") << QByteArray("yes") << QByteArray("hold.fullscreen");
    QTest::newRow("flag case") << QByteArray("hold.donotdisturb") << QByteArray("TRUE") << QByteArray("hold.donotdisturb");
    QTest::newRow("screen") << QByteArray("screen") << QByteArray("left") << QByteArray("screen");
    QTest::newRow("named, no name") << QByteArray("screen") << QByteArray("named") << QByteArray("screen");
    QTest::newRow("route") << QByteArray("route") << QByteArray("wayland") << QByteArray("route");
}

void TestScreenSettings::damagedValues()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, named);
    const auto r = ScreenSettingsFile::parse(withLine(key, value));
    QCOMPARE(r.problems.size(), 1);
    QVERIFY2(r.problems.first().contains(QString::fromLatin1(named)), qPrintable(r.problems.first()));
    QVERIFY(r.settings == ScreenSettings()); // the default stands

    QByteArray without; // a key left out is named too
    for (const QByteArray& line : withLine(key, value).split('\n'))
        if (!line.startsWith(key + '=') && !line.isEmpty()) without += line + '\n';
    const auto m = ScreenSettingsFile::parse(without);
    QCOMPARE(m.problems.size(), 1);
    QVERIFY(m.problems.first().contains(QString::fromLatin1(key)));
}

QTEST_GUILESS_MAIN(TestScreenSettings)
#include "test_screen_settings.moc"
