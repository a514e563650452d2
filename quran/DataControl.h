#pragma once
#include "quran/SearchColumn.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>
#include <utility>
#include <vector>

namespace quran {

// The searcher's database access: a connection string, a query text with its bound values, and a
// forward cursor whose current row is mirrored into bound text fields. The database is opened
// read-only on the first refresh and stays open until the component goes.
class DataControl {
public:
    // name: unique per component; it names the database connection.
    explicit DataControl(const QString& name);
    ~DataControl();
    DataControl(const DataControl&) = delete;
    DataControl& operator=(const DataControl&) = delete;

    // Text layout of the connection string for the Quran database in appDir. SQLite needs no
    // password, so the password slot stays empty.
    static QString quranConnectionString(const QString& appDir);
    // The file named by "Data Source=" in a connection string, blanks around it removed.
    static QString dataSource(const QString& connectionString);

    // The verse search of the window and of quran-search for a pattern of SearchText::likePattern,
    // which is bound to its one "?": rows in book order. A pattern with three letters in a row
    // goes through the trigram index of the search column; shorter ones match most verses, and a
    // plain scan of the table returns them sooner. Both give the same rows.
    static QString searchSql(const QString& pattern);

    void setConnectionString(const QString& cs) { m_connectionString = cs; }
    const QString& connectionString() const { return m_connectionString; }

    // The query of the next refresh. Typed text never goes into sql itself: it travels in params,
    // bound to the "?" placeholders in order.
    void setRecordSource(const QString& sql, const QVariantList& params = {});
    const QString& recordSource() const { return m_recordSource; }

    // Keeps *field equal to the column's text in the current row (empty at end of rows).
    void bindField(const QString& column, QString* field);

    // Runs the record source; the cursor stands on the first row, or at the end when there are
    // none or the query cannot run. Returns false when the database or the query failed.
    bool refresh();

    class Recordset {
    public:
        bool eof() const { return m_eof; }
        void moveNext();

    private:
        friend class DataControl;
        void load();
        DataControl* m_owner = nullptr;
        std::unique_ptr<QSqlQuery> m_query;
        std::vector<std::pair<int, QString*>> m_bound; // column index in the result, field
        bool m_eof = true;
    };
    Recordset& recordset() { return m_recordset; }

    const QString& lastError() const { return m_lastError; }

    // A verse of a search: its ID and its sura and verse numbers, as the table gives them as text.
    using Verse = SearchColumn::Verse;

    // The verse search of the window: the same rows as searchSql(pattern), in the same order, for
    // listings that need no verse text. The first search reads the search column into memory and
    // later ones are answered from there, which is many times quicker than SQLite for patterns
    // most verses match; what LikePattern leaves to SQLite goes to searchSql. Returns false when
    // the database or the query failed.
    bool search(const QString& pattern, std::vector<Verse>* hits);

    // The text (column ayaa) of the verse with this ID: read when a verse is shown, so that long
    // listings need not carry every text. Empty when there is no such verse.
    QString verseText(int id);

private:
    bool open();

    QString m_name;
    QString m_connectionString;
    QString m_openedFile;
    QString m_recordSource;
    QVariantList m_params;
    std::vector<std::pair<QString, QString*>> m_bindings;
    Recordset m_recordset;
    QString m_lastError;
    std::unique_ptr<SearchColumn> m_column; // of the open database, once read
    std::unique_ptr<QSqlQuery> m_textQuery;
};

} // namespace quran
