#pragma once
#include <QString>
#include <QUrl>
#include <functional>

namespace suite {

// Opens a web address in the user's browser through the desktop's URL handler.
bool openUrl(const QUrl& url);
// Tests replace the opener to record addresses; an empty function restores it.
void setUrlOpener(std::function<bool(const QUrl&)> opener);

// Puts Unicode text on the clipboard, replacing what was there.
void setClipboardText(const QString& text);

// Switches this program to the Arabic keyboard layout where the system lets a program do so
// (Windows); elsewhere nothing.
void loadArabicKeyboardLayout();

} // namespace suite
