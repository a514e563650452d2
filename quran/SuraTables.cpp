/*
 * Builds the sura name, type and count lists once from a bundled tab-separated resource, and
 * returns that same shared instance on every call.
 */
#include "quran/SuraTables.h"

#include <QFile>

namespace quran {

const SuraTables& SuraTables::instance()
{
    static const SuraTables tables = [] {
        SuraTables t;
        QFile f(QStringLiteral(":/quran/suras.tsv"));
        // An unreadable resource leaves every list empty, with no error reported.
        if (!f.open(QIODevice::ReadOnly)) return t;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            const QStringList c = line.split(QLatin1Char('\t'));
            // Column 0 is never read, and rows with fewer than four columns are skipped.
            if (c.size() < 4) continue;
            t.names << c[1];
            t.types << c[2];
            t.counts << c[3].trimmed();
        }
        return t;
    }();
    return tables;
}

} // namespace quran
