#pragma once
#include <QFont>
#include <QString>

namespace suite {

// The windows were laid out for this family; installFontSubstitutes() maps it to an installed
// Arabic-capable one.
inline QString classicFamily() { return QStringLiteral("MS Sans Serif"); }

inline QFont classicFont(qreal points = 8.25)
{
    QFont f(classicFamily());
    f.setPointSizeF(points);
    return f;
}

} // namespace suite
