#include "reminder/core/Adodc.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QString quoteIdent(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

int g_connectionSerial = 0;

} // namespace

// ---- Field ----

QVariant Field::Value() const { return m_rs ? m_rs->value(m_name) : QVariant(); }

void Field::setValue(const QVariant& v)
{
    if (m_rs) m_rs->setValue(m_name, v);
}

// ---- Recordset ----

Recordset::Recordset(Adodc* owner) : QObject(owner), m_owner(owner) {}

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
    if (c < 0 || (!m_adding && (Eof() || m_pos < 0))) return;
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
    if (m_adding) {
        m_adding = false;
        m_dirty.clear();
        m_edit.clear();
    } else {
        // Unsaved edits go with the row that is left; Update saves them.
        Update();
    }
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
    m_pos = m_rows.isEmpty() ? 0 : int(m_rows.size()) - 1;
    Q_EMIT currentChanged();
}

bool Recordset::Find(const QString& criterion)
{
    if (!m_open) return false;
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
    if (m_pos < 0) m_pos = 0;
    for (; m_pos < m_rows.size(); ++m_pos) {
        const QVariant& v = m_rows[m_pos].at(c);
        bool okA = false, okB = false;
        const double a = v.toDouble(&okA);
        const double b = wanted.toDouble(&okB);
        if ((okA && okB && a == b) || (!v.isNull() && v.toString() == wanted)) break;
    }
    Q_EMIT currentChanged();
    return m_pos < m_rows.size();
}

void Recordset::AddNew()
{
    if (!m_open) return;
    if (!m_adding) Update();
    m_adding = true;
    m_edit = QVector<QVariant>(m_columns.size());
    m_dirty = QVector<bool>(m_columns.size(), false);
    Q_EMIT currentChanged();
}

bool Recordset::Update()
{
    if (!m_open) return false;
    Q_EMIT aboutToSave();
    const QString table = m_owner->tableName();
    bool anyDirty = false;
    for (bool d : m_dirty) anyDirty = anyDirty || d;
    if (!m_adding && !anyDirty) return true;
    if (table.isEmpty() || !m_owner->openDatabase()) return false;
    QSqlDatabase db = QSqlDatabase::database(m_owner->m_connName, false);
    const int idCol = columnIndex(QStringLiteral("Id"));
    QSqlQuery q(db);

    if (m_adding) {
        QStringList cols, marks;
        QVariantList values;
        for (int c = 0; c < m_dirty.size(); ++c) {
            if (!m_dirty[c] || c == idCol) continue;
            cols << quoteIdent(m_columns[c]);
            marks << QStringLiteral("?");
            values << m_edit[c];
        }
        const QString sql = cols.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(table))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteIdent(table), cols.join(','), marks.join(','));
        if (!q.prepare(sql)) return false;
        for (const QVariant& v : values) q.addBindValue(v);
        if (!q.exec()) return false;
        QVector<QVariant> row(m_columns.size());
        for (int c = 0; c < m_dirty.size(); ++c)
            if (m_dirty[c]) row[c] = m_edit[c];
        if (idCol >= 0) row[idCol] = q.lastInsertId();
        m_rows.append(row);
        m_pos = int(m_rows.size()) - 1;
        m_adding = false;
    } else {
        if (Eof() || m_pos < 0 || idCol < 0) return false;
        QStringList sets;
        QVariantList values;
        for (int c = 0; c < m_dirty.size(); ++c) {
            if (!m_dirty[c] || c == idCol) continue;
            sets << quoteIdent(m_columns[c]) + QStringLiteral("=?");
            values << m_edit[c];
        }
        if (!sets.isEmpty()) {
            if (!q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3=?")
                               .arg(quoteIdent(table), sets.join(','), quoteIdent(m_columns[idCol]))))
                return false;
            for (const QVariant& v : values) q.addBindValue(v);
            q.addBindValue(m_rows[m_pos][idCol]);
            if (!q.exec()) return false;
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
    if (!m_open || m_adding || Eof() || m_pos < 0) return false;
    const QString table = m_owner->tableName();
    const int idCol = columnIndex(QStringLiteral("Id"));
    if (table.isEmpty() || idCol < 0 || !m_owner->openDatabase()) return false;
    QSqlQuery q(QSqlDatabase::database(m_owner->m_connName, false));
    if (!q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(quoteIdent(table), quoteIdent(m_columns[idCol]))))
        return false;
    q.addBindValue(m_rows[m_pos][idCol]);
    if (!q.exec()) return false;
    m_rows.remove(m_pos);
    m_edit.clear();
    m_dirty.clear();
    Q_EMIT currentChanged();
    return true;
}

bool Recordset::Requery()
{
    if (!m_open) return false;
    return m_owner->Refresh();
}

void Recordset::Close()
{
    m_open = false;
    m_rows.clear();
    m_columns.clear();
    m_edit.clear();
    m_dirty.clear();
    m_adding = false;
    m_pos = 0;
    Q_EMIT currentChanged();
}

// ---- Adodc ----

Adodc::Adodc(QObject* parent)
    : QObject(parent), m_recordSource(QStringLiteral("select * from tb1")), m_rs(new Recordset(this))
{
    m_connName = QStringLiteral("adodc-%1").arg(++g_connectionSerial);
}

Adodc::~Adodc() { closeDatabase(); }

void Adodc::setConnectionString(const QString& cs) { m_connectionString = cs; }

QString Adodc::connectionStringFor(const QString& appDir)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source= ") + appDir
        + QStringLiteral("/nudgewell.nwd ;Persist Security Info=False");
}

QString Adodc::dataSourceOf(const QString& cs)
{
    const QString key = QStringLiteral("Data Source=");
    const int at = int(cs.indexOf(key, 0, Qt::CaseInsensitive));
    if (at < 0) return QString();
    const int start = at + int(key.size());
    const int end = int(cs.indexOf(QLatin1Char(';'), start));
    return cs.mid(start, end < 0 ? -1 : end - start).trimmed();
}

QString Adodc::tableName() const
{
    static const QRegularExpression re(QStringLiteral("\\bfrom\\s+\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(m_recordSource);
    return m.hasMatch() ? m.captured(1) : QString();
}

bool Adodc::openDatabase()
{
    const QString path = dataSourceOf(m_connectionString);
    if (path.isEmpty()) return false;
    if (QSqlDatabase::contains(m_connName)) {
        QSqlDatabase db = QSqlDatabase::database(m_connName, false);
        if (db.isOpen() && path == m_openPath && QFileInfo::exists(path)) return true;
        closeDatabase();
    }
    // Opening a missing file would create an empty database in its place.
    if (!QFileInfo(path).isFile()) return false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connName);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=250"));
        if (!db.open()) {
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
        QSqlDatabase db = QSqlDatabase::database(m_connName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connName);
    m_openPath.clear();
}

bool Adodc::runQuery(QStringList& columns, QVector<QVector<QVariant>>& rows)
{
    // The record source is set by the program, never from outside input; still, only a
    // single select is run.
    const QString sql = m_recordSource.trimmed();
    if (!sql.startsWith(QLatin1String("select"), Qt::CaseInsensitive) || sql.contains(QLatin1Char(';')))
        return false;
    QSqlQuery q(QSqlDatabase::database(m_connName, false));
    q.setForwardOnly(true);
    if (!q.exec(sql)) return false;
    const QSqlRecord rec = q.record();
    for (int c = 0; c < rec.count(); ++c) columns << rec.fieldName(c);
    while (q.next()) {
        QVector<QVariant> row(rec.count());
        for (int c = 0; c < rec.count(); ++c) row[c] = q.value(c);
        rows.append(row);
    }
    return q.lastError().type() == QSqlError::NoError;
}

bool Adodc::Refresh()
{
    m_rs->Close();
    if (!openDatabase()) return false;
    QStringList columns;
    QVector<QVector<QVariant>> rows;
    if (!runQuery(columns, rows)) {
        // A file that is not a database, or was replaced: open it afresh next time.
        closeDatabase();
        return false;
    }
    m_rs->m_columns = columns;
    m_rs->m_rows = rows;
    m_rs->m_pos = 0;
    m_rs->m_open = true;
    Q_EMIT m_rs->currentChanged();
    return true;
}
