#pragma once
#include "common/AppSetup.h"

#include <QFont>
#include <QString>

namespace suite {

// The windows were laid out for this family; installFontSubstitutes() maps it to an installed
// Arabic-capable one.
inline QString classicFamily() { return QStringLiteral("MS Sans Serif"); }

// A window's font named by its classic family, drawn in the family the suite carries for it
// (classicFamilies(), each platform's own).
inline QFont classicFont(const QString& family, qreal points)
{
    QFont f;
    f.setFamilies(classicFamilies(family));
    f.setPointSizeF(points);
    return f;
}

inline QFont classicFont(qreal points = 8.25) { return classicFont(classicFamily(), points); }

} // namespace suite
