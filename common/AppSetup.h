#pragma once
#include <QColor>
#include <QString>

class QApplication;

namespace suite {

// Right-to-left layout, Arabic-capable substitutes for the classic Windows font names,
// and the title that untitled message boxes carry.
void setupApplication(QApplication& app, const QString& programTitle);

// Installs the font substitutions alone (tests that build windows without setupApplication).
void installFontSubstitutes();

// The installed family that stands in for a classic Windows font name (the name itself if none).
QString substituteFamily(const QString& windowsFamily);

const QString& programTitle();
void setProgramTitle(const QString& title);

// Colours are written &H00BBGGRR& (blue, green, red from the high byte down).
inline QColor bgrColor(unsigned int value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace suite
