#pragma once
// The patterns the data-access component once read its record source with: the reference the
// hand-written parser is checked against, by the tests and the fuzzer.
#include <QRegularExpression>
#include <QString>

namespace recordsource {

inline bool selectsWholeTable(const QString& source)
{
    static const QRegularExpression whole(QStringLiteral("^select\\s+\\*\\s+from\\s+\\[?[A-Za-z_][A-Za-z0-9_]*\\]?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return whole.match(source.trimmed()).hasMatch();
}

inline QString tableName(const QString& source)
{
    static const QRegularExpression table(QStringLiteral("\\bfrom\\s+\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = table.match(source);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace recordsource
