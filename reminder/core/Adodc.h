#pragma once
// The phrase store's data-access component: a record source (a select on one table) and
// a connection string naming the database file, and after Refresh an open recordset with
// a current-row position. Runs on SQLite; every value travels as a bound parameter.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class Recordset;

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
    // Deletes the current row only; the position stays on the place it had.
    bool Delete();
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

    class Adodc* m_owner;
    bool m_open = false;
    QStringList m_columns;
    QVector<QVector<QVariant>> m_rows;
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
    // The table the record source selects from ("tb1"), empty when it names none.
    QString tableName() const;

private:
    friend class Recordset;
    bool openDatabase();
    void closeDatabase();
    bool runQuery(QStringList& columns, QVector<QVector<QVariant>>& rows);

    QString m_recordSource;
    QString m_connectionString;
    QString m_connName;
    QString m_openPath;
    Recordset* m_rs;
};
