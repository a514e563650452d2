/*
 * Starts the adhkar program: it sets up the application, shows one window over the built-in
 * catalogue and runs the event loop until the end action quits it.
 */
#include "adhkar/Form1.h"
#include "adhkar/Pictures.h"
#include "common/AppSetup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    suite::setupApplication(app, QStringLiteral("الأذكار"));
    app.setDesktopFileName(QStringLiteral("org.example.Adhkar"));
    app.setWindowIcon(adhkar::windowIcon());
    adhkar::Form1 form;
    form.show();
    return app.exec();
}
