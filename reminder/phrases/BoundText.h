#pragma once
// Ties a multi-line text box to one column of a recordset's current row: the box shows
// that row's value, and a change the user typed goes back to that same row, and only to
// it, before another row becomes current or when the recordset is updated. Text that the
// program itself put into the box is never saved as a change.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QPlainTextEdit;

namespace nudgewell {

class Recordset;

class BoundText : public QObject {
    Q_OBJECT
public:
    BoundText(QPlainTextEdit* box, const QString& column, QObject* parent = nullptr);

    // Attaches the box to rs (the reference is taken anew each time) and shows the current
    // row's value. A change typed while detached is dropped.
    void attach(Recordset* rs);
    void detach();
    bool isAttached() const { return !m_rs.isNull(); }
    // Attached, and the box shows the value of an existing row.
    bool hasRow() const { return isAttached() && m_rowKey.isValid(); }

    // Saves a change the user typed to the row it was typed for; nothing when there is none
    // or that row is no longer current. False only when a save was tried and failed.
    bool commit();

    // Shows text without storing it anywhere (the box is emptied or filled by the program).
    void setDisplayText(const QString& text);
    // Shows text and puts it into the column of the current row (a row being added
    // included); Update then stores it.
    void setFieldText(const QString& text);

    // The box's text with its line breaks as "\n", blanks and every other character as typed.
    QString text() const;

    // True while the box holds a change the user typed and that is not handed over yet.
    bool isDirty() const { return m_dirty; }

private:
    void show(const QString& text);
    void onCurrentChanged();
    void handOver();
    QVariant currentKey() const;

    QPlainTextEdit* m_box;
    QString m_column;
    QPointer<Recordset> m_rs;
    QVariant m_rowKey;    // the key of the row whose value the box shows (invalid: none)
    bool m_dirty = false; // the user typed since the box was last filled
    bool m_filling = false;
};

} // namespace nudgewell
