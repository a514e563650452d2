#include "common/AppSetup.h"
#include "common/ClassicFont.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIconEngine>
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

// A standard icon read when first drawn. The menu bar asks for its overflow arrow as it is
// made, and reading that picture loads every image format plugin to sniff its format; the
// arrow shows only on a menu bar too narrow for its menus.
class DeferredIcon : public QIconEngine {
public:
    DeferredIcon(const QStyle* style, QStyle::StandardPixmap which) : m_style(style), m_which(which) {}
    QIconEngine* clone() const override { return new DeferredIcon(*this); }
    void paint(QPainter* p, const QRect& r, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(p, r, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }

private:
    QIcon& icon()
    {
        if (!m_loaded) {
            m_loaded = true;
            m_icon = m_style->standardIcon(m_which);
        }
        return m_icon;
    }

    const QStyle* m_style;
    QStyle::StandardPixmap m_which;
    bool m_loaded = false;
    QIcon m_icon;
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
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if (!option && (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton))
            return QIcon(new DeferredIcon(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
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
    registerBundledFonts();
    installFontSubstitutes();
    app.setFont(classicFont());
}

} // namespace suite
