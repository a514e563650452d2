/*
 * Opens a Quran SQLite file read-only under a named connection and serves it three ways: a bound
 * recordset, verse search and verse text lookup. setRecordSource and bindField describe a query;
 * refresh opens the database, runs the query and copies the first row's columns into the bound
 * strings, and moveNext copies each later row until the end, when every bound string is cleared.
 * search answers from an in-memory SearchColumn when it can and otherwise falls back to a LIKE
 * query. open reuses the connection while the Data Source file is unchanged, and drops every query
 * before it reopens.
 */
#include "quran/DataControl.h"

#include "common/ConnectionString.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>

namespace quran {

// The recordset keeps a pointer back to its control so that load can reach the control's bindings
// and clear them at the end.
DataControl::DataControl(const QString& name) : m_name(name) { m_recordset.m_owner = this; }

DataControl::~DataControl()
{
    // Queries are dropped before the connection is closed and removed, because removeDatabase
    // expects no query to still be using it.
    m_recordset.m_query.reset();
    m_textQuery.reset();
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
}

QString DataControl::quranConnectionString(const QString& appDir)
{
    // SQLite needs no password and none is built into the program: the slot stays empty.
    const QString password;
    return suite::connectionString(appDir + QStringLiteral("/quran.qu"), password);
}

QString DataControl::dataSource(const QString& connectionString)
{
    // Example: "Data Source=/x/quran.qu;Password=" splits into two parts, and the key of the first
    // matches regardless of case, giving "/x/quran.qu". Parts with no '=' are skipped. With no
    // match the result is empty, which open treats as a missing file.
    for (const QString& part : connectionString.split(QLatin1Char(';'))) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        if (part.left(eq).trimmed().compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1).trimmed();
    }
    return QString();
}

QString DataControl::searchSql(const QString& pattern)
{
    // Measures the longest run of literal characters between the wildcards: "%abc%d" gives 3 and
    // uses the AyatSearch subquery, while "%ab%" gives 2 and scans Ayat directly.
    int run = 0, longest = 0;
    for (const QChar c : pattern) {
        run = (c == QLatin1Char('%') || c == QLatin1Char('_')) ? 0 : run + 1;
        longest = qMax(longest, run);
    }
    if (longest >= 3)
        return QStringLiteral("SELECT *  FROM Ayat where Ayat.ID in (select rowid from AyatSearch where AyatSearch.AyaaIndex like ?) order by ID");
    return QStringLiteral("SELECT *  FROM Ayat where Ayat.AyaaIndex like ? order by ID");
}

void DataControl::setRecordSource(const QString& sql, const QVariantList& params)
{
    m_recordSource = sql;
    m_params = params;
}

void DataControl::bindField(const QString& column, QString* field) { m_bindings.emplace_back(column, field); }

bool DataControl::open()
{
    const QString file = dataSource(m_connectionString);
    QSqlDatabase db = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                                     : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    // The same file is already open, so it is kept. Otherwise every statement and the loaded
    // search column belong to the old file, and they are dropped before the close.
    if (db.isOpen() && file == m_openedFile) return true;
    m_recordset.m_query.reset();
    m_textQuery.reset();
    m_column.reset();
    db.close();
    m_openedFile.clear();
    // Read-only: the program never writes, and SQLite must not create an empty file where the
    // database is missing.
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        m_lastError = QStringLiteral("no database file: ") + file;
        return false;
    }
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        m_lastError = db.lastError().text();
        return false;
    }
    m_openedFile = file;
    return true;
}

bool DataControl::refresh()
{
    Recordset& rs = m_recordset;
    rs.m_query.reset();
    rs.m_bound.clear();
    // The recordset starts at its end, so that when the query fails, load clears the bound fields
    // instead of leaving old values in them.
    rs.m_eof = true;
    m_lastError.clear();
    bool ok = open();
    if (ok) {
        rs.m_query = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_name, false));
        QSqlQuery& q = *rs.m_query;
        q.setForwardOnly(true);
        ok = q.prepare(m_recordSource);
        if (ok) {
            for (const QVariant& v : m_params) q.addBindValue(v);
            ok = q.exec();
        }
        if (!ok) {
            m_lastError = q.lastError().text();
            rs.m_query.reset();
        } else {
            const QSqlRecord rec = q.record();
            for (const auto& b : m_bindings) {
                // A binding whose column is not in the result stays out of m_bound, so load never
                // writes that field while rows remain.
                const int i = rec.indexOf(b.first);
                if (i >= 0) rs.m_bound.emplace_back(i, b.second);
            }
            // Steps onto the first row, so the bound fields hold it as soon as refresh returns.
            rs.m_eof = !q.next();
        }
    }
    // Runs on success and failure alike.
    rs.load();
    return ok;
}

void DataControl::Recordset::moveNext()
{
    // Does nothing once the end is reached or when no query is held.
    if (m_eof || !m_query) return;
    m_eof = !m_query->next();
    load();
}

void DataControl::Recordset::load()
{
    if (m_eof) {
        m_query.reset(); // nothing more to read: let go of the statement
        // Clears every binding, including one whose column was missing from the result.
        for (const auto& b : m_owner->m_bindings) b.second->clear();
        return;
    }
    for (const auto& b : m_bound) *b.second = m_query->value(b.first).toString();
}

bool DataControl::search(const QString& pattern, std::vector<Verse>* hits)
{
    hits->clear();
    m_lastError.clear();
    if (!open()) return false;
    const QSqlDatabase db = QSqlDatabase::database(m_name, false);
    // The column is loaded once for each opened file. If the load fails, m_column stays null and
    // the next search tries again.
    if (!m_column) {
        auto column = std::make_unique<SearchColumn>();
        if (!column->load(db, &m_lastError)) return false;
        m_column = std::move(column);
    }
    const LikePattern like(pattern);
    // A pattern the column cannot answer goes on to the SQL path below, with the same text bound.
    if (m_column->canAnswer(like)) {
        const std::vector<int> rows = m_column->find(like);
        hits->reserve(rows.size());
        for (const int row : rows) hits->push_back(m_column->verse(row));
        return true;
    }

    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.prepare(searchSql(pattern));
    if (ok) {
        q.addBindValue(pattern);
        ok = q.exec();
    }
    if (ok) {
        const QSqlRecord rec = q.record();
        // Columns are looked up by name once, before the loop, and each row becomes a Verse of ID,
        // sura and aya.
        const int id = rec.indexOf(QStringLiteral("ID")), sura = rec.indexOf(QStringLiteral("soraano")),
                  aya = rec.indexOf(QStringLiteral("ayaano"));
        while (q.next()) hits->push_back({q.value(id).toInt(), q.value(sura).toString(), q.value(aya).toString()});
        // next() also returns false on an error, so the error state is checked to tell the end of
        // the rows from a failure.
        ok = !q.lastError().isValid();
    }
    if (!ok) {
        m_lastError = q.lastError().text();
        hits->clear();
    }
    return ok;
}

QString DataControl::verseText(int id)
{
    if (!open()) return QString();
    // The statement is prepared once and reused, and bindValue(0) replaces its single placeholder
    // for each id.
    if (!m_textQuery) {
        auto q = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_name, false));
        q->setForwardOnly(true);
        if (!q->prepare(QStringLiteral("SELECT ayaa FROM Ayat WHERE ID = ?"))) return QString();
        m_textQuery = std::move(q);
    }
    QSqlQuery& q = *m_textQuery;
    q.bindValue(0, id);
    QString text;
    if (q.exec() && q.next()) text = q.value(0).toString();
    // Releases the result so the statement can run again. A missing id gives an empty string, the
    // same as a failure.
    q.finish();
    return text;
}

} // namespace quran
