// The settings dialog on each of its tabs, over a throw-away data folder.
#include "gallery/Gallery.h"
#include "reminder/core/AppPaths.h"
#include "reminder/core/Form2.h"
#include "reminder/settings/Form3.h"

#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>

namespace {

QWidget* makeForm3(int tab, int background)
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
    write("sc.txt", "1,100,60,12,#TRUE#,#FALSE#\r\n");
    write("background.txt", "\"" + QByteArray::number(background) + "\",\"MS Sans Serif\",\"1\",\"0\",\"0\",#TRUE#,#FALSE#\r\n");
    static Form2* main = nullptr;
    if (!main) main = new Form2;
    main->Text5 = QString::number(background);
    auto* d = new Form3(main, nullptr);
    d->tabs->setCurrentIndex(tab);
    return d;
}

GalleryEntry program("Form3", "program", [] { return makeForm3(2, 1); });
GalleryEntry speed("Form3", "speed", [] { return makeForm3(0, 1); });
GalleryEntry background1("Form3", "background1", [] { return makeForm3(1, 1); });
GalleryEntry background6("Form3", "background6", [] { return makeForm3(1, 6); });

} // namespace
