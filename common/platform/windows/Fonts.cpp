#include "common/AppSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

namespace suite {

// The Arabic fonts travel beside the program (fonts\), since Windows has neither of them.
int registerBundledFonts()
{
    int added = 0;
    const QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& f : dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files))
        if (QFontDatabase::addApplicationFont(dir.filePath(f)) >= 0) ++added;
    return added;
}

} // namespace suite
