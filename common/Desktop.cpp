/*
 * Opens addresses and fills the clipboard. openUrl sends every address to the opener a test
 * installed with setUrlOpener, or to QDesktopServices when none is set.
 */
#include "common/Desktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

namespace suite {
namespace {
std::function<bool(const QUrl&)>& openerStorage()
{
    static std::function<bool(const QUrl&)> opener;
    return opener;
}
} // namespace

bool openUrl(const QUrl& url)
{
    if (openerStorage()) return openerStorage()(url);
    return QDesktopServices::openUrl(url);
}

void setUrlOpener(std::function<bool(const QUrl&)> opener) { openerStorage() = std::move(opener); }

void setClipboardText(const QString& text)
{
    // With no clipboard available the text is silently dropped.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text, QClipboard::Clipboard);
}

} // namespace suite
