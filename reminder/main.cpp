#include "common/AppSetup.h"
#include "reminder/core/Form2.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    suite::setupApplication(app, QStringLiteral("Nudgewell"));
    // Hidden behind the tray icon, the program must not end when no window is shown.
    app.setQuitOnLastWindowClosed(false);
    app.setWindowIcon(QIcon(QStringLiteral(":/nudgewell/nudgewell.svg")));

    auto* main = new Form2;
    if (main->refusedSecondInstance()) {
        delete main;
        return 0;
    }
    // Closing the main window ends the program at once, modal windows and all.
    QObject::connect(main, &Form2::programEnd, &app, [] { QCoreApplication::exit(0); });
    const int rc = app.exec();
    delete main;
    return rc;
}
