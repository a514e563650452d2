#pragma once
// The phrase store's data-access component: a record source (a select on one table) and
// a connection string naming the database file, and after Refresh an open recordset with
// a current-row position. Runs on SQLite; every value travels as a bound parameter. The file is
// held open only while an operation runs.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QSqlError;

namespace nudgewell {

class Recordset;

// Why the store could not do what was asked; the editor names it to the user.
enum class StoreError {
    None,
    Busy,      // another program holds the database locked (after the busy time-out)
    Missing,   // no database file
    Damaged,   // not a database, or a damaged one
    ReadOnly,  // the file or its folder cannot be written
    DiskFull,
    Ambiguous, // the row cannot be told apart from another with the same key
    Other,
};

// One column of the current row: Fields("thkr").Value().
class Field {
public:
    Field(Recordset* rs, QString name) : m_rs(rs), m_name(std::move(name)) {}
    QVariant Value() const;
    // Changes the current row's value; Update saves it.
    void setValue(const QVariant& v);
    const QString& Name() const { return m_name; }

private:
    Recordset* m_rs;
    QString m_name;
};

class Recordset : public QObject {
    Q_OBJECT
public:
    bool isOpen() const { return m_open; }
    // True once the position has passed the last row (EOF is taken by the C library).
    bool Eof() const;
    bool Bof() const { return m_pos < 0; }
    int RecordCount() const { return int(m_rows.size()); }
    int AbsolutePosition() const { return m_pos; }

    void MoveNext();
    void MovePrevious();
    void MoveFirst();
    void MoveLast();

    Field Fields(const QString& name) { return Field(this, name); }
    QVariant value(const QString& name) const;
    void setValue(const QString& name, const QVariant& v);

    // Criterion "[ID]=" + key (any column name, = only), searched forward from the
    // current row, skipping none; without a match the position ends past the last row.
    bool Find(const QString& criterion);
    // A new row that becomes current; Update inserts it and takes the key the store gives.
    void AddNew();
    // Saves the pending changes of the current row; false when nothing could be saved.
    bool Update();
    // Drops the pending changes of the current row, or the row being added.
    void CancelUpdate();
    // Deletes the current row only; the position stays on the place it had.
    bool Delete();
    // Names the current row exactly, even among rows sharing a key; setBookmark makes that
    // row current again (false, past the last row, when it is gone).
    QVariant Bookmark() const;
    // Bookmarks stay valid across Refresh (the store numbers its rows).
    bool stableBookmarks() const { return m_hasRowIds; }
    bool setBookmark(const QVariant& bookmark);
    // Runs the query again, positioned on the first row.
    bool Requery();
    void Close();

Q_SIGNALS:
    // The current row or its values changed (bound text boxes follow it).
    void currentChanged();
    // Update is about to save the current row: bound controls hand over a typed change.
    void aboutToSave();

private:
    friend class Adodc;
    explicit Recordset(class Adodc* owner);
    int columnIndex(const QString& name) const;
    // The WHERE clause and its value that reach exactly the current row; false (and the
    // error set) when no clause can.
    bool rowCondition(QString& where, QVariant& value);

    class Adodc* m_owner;
    bool m_open = false;
    QStringList m_columns;
    QVector<QVector<QVariant>> m_rows;
    // The store's own row number of each row (rowid); empty when the table has none.
    QVector<QVariant> m_rowIds;
    bool m_hasRowIds = false;
    int m_pos = 0;
    // Pending edits of the current row, by column index; a pending new row has m_adding.
    QVector<QVariant> m_edit;
    QVector<bool> m_dirty;
    bool m_adding = false;
};

class Adodc : public QObject {
    Q_OBJECT
public:
    explicit Adodc(QObject* parent = nullptr);
    ~Adodc() override;

    QString RecordSource() const { return m_recordSource; }
    void setRecordSource(const QString& source) { m_recordSource = source; }
    QString ConnectionString() const { return m_connectionString; }
    void setConnectionString(const QString& cs);

    // "Provider=Microsoft.Jet.OLEDB.4.0;Data Source= " + appDir + "/nudgewell.nwd ;Persist Security Info=False"
    static QString connectionStringFor(const QString& appDir);
    // The database file a connection string names (empty when it names none).
    static QString dataSourceOf(const QString& connectionString);

    // Opens the database if needed, runs the record source and positions the recordset on
    // its first row. False (and a closed recordset) when the database cannot be opened or
    // the query fails.
    bool Refresh();

    Recordset* recordset() const { return m_rs; }

    // Why the last Refresh, Update or Delete failed (None after a success).
    StoreError lastError() const { return m_error; }
    // How long a locked database is waited for before an operation gives up; tests
    // shorten it. Applies to connections opened afterwards.
    static void setBusyTimeout(int ms);
    static int busyTimeout();
    // The connection's name, for tests that need to reach the same connection.
    QString connectionName() const { return m_connName; }
    // The table the record source selects from ("tb1"), empty when it names none.
    QString tableName() const;
    // The record source is "select * from <table>": every row and column of one table.
    bool selectsWholeTable() const;

private:
    friend class Recordset;
    struct OneUse;

    bool openDatabase();
    void closeDatabase();
    bool runQuery(QStringList& columns, QVector<QVector<QVariant>>& rows, QVector<QVariant>& rowIds, bool& hasRowIds);
    void setError(StoreError e) { m_error = e; }
    void setError(const class QSqlError& e, bool writing);

    QString m_recordSource;
    QString m_connectionString;
    QString m_connName;
    QString m_openPath;
    Recordset* m_rs;
    StoreError m_error = StoreError::None;
};

} // namespace nudgewell
