/*
 * Reports whether this process has a file of the given name mapped, read from /proc/self/maps.
 */
#include "tests/reminder/LoadedModule.h"

#include <QFile>

namespace testproc {

bool moduleLoaded(const QString& fileName)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    // A leading slash makes only whole file names match.
    const QByteArray tail = '/' + fileName.toUtf8();
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.endsWith(tail)) return true;
    return false;
}

} // namespace testproc
