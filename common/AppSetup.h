#pragma once
#include <QColor>
#include <QString>
#include <QStringList>

class QApplication;
class QWidget;

namespace suite {

// Right-to-left layout, Arabic-capable substitutes for the classic Windows font names,
// and the title that untitled message boxes carry.
void setupApplication(QApplication& app, const QString& programTitle);

// Makes the fonts shipped beside the program known to it (Windows); returns how many.
int registerBundledFonts();

// Qt's own texts (standard dialogs, context menus) in Arabic; false when the translations
// are not installed.
bool installQtArabicTranslations();

// Installs the font substitutions alone (tests that build windows without setupApplication).
void installFontSubstitutes();

// The installed family that stands in for a classic Windows font name (the name itself if none).
QString substituteFamily(const QString& windowsFamily);

// The families a font named by a classic Windows name asks for, first choice first.
QStringList classicFamilies(const QString& windowsFamily);

// A window without a caption of its own. Qt shows the program's name on a window whose
// title is empty, so the window system is given an invisible right-to-left mark instead.
void setNoCaption(QWidget* window);
inline constexpr QChar kNoCaption = QChar(0x200F);

const QString& programTitle();
void setProgramTitle(const QString& title);

// Colours are written &H00BBGGRR& (blue, green, red from the high byte down).
inline QColor bgrColor(unsigned int value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace suite
