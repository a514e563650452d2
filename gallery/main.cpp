// gallery                         lists the windows and states
// gallery WINDOW STATE OUT.png    renders one (WINDOW as listed, e.g. nudgewell.Form1)
// gallery --all DIR               renders every one to DIR/WINDOW-STATE.png
// gallery --scale F ...           renders at F times the size (QT_SCALE_FACTOR), to
//                                 WINDOW-STATE@Fx.png with --all
#include "gallery/Gallery.h"
#include "common/AppSetup.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTextStream>
#include <QThread>

std::vector<GalleryItem>& galleryItems()
{
    static std::vector<GalleryItem> items;
    return items;
}

namespace {

bool render(const GalleryItem& item, const QString& path)
{
    QWidget* w = item.make();
    if (!w) return false;
    w->show();
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    const bool ok = w->grab().save(path);
    delete w;
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The scale has to be known before the application starts.
    QString scale;
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--scale") == 0) {
            scale = QString::fromLocal8Bit(argv[i + 1]);
            qputenv("QT_SCALE_FACTOR", argv[i + 1]);
        }
    QApplication app(argc, argv);
    suite::setupApplication(app, QStringLiteral("gallery"));
    QTextStream out(stdout);
    QStringList args = app.arguments().mid(1);
    const int at = args.indexOf(QStringLiteral("--scale"));
    if (at >= 0) args.remove(at, qMin(2, int(args.size()) - at));
    const QString suffix = scale.isEmpty() || scale == QLatin1String("1") ? QString() : '@' + scale + 'x';
    if (args.isEmpty()) {
        for (const auto& item : galleryItems()) out << item.window << ' ' << item.state << '\n';
        return 0;
    }
    if (args.size() == 2 && args[0] == QLatin1String("--all")) {
        QDir().mkpath(args[1]);
        int failed = 0;
        for (const auto& item : galleryItems()) {
            const QString path = args[1] + '/' + item.window + '-' + item.state + suffix + ".png";
            if (!render(item, path)) ++failed;
            out << path << '\n';
        }
        return failed ? 1 : 0;
    }
    if (args.size() == 3) {
        for (const auto& item : galleryItems())
            if (item.window == args[0] && item.state == args[1]) return render(item, args[2]) ? 0 : 1;
        out << "no such window and state\n";
        return 2;
    }
    out << "usage: gallery [--scale F] [WINDOW STATE OUT.png | --all DIR]\n";
    return 2;
}
