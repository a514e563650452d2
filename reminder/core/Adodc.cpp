/*
 * Gives the reminder program a small record-set interface over an SQLite file through Qt SQL.
 * Adodc holds the connection string and a select statement as the record source. Refresh opens the
 * file, runs that select, copies every row into the Recordset, and closes the file again. The
 * Recordset works on that in-memory copy with a cursor position, an edit buffer (m_edit with
 * m_dirty) and an adding flag. Moving the cursor first saves pending edits through Update. Update
 * and Delete open a fresh connection with OneUse for each write and find the row by row number or
 * by a unique Id. Failures are kept as a StoreError in the owning Adodc.
 */
#include "reminder/core/Adodc.h"

#include "common/ConnectionString.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

namespace nudgewell {

namespace {

// Embedded double quotes are doubled, so a"b becomes "a""b".
QString quoteIdent(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// The serial gives each Adodc its own connection name (adodc-1, adodc-2, …), because Qt keeps
// connections by name and two controls must not share one.
int g_connectionSerial = 0;
// Long enough that a brief lock by another program costs nothing.
int g_busyTimeoutMs = 2000;

// SQLite's primary result codes that the store tells apart.
enum {
    kSqliteError = 1,
    kSqliteBusy = 5,
    kSqliteLocked = 6,
    kSqliteReadOnly = 8,
    kSqliteIoErr = 10,
    kSqliteCorrupt = 11,
    kSqliteFull = 13,
    kSqliteCantOpen = 14,
    kSqliteNotADb = 26,
};

// Extended SQLite codes keep the primary code in their low byte. For example, 261 & 0xFF = 5,
// which is busy. A native code that is not numeric gives -1, which setError treats as Other.
int primaryCode(const QSqlError& e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xFF) : -1;
}

} // namespace

// The connection lives for one operation. Between operations the file may be deleted or
// replaced (Windows refuses both while a program holds it open), and a connection kept from
// before would go on reading and writing a file that is no longer at the path.
struct Adodc::OneUse {
    explicit OneUse(Adodc* a) : adodc(a) {}
    // The destructor closes the connection on every path out of the scope, including early returns
    // after a failed open.
    ~OneUse() { adodc->closeDatabase(); }
    OneUse(const OneUse&) = delete;
    OneUse& operator=(const OneUse&) = delete;
    Adodc* adodc;
};

// ---- Field ----

QVariant Field::Value() const { return m_rs ? m_rs->value(m_name) : QVariant(); }

// Without a recordset, a write is dropped and a read gives an invalid variant.
void Field::setValue(const QVariant& v)
{
    if (m_rs) m_rs->setValue(m_name, v);
}

// ---- Recordset ----

Recordset::Recordset(Adodc* owner) : QObject(owner), m_owner(owner) {}

// The position runs from -1 (before the first row, after MovePrevious) to the row count (past the
// last row). Only the upper end counts as Eof, so value() also checks for a negative position.
bool Recordset::Eof() const { return !m_open || m_pos >= m_rows.size(); }

int Recordset::columnIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Recordset::value(const QString& name) const
{
    const int c = columnIndex(name);
    if (c < 0) return QVariant();
    // An edited value wins over the stored one. While adding, columns that have not been set read
    // as invalid rather than as the current row's values.
    if (m_adding || (m_dirty.size() > c && m_dirty[c])) {
        if (m_dirty.size() > c && m_dirty[c]) return m_edit[c];
        if (m_adding) return QVariant();
    }
    if (Eof() || m_pos < 0) return QVariant();
    return m_rows[m_pos].value(c);
}

void Recordset::setValue(const QString& name, const QVariant& v)
{
    const int c = columnIndex(name);
    // Writes to an unknown column, or with no current row while not adding, are ignored.
    if (c < 0 || (!m_adding && (Eof() || m_pos < 0))) return;
    // The buffers are sized to the columns on the first edit after they were cleared.
    if (m_edit.size() != m_columns.size()) {
        m_edit = QVector<QVariant>(m_columns.size());
        m_dirty = QVector<bool>(m_columns.size(), false);
    }
    m_edit[c] = v;
    m_dirty[c] = true;
}

void Recordset::MoveNext()
{
    if (!m_open) return;
    // Moving while adding discards the new row unsaved. Otherwise the edits of the row being left
    // are saved.
    if (m_adding) {
        m_adding = false;
        m_dirty.clear();
        m_edit.clear();
    } else {
        // Unsaved edits go with the row that is left; Update saves them.
        Update();
    }
    // The position stops at the row count, so repeated calls stay at Eof.
    if (m_pos < m_rows.size()) ++m_pos;
    Q_EMIT currentChanged();
}

void Recordset::MovePrevious()
{
    if (!m_open) return;
    if (!m_adding) Update();
    m_adding = false;
    m_dirty.clear();
    m_edit.clear();
    // The position stops at -1, before the first row.
    if (m_pos >= 0) --m_pos;
    Q_EMIT currentChanged();
}

void Recordset::MoveFirst()
{
    if (!m_open) return;
    if (!m_adding) Update();
    m_adding = false;
    m_dirty.clear();
    m_edit.clear();
    m_pos = 0;
    Q_EMIT currentChanged();
}

void Recordset::MoveLast()
{
    if (!m_open) return;
    if (!m_adding) Update();
    m_adding = false;
    m_dirty.clear();
    m_edit.clear();
    // With no rows, the position 0 is already at Eof.
    m_pos = m_rows.isEmpty() ? 0 : int(m_rows.size()) - 1;
    Q_EMIT currentChanged();
}

bool Recordset::Find(const QString& criterion)
{
    if (!m_open) return false;
    // The criterion takes the form name = value, with optional brackets around the name and
    // optional single quotes around the value. "[Title] = 'Tea'" gives the column Title and the
    // value Tea.
    static const QRegularExpression re(QStringLiteral("^\\s*\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?\\s*=\\s*(.*?)\\s*$"));
    const QRegularExpressionMatch m = re.match(criterion);
    if (!m.hasMatch()) return false;
    const int c = columnIndex(m.captured(1));
    if (c < 0) return false;
    QString wanted = m.captured(2);
    if (wanted.size() >= 2 && wanted.startsWith(QLatin1Char('\'')) && wanted.endsWith(QLatin1Char('\'')))
        wanted = wanted.mid(1, wanted.size() - 2);
    // Pending edits belong to the row being left, never to the row found.
    if (!m_adding) Update();
    m_adding = false;
    m_dirty.clear();
    m_edit.clear();
    // The search runs forward from the current row, which is included, not from the first row.
    if (m_pos < 0) m_pos = 0;
    for (; m_pos < m_rows.size(); ++m_pos) {
        const QVariant& v = m_rows[m_pos].at(c);
        bool okA = false, okB = false;
        const double a = v.toDouble(&okA);
        const double b = wanted.toDouble(&okB);
        // Numbers match by value, so "5" finds 5.0. Otherwise the text forms must be equal, and a
        // null never matches.
        if ((okA && okB && a == b) || (!v.isNull() && v.toString() == wanted)) break;
    }
    Q_EMIT currentChanged();
    // When nothing matches, the position is left at Eof and false is returned.
    return m_pos < m_rows.size();
}

// Pending edits on the current row are saved first. A fresh, empty buffer then stands for the new
// row.
void Recordset::AddNew()
{
    if (!m_open) return;
    if (!m_adding) Update();
    m_adding = true;
    m_edit = QVector<QVariant>(m_columns.size());
    m_dirty = QVector<bool>(m_columns.size(), false);
    Q_EMIT currentChanged();
}

void Recordset::CancelUpdate()
{
    if (!m_open) return;
    const bool wasAdding = m_adding;
    m_adding = false;
    m_edit.clear();
    m_dirty.clear();
    // Only an abandoned new row changes what is current, so only then is the change signalled.
    if (wasAdding) Q_EMIT currentChanged();
}

QVariant Recordset::Bookmark() const
{
    if (Eof() || m_pos < 0) return QVariant();
    // The store's row number is the bookmark when it is known; otherwise the row's position is.
    return m_hasRowIds ? m_rowIds.at(m_pos) : QVariant(m_pos);
}

bool Recordset::setBookmark(const QVariant& bookmark)
{
    if (!m_open) return false;
    if (!m_adding) Update();
    m_adding = false;
    m_dirty.clear();
    m_edit.clear();
    // A bookmark that is not found leaves the position at Eof, and false is returned.
    int found = int(m_rows.size());
    if (!m_hasRowIds) {
        bool ok = false;
        const int p = bookmark.toInt(&ok);
        if (ok && p >= 0 && p < m_rows.size()) found = p;
    } else {
        for (int i = 0; i < m_rowIds.size(); ++i)
            if (m_rowIds.at(i) == bookmark) {
                found = i;
                break;
            }
    }
    m_pos = found;
    Q_EMIT currentChanged();
    return m_pos < m_rows.size();
}

bool Recordset::rowCondition(QString& where, QVariant& value)
{
    if (m_pos < 0 || m_pos >= m_rows.size()) {
        m_owner->setError(StoreError::Other);
        return false;
    }
    // The row number picks out exactly one row, even when keys repeat.
    if (m_hasRowIds) {
        where = QStringLiteral("_rowid_=?");
        value = m_rowIds.at(m_pos);
        return true;
    }
    // No row numbers (a table without them): the key must name this row alone.
    const int idCol = columnIndex(QStringLiteral("Id"));
    // Without row numbers, the Id column must hold a value that is not null and appears exactly
    // once among the loaded rows. Rows never loaded are not checked.
    if (idCol < 0) {
        m_owner->setError(StoreError::Ambiguous);
        return false;
    }
    const QVariant key = m_rows[m_pos][idCol];
    int same = 0;
    for (const auto& row : m_rows)
        if (!key.isNull() && row[idCol] == key) ++same;
    if (same != 1) {
        m_owner->setError(StoreError::Ambiguous);
        return false;
    }
    where = quoteIdent(m_columns[idCol]) + QStringLiteral("=?");
    value = key;
    return true;
}

// Saves the new row or the edited columns of the current row. The in-memory copy is changed only
// after the statement succeeds.
bool Recordset::Update()
{
    if (!m_open) return false;
    // The signal comes before the edit buffer is checked, so values that handlers set while it
    // runs are saved too.
    Q_EMIT aboutToSave();
    const QString table = m_owner->tableName();
    bool anyDirty = false;
    for (bool d : m_dirty) anyDirty = anyDirty || d;
    m_owner->setError(StoreError::None);
    // With nothing to write, the call succeeds without opening the file.
    if (!m_adding && !anyDirty) return true;
    if (table.isEmpty()) {
        m_owner->setError(StoreError::Other);
        return false;
    }
    const Adodc::OneUse use(m_owner);
    if (!m_owner->openDatabase()) return false;
    QSqlDatabase db = QSqlDatabase::database(m_owner->m_connName, false);
    const int idCol = columnIndex(QStringLiteral("Id"));
    QSqlQuery q(db);

    if (m_adding) {
        QStringList cols, marks;
        QVariantList values;
        for (int c = 0; c < m_dirty.size(); ++c) {
            // The Id column is never written. The store assigns it on insert, and on update the
            // key is left as it is.
            if (!m_dirty[c] || c == idCol) continue;
            cols << quoteIdent(m_columns[c]);
            marks << QStringLiteral("?");
            values << m_edit[c];
        }
        // A new row with no edited columns is still inserted, with every column at its default.
        const QString sql = cols.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(table))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteIdent(table), cols.join(','), marks.join(','));
        bool done = q.prepare(sql);
        if (done) {
            for (const QVariant& v : values) q.addBindValue(v);
            done = q.exec();
        }
        if (!done) {
            m_owner->setError(q.lastError(), true);
            return false;
        }
        // lastInsertId is the new row's number. When the Id column is not an alias of that number,
        // its real value is read back by row number.
        const QVariant rowId = q.lastInsertId();
        QVector<QVariant> row(m_columns.size());
        for (int c = 0; c < m_dirty.size(); ++c)
            if (m_dirty[c]) row[c] = m_edit[c];
        if (idCol >= 0) {
            row[idCol] = rowId;
            if (m_hasRowIds) {
                // The key the store gave, which is the row number only when the key is its alias.
                QSqlQuery k(db);
                k.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_=?").arg(quoteIdent(m_columns[idCol]), quoteIdent(table)));
                k.addBindValue(rowId);
                if (k.exec() && k.next()) row[idCol] = k.value(0);
            }
        }
        // The new row joins the end of the loaded rows and becomes current.
        if (m_hasRowIds) m_rowIds.append(rowId);
        m_rows.append(row);
        m_pos = int(m_rows.size()) - 1;
        m_adding = false;
    } else {
        if (Eof() || m_pos < 0) {
            m_owner->setError(StoreError::Other);
            return false;
        }
        QString where;
        QVariant whereValue;
        if (!rowCondition(where, whereValue)) return false;
        QStringList sets;
        QVariantList values;
        for (int c = 0; c < m_dirty.size(); ++c) {
            if (!m_dirty[c] || c == idCol) continue;
            sets << quoteIdent(m_columns[c]) + QStringLiteral("=?");
            values << m_edit[c];
        }
        // If only the Id column was edited, no statement runs and the edits are simply cleared.
        if (!sets.isEmpty()) {
            bool done = q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quoteIdent(table), sets.join(','), where));
            if (done) {
                for (const QVariant& v : values) q.addBindValue(v);
                q.addBindValue(whereValue);
                done = q.exec();
            }
            if (!done) {
                m_owner->setError(q.lastError(), true);
                return false;
            }
            for (int c = 0; c < m_dirty.size(); ++c)
                if (m_dirty[c] && c != idCol) m_rows[m_pos][c] = m_edit[c];
        }
    }
    m_edit.clear();
    m_dirty.clear();
    Q_EMIT currentChanged();
    return true;
}

bool Recordset::Delete()
{
    if (!m_open || m_adding || Eof() || m_pos < 0) {
        m_owner->setError(StoreError::Other);
        return false;
    }
    const QString table = m_owner->tableName();
    if (table.isEmpty()) {
        m_owner->setError(StoreError::Other);
        return false;
    }
    QString where;
    QVariant whereValue;
    // The row is identified before any connection is opened, so an ambiguous key costs no file
    // access.
    if (!rowCondition(where, whereValue)) return false;
    const Adodc::OneUse use(m_owner);
    if (!m_owner->openDatabase()) return false;
    QSqlQuery q(QSqlDatabase::database(m_owner->m_connName, false));
    bool done = q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteIdent(table), where));
    if (done) {
        q.addBindValue(whereValue);
        done = q.exec();
    }
    if (!done) {
        m_owner->setError(q.lastError(), true);
        return false;
    }
    m_owner->setError(StoreError::None);
    // After removal, the same position points at the following row, or at Eof if the last row was
    // deleted.
    m_rows.remove(m_pos);
    if (m_hasRowIds && m_pos < m_rowIds.size()) m_rowIds.remove(m_pos);
    m_edit.clear();
    m_dirty.clear();
    Q_EMIT currentChanged();
    return true;
}

bool Recordset::Requery()
{
    if (!m_open) return false;
    // Requery reloads everything through the owner, and the cursor returns to the first row.
    return m_owner->Refresh();
}

void Recordset::Close()
{
    m_open = false;
    m_rows.clear();
    m_rowIds.clear();
    m_hasRowIds = false;
    m_columns.clear();
    m_edit.clear();
    m_dirty.clear();
    m_adding = false;
    // The recordset closes at position 0 with no rows, which is Eof.
    m_pos = 0;
    Q_EMIT currentChanged();
}

// ---- Adodc ----

Adodc::Adodc(QObject* parent)
    : QObject(parent), m_recordSource(QStringLiteral("select * from tb1")), m_rs(new Recordset(this))
{
    m_connName = QStringLiteral("adodc-%1").arg(++g_connectionSerial);
}

// Closing here removes this control's named connection from Qt's registry.
Adodc::~Adodc() { closeDatabase(); }

void Adodc::setConnectionString(const QString& cs) { m_connectionString = cs; }

// The timeout is shared by every Adodc and is read each time a connection opens. Negative values
// become 0.
void Adodc::setBusyTimeout(int ms) { g_busyTimeoutMs = qMax(0, ms); }
int Adodc::busyTimeout() { return g_busyTimeoutMs; }

void Adodc::setError(const QSqlError& e, bool writing)
{
    // SQLite result codes are reduced to the few cases the program reports differently. Busy and
    // locked both count as Busy.
    switch (primaryCode(e)) {
    case kSqliteBusy:
    case kSqliteLocked: m_error = StoreError::Busy; break;
    case kSqliteReadOnly: m_error = StoreError::ReadOnly; break;
    case kSqliteCorrupt:
    case kSqliteNotADb: m_error = StoreError::Damaged; break;
    case kSqliteFull: m_error = StoreError::DiskFull; break;
    // m_openPath must be set while this runs, or the file check sees an empty path and reports
    // Missing.
    case kSqliteCantOpen:
        // The file is there but its journal cannot be made beside it: a folder that cannot be written.
        if (!QFileInfo(m_openPath).isFile()) m_error = StoreError::Missing;
        else m_error = writing ? StoreError::ReadOnly : StoreError::Other;
        break;
    case kSqliteIoErr:
        m_error = StoreError::Other;
        break;
    default: m_error = StoreError::Other; break;
    }
}

QString Adodc::connectionStringFor(const QString& appDir)
{
    // The data file is nudgewell.nwd inside the given folder.
    return suite::connectionString(appDir + QStringLiteral("/nudgewell.nwd"));
}

QString Adodc::dataSourceOf(const QString& cs)
{
    const QString key = QStringLiteral("Data Source=");
    // The key is found regardless of case. Its value runs to the next ';' and is trimmed, so "Data
    // Source= a.nwd ;X=1" gives "a.nwd".
    const int at = int(cs.indexOf(key, 0, Qt::CaseInsensitive));
    if (at < 0) return QString();
    const int start = at + int(key.size());
    const int end = int(cs.indexOf(QLatin1Char(';'), start));
    return cs.mid(start, end < 0 ? -1 : end - start).trimmed();
}

namespace {

// The record source is read by hand: the program reads its phrases at start-up, and the
// regular-expression engine would cost it memory for as long as it runs.
bool isIdentStart(QChar c)
{
    // Letters in any case: long s and the Kelvin sign count as s and k.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c == u'\u017F' || c == u'\u212A';
}
bool isIdentChar(QChar c) { return isIdentStart(c) || (c >= u'0' && c <= u'9'); }
bool isAsciiWordChar(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// Past the ASCII blanks from i; `none` tells whether there were none.
qsizetype skipBlanks(QStringView s, qsizetype i, bool* none = nullptr)
{
    // The blanks are space and tab through carriage return (tab, line feed, vertical tab, form
    // feed, carriage return).
    const qsizetype from = i;
    while (i < s.size() && (s[i] == u' ' || (s[i] >= u'\t' && s[i] <= u'\r'))) ++i;
    if (none) *none = i == from;
    return i;
}

bool keywordAt(QStringView s, qsizetype i, QLatin1StringView keyword)
{
    // mid clips at the end of the text, so a remainder shorter than the keyword does not match.
    return s.mid(i, keyword.size()).compare(keyword, Qt::CaseInsensitive) == 0;
}

// "from", blanks, then a table name (in brackets or not) at i: the name, with *end past it.
QStringView fromTableAt(QStringView s, qsizetype i, qsizetype* end)
{
    if (!keywordAt(s, i, QLatin1StringView("from"))) return {};
    bool none = false;
    // At least one blank must follow "from", so "fromtb1" is not read as a table.
    i = skipBlanks(s, i + 4, &none);
    if (none) return {};
    // Brackets are optional, and a lone opening or closing bracket is accepted.
    if (i < s.size() && s[i] == u'[') ++i;
    if (i >= s.size() || !isIdentStart(s[i])) return {};
    const qsizetype start = i;
    while (i < s.size() && isIdentChar(s[i])) ++i;
    // *end is written only on success, so callers must use it only when the returned name is not
    // empty.
    const QStringView name = s.mid(start, i - start);
    if (i < s.size() && s[i] == u']') ++i;
    *end = i;
    return name;
}

} // namespace

bool Adodc::selectsWholeTable() const
{
    // select * from <table>, blanks between the words, nothing after.
    const QString source = m_recordSource.trimmed();
    const QStringView s(source);
    // "select * from [tb1]" qualifies. "select*from tb1" and "select * from tb1 where Id=1" do
    // not, because blanks are required and nothing may follow the table.
    if (!keywordAt(s, 0, QLatin1StringView("select"))) return false;
    bool none = false;
    qsizetype i = skipBlanks(s, 6, &none);
    if (none || i >= s.size() || s[i] != u'*') return false;
    i = skipBlanks(s, i + 1, &none);
    if (none) return false;
    qsizetype end = 0;
    return !fromTableAt(s, i, &end).isEmpty() && end == s.size();
}

QString Adodc::tableName() const
{
    // The first "from" standing as a word that a table name follows.
    const QStringView s(m_recordSource);
    for (qsizetype i = 0; i + 4 <= s.size(); ++i) {
        // A "from" must start a word, so "datefrom x" does not count. In "select a from tb1 where
        // …" this gives "tb1".
        if (i > 0 && isAsciiWordChar(s[i - 1])) continue;
        qsizetype end = 0;
        const QStringView name = fromTableAt(s, i, &end);
        if (!name.isEmpty()) return name.toString();
    }
    return QString();
}

bool Adodc::openDatabase()
{
    const QString path = dataSourceOf(m_connectionString);
    if (path.isEmpty()) {
        m_error = StoreError::Missing;
        return false;
    }
    // Any earlier connection is dropped first, so each operation sees the file now at the path.
    closeDatabase();
    // A path that exists but is not a file, such as a folder, is reported as Damaged.
    if (!QFileInfo(path).isFile()) {
        m_error = QFileInfo::exists(path) ? StoreError::Damaged : StoreError::Missing;
        return false;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connName);
        // mode=rw: a file that vanished meanwhile is not created empty in its place.
        QUrl uri = QUrl::fromLocalFile(path);
        // The mode=rw query, together with QSQLITE_OPEN_URI, makes SQLite open the file for
        // reading and writing without creating it.
        uri.setQuery(QStringLiteral("mode=rw"));
        db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(g_busyTimeoutMs));
        if (!db.open()) {
            m_openPath = path;
            setError(db.lastError(), false);
            m_openPath.clear();
            // The handle is released before removeDatabase, because Qt warns when a connection is
            // removed while a QSqlDatabase still refers to it.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connName);
            return false;
        }
    }
    m_openPath = path;
    return true;
}

void Adodc::closeDatabase()
{
    if (!QSqlDatabase::contains(m_connName)) return;
    {
        // The scope ends this handle before removeDatabase for the same reason.
        QSqlDatabase db = QSqlDatabase::database(m_connName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connName);
    m_openPath.clear();
}

bool Adodc::runQuery(QStringList& columns, QVector<QVector<QVariant>>& rows, QVector<QVariant>& rowIds, bool& hasRowIds)
{
    // The record source is set by the program, never from outside input; still, only a
    // single select is run.
    const QString sql = m_recordSource.trimmed();
    // Only a single statement that starts with select is accepted. A ';' anywhere, even inside a
    // quoted value, rejects it.
    if (!sql.startsWith(QLatin1String("select"), Qt::CaseInsensitive) || sql.contains(QLatin1Char(';'))) {
        m_error = StoreError::Other;
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connName, false);
    QSqlQuery q(db);
    // A forward-only query avoids caching rows that are copied straight into the result.
    q.setForwardOnly(true);
    // Rows are told apart by the store's row number, as a key may repeat in a hand-made table.
    int first = 0;
    // A whole-table select is rewritten to fetch the row number in front of the columns. A plain
    // SQLite error, as from a table without row numbers, falls back to the source as written. Any
    // other error ends the load.
    if (selectsWholeTable()) {
        if (q.exec(QStringLiteral("SELECT _rowid_, * FROM %1").arg(quoteIdent(tableName())))) {
            first = 1;
        } else if (primaryCode(q.lastError()) != kSqliteError) {
            setError(q.lastError(), false);
            return false;
        }
    }
    if (first == 0 && !q.exec(sql)) {
        setError(q.lastError(), false);
        return false;
    }
    const QSqlRecord rec = q.record();
    // Starting at first drops the row-number column from the names and values the recordset sees.
    for (int c = first; c < rec.count(); ++c) columns << rec.fieldName(c);
    while (q.next()) {
        QVector<QVariant> row(rec.count() - first);
        for (int c = first; c < rec.count(); ++c) row[c - first] = q.value(c);
        rows.append(row);
        if (first) rowIds.append(q.value(0));
    }
    hasRowIds = first == 1;
    // An error raised while stepping through the rows ends the loop early, and it is caught here
    // rather than being mistaken for the end of the data.
    if (q.lastError().type() != QSqlError::NoError) {
        setError(q.lastError(), false);
        return false;
    }
    return true;
}

bool Adodc::Refresh()
{
    // The recordset is closed first, so a failed refresh leaves it closed and empty rather than
    // showing old rows.
    m_rs->Close();
    m_error = StoreError::None;
    QStringList columns;
    QVector<QVector<QVariant>> rows;
    QVector<QVariant> rowIds;
    bool hasRowIds = false;
    {
        // The connection is closed at the end of this block, before the rows are handed over.
        const OneUse use(this);
        if (!openDatabase() || !runQuery(columns, rows, rowIds, hasRowIds)) return false;
    }
    m_rs->m_columns = columns;
    m_rs->m_rows = rows;
    m_rs->m_rowIds = rowIds;
    m_rs->m_hasRowIds = hasRowIds;
    m_rs->m_pos = 0;
    m_rs->m_open = true;
    Q_EMIT m_rs->currentChanged();
    return true;
}

} // namespace nudgewell
