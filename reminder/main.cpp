#include "common/AppSetup.h"
#include "common/Memory.h"
#include "common/MsgBox.h"
#include "reminder/core/AppPaths.h"
#include "reminder/core/Form2.h"
#include "reminder/core/InstanceLock.h"
#include "reminder/core/ProgramIcon.h"
#include "reminder/core/SessionPlatform.h"

#include <QApplication>
#include <QTimer>


using namespace nudgewell;

int main(int argc, char** argv)
{
    // Asked for through the environment only while Qt starts, so that programs the reminder
    // starts (the browser) choose for themselves.
    const QByteArray platform = SessionPlatform::choose(SessionPlatform::current());
    if (!platform.isEmpty()) qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    if (!platform.isEmpty()) qunsetenv("QT_QPA_PLATFORM");
    app.setDesktopFileName(QStringLiteral("org.example.Nudgewell"));
    suite::setupApplication(app, QStringLiteral("Nudgewell"));
    // Hidden behind the tray icon, the program must not end when no window is shown.
    app.setQuitOnLastWindowClosed(false);
    app.setWindowIcon(programIcon());

    // One reminder per user: a second start says so and ends before it builds or writes anything.
    auto lock = std::make_unique<InstanceLock>();
    if (!lock->take()) {
        suite::msgBox(nullptr, InstanceLock::refusalText(), suite::MsgOkOnly);
        return 0;
    }
    // An installed copy's users keep their own data; a failure leaves the files missing, which
    // the program handles as it does beside a portable copy.
    AppPaths::prepareUserData();
    auto* main = new Form2(nullptr, std::move(lock));
    // Closing the main window ends the program at once, modal windows and all.
    QObject::connect(main, &Form2::programEnd, &app, [] { QCoreApplication::exit(0); });
    // Start-up frees more than it keeps; the program then waits for hours, so the free pages
    // go back to the system once the first events are handled.
    QTimer::singleShot(0, &app, [] { suite::giveBackFreeMemory(); });
    const int rc = app.exec();
    delete main;
    return rc;
}
