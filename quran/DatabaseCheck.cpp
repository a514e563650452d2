/*
 * Decides whether the Quran database file is usable, trying cheap file-system tests before SQLite.
 * check() looks at existence, file type, read access, size and the 16-byte header, then opens a
 * read-only SQLite connection under a fresh name, runs an integrity check and a probe of the verse
 * table, and removes the connection. reason() and message() turn the result into Arabic text for
 * the user.
 */
#include "quran/DatabaseCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace quran {

namespace {

// SQLite's result codes for a lock held by another program, and for a damaged file.
bool isLock(const QSqlError& e)
{
    const QString code = e.nativeErrorCode();
    return code == QLatin1String("5") || code == QLatin1String("6");
}

DatabaseCheck::Problem checkWithSqlite(const QString& file, const QString& connection)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(file);
    // Read-only, so SQLite never creates or changes the file; a short wait lets a brief lock by
    // another program pass.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1000"));
    if (!db.open()) return DatabaseCheck::Damaged;
    QSqlQuery q(db);
    // quick_check(1) reports at most one problem, so a sound file yields a single row reading
    // "ok".
    if (!q.exec(QStringLiteral("PRAGMA quick_check(1)")))
        return isLock(q.lastError()) ? DatabaseCheck::Locked : DatabaseCheck::Damaged;
    if (!q.next() || q.value(0).toString() != QLatin1String("ok")) return DatabaseCheck::Damaged;
    // The probe names every column the searcher reads, so a table lacking any of them counts as
    // WrongTable.
    if (!q.exec(QStringLiteral("SELECT ID, soraano, ayaano, ayaa, AyaaIndex FROM Ayat LIMIT 1")))
        return isLock(q.lastError()) ? DatabaseCheck::Locked : DatabaseCheck::WrongTable;
    if (!q.next()) return DatabaseCheck::Empty;
    return DatabaseCheck::None;
}

} // namespace

DatabaseCheck::Problem DatabaseCheck::check(const QString& file)
{
    const QFileInfo info(file);
    if (file.isEmpty() || !info.exists()) return Missing;
    // Directories, pipes and devices: opening a pipe would block.
    if (!info.isFile()) return NotAFile;
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return Unreadable;
        if (f.size() == 0) return Empty;
        // A file without SQLite's header is rejected before any driver touches it.
        if (f.read(16) != QByteArrayLiteral("SQLite format 3\0")) return Damaged;
    }
    static int counter = 0;
    // A new name per call, so no check reuses a connection left by another.
    const QString connection = QStringLiteral("quran-check-%1").arg(++counter);
    const Problem problem = checkWithSqlite(file, connection);
    // Called after checkWithSqlite returns, when its db and query are gone and the connection is
    // no longer in use.
    QSqlDatabase::removeDatabase(connection);
    return problem;
}

QString DatabaseCheck::reason(Problem problem)
{
    switch (problem) {
    case None: return QString();
    case Missing: return QStringLiteral("الملف غير موجود");
    case NotAFile: return QStringLiteral("في مكانه مجلد أو شيء آخر ليس ملفا");
    case Unreadable: return QStringLiteral("لا توجد صلاحية لقراءة الملف");
    case Empty: return QStringLiteral("الملف فارغ لا آيات فيه");
    case Damaged: return QStringLiteral("الملف تالف أو ليس قاعدة بيانات");
    case WrongTable: return QStringLiteral("الملف لا يحوي جدول الآيات");
    case Locked: return QStringLiteral("الملف مقفل من برنامج آخر");
    }
    // Reached only for a value outside the enum.
    return QString();
}

QString DatabaseCheck::message(Problem problem, const QString& file)
{
    return QStringLiteral("تعذر فتح قاعدة بيانات القرآن الكريم: ") + reason(problem)
        + QStringLiteral(".\nلا يعمل البحث ولا عرض السور حتى يصلح ذلك.\n\n") + file;
}

} // namespace quran
