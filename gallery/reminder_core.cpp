// The reminder's main window, stopped and running, from a throw-away data folder.
#include "gallery/Gallery.h"
#include "reminder/core/AppPaths.h"
#include "reminder/core/Form2.h"
#include "reminder/core/TrayArea.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QWidget* makeForm2(const QByteArray& background)
{
    static QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("nudgewell/upd"));
    AppPaths::setAppDirOverride(dir.path());
    Form2::setInstanceLockDir(dir.path());
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.path() + QStringLiteral("/nudgewell/") + QLatin1String(name));
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    };
    write("option.txt", "#TRUE#,#FALSE#,#FALSE#\r\n");
    write("sc.txt", "0,100,100,12,#FALSE#,#FALSE#\r\n");
    write("background.txt", background);
    // The gallery has no notification area; the window must hide as it would beside one.
    TrayArea::setAvailableOverride(1);
    auto* f = new Form2;
    // A saved interval starts the cycle behind the tray icon; the gallery wants to see it.
    f->show();
    return f;
}

GalleryEntry stopped("Form2", "stopped", [] {
    return makeForm2("\"1\",\"MS Sans Serif\",\"0\",\"0\",\"0\",#TRUE#,#FALSE#\r\n");
});
GalleryEntry running("Form2", "running", [] {
    return makeForm2("\"1\",\"MS Sans Serif\",\"0\",\"5\",\"10\",#FALSE#,#TRUE#\r\n");
});

} // namespace
