#include "common/AppSetup.h"
#include "common/ClassicFont.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QProxyStyle>
#include <QTranslator>
#include <QWidget>

namespace suite {
namespace {

QString& titleStorage()
{
    static QString title;
    return title;
}

struct Substitute {
    const char* windowsName;
    const char* family; // first choice; the others follow in the substitution list
};

// Debian's fonts-noto-core and fonts-hosny-amiri provide these families.
const Substitute kSubstitutes[] = {
    {"MS Sans Serif", "Noto Sans Arabic"},
    {"Tahoma", "Noto Sans Arabic"},
    {"Arial", "Noto Sans Arabic"},
    {"Arabic Transparent", "Noto Naskh Arabic"},
    {"Times New Roman", "Amiri"},
};

// Pictures on dialog buttons (the X11 desktops' default) push a right-to-left caption past
// the button's left edge, as in the font dialog's cancel button.
class NoButtonPictures : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

} // namespace

void installFontSubstitutes()
{
    for (const Substitute& s : kSubstitutes) {
        QFont::insertSubstitutions(QString::fromLatin1(s.windowsName),
                                   {QString::fromLatin1(s.family), QStringLiteral("Noto Sans Arabic"),
                                    QStringLiteral("Noto Naskh Arabic"), QStringLiteral("DejaVu Sans")});
    }
}

QString substituteFamily(const QString& windowsFamily)
{
    for (const Substitute& s : kSubstitutes) {
        if (windowsFamily.compare(QLatin1String(s.windowsName), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.family);
    }
    return windowsFamily;
}

bool installQtArabicTranslations()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Arabic whatever the system's locale: the windows are Arabic on every desktop.
    if (!translator->load(QStringLiteral("qtbase_ar"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

void setNoCaption(QWidget* window) { window->setWindowTitle(QString(kNoCaption)); }

const QString& programTitle() { return titleStorage(); }
void setProgramTitle(const QString& title) { titleStorage() = title; }

void setupApplication(QApplication& app, const QString& title)
{
    setProgramTitle(title);
    app.setApplicationName(title);
    // No display name: Qt would append it to every window title.
    installQtArabicTranslations();
    app.setLayoutDirection(Qt::RightToLeft);
    app.setStyle(new NoButtonPictures);
    installFontSubstitutes();
    app.setFont(classicFont());
}

} // namespace suite
