#include "common/AppSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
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

// Windows has fonts of the classic names, and Qt takes a font of the asked name before any
// substitute: MS Sans Serif without Arabic (its letters then come from another font, taller
// than the line the captions get), Tahoma and Arial with other measures than the windows were
// laid out in. The carried families are asked for first, in the order of the substitutes, as
// on Linux; the classic name last, for what they lack.
QStringList classicFamilies(const QString& windowsFamily)
{
    QStringList families = QFont::substitutes(windowsFamily);
    if (families.isEmpty()) return {windowsFamily};
    families.removeDuplicates();
    return families << windowsFamily;
}

} // namespace suite
