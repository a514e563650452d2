/*
 * Starts the window program: the suite's shared application setup under the name Quran, then shows
 * Form1 and runs the event loop until it closes.
 */
#include "quran/Form1.h"

#include "common/AppSetup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    suite::setupApplication(app, QStringLiteral("Quran"));
    quran::Form1 window;
    window.show();
    return app.exec();
}
