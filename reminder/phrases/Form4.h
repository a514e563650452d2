#pragma once
// The phrase editor: adds, changes and deletes the phrases of the group the chooser has
// selected, through the main window's phrase-table access.
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace nudgewell {

class Adodc;
enum class StoreError;
class BoundText;
class ClockTimer;
class Command;

class Form4 : public QWidget {
    Q_OBJECT
public:
    // The classic tool window's caption bar and borders: outer heights are taken with this
    // frame, so the client area is the same whatever frame the window system draws.
    static const int kNonClientTwips = 405;

    Form4(Adodc* adodc, std::function<void()> refill, QWidget* parent = nullptr);
    ~Form4() override;

    // The loaded editor, created (and loaded) on first use; the close box unloads it.
    static Form4* instance(Adodc* adodc, std::function<void()> refill, QWidget* parent = nullptr);
    static Form4* loaded();
    // Tests start a fresh run: the next editor counts as the first one.
    static void resetRun();

    Command* Command2 = nullptr; // Add
    Command* Command3 = nullptr; // Edit
    Command* Command4 = nullptr; // Delete
    Command* Command1 = nullptr; // confirm (add or delete)
    Command* Command5 = nullptr; // Finish
    QLabel* Label1 = nullptr;    // heading of the list
    QLabel* Label3 = nullptr;    // count
    QLabel* Label4 = nullptr;    // built-in note
    QLabel* Label2 = nullptr;    // prompt above the text area
    QListWidget* List1 = nullptr; // the phrases
    QPlainTextEdit* Text1 = nullptr; // the phrase being added or edited
    ClockTimer* Timer1 = nullptr; // raises the window once after loading

    // Hidden state.
    QString Text3;     // mode: "" none, "1" add, "2" edit, "3" delete
    QStringList List2; // the Id of each entry of List1, same order
    int List2Index = -1; // selected entry of List2 (-1: none)
    QString Text2;     // held text while a new row is created

    BoundText* binding() const { return m_bind; }

    // What the user is told when the store refuses an operation: the operation and its cause.
    enum class Action { Read, Add, Edit, Delete };
    static QString storeMessage(Action action, StoreError cause);

    // The beginning of a phrase as one row of the list shows it in width pixels: its first
    // words, cut at the end of the text with an ellipsis.
    static QString rowText(const QString& phrase, const QFont& font, int width);

    // Outer height in twips, caption bar and borders included.
    int Height() const { return m_heightTw; }
    void setHeight(int twips);

    // Operations, as the window's controls trigger them.
    // False when the rows could not be read; the list and count then stay as they were.
    bool Reload();
    void Command2_Click(); // add mode
    void Command3_Click(); // edit mode
    void Command4_Click(); // delete mode
    void Command1_Click(); // confirm
    bool Command5_Click(); // finish; false when a typed change could not be saved
    void List1_Click(int index);

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildUi();
    void Timer1_Timer();
    void setListHeight(int twips);
    void selectEntry(int index);
    void updateTextEditable();
    // Saves a change typed in edit mode; on failure tells the user and keeps the text.
    bool saveTyped();
    void report(Action action);
    bool moveToEntry(int index);

    Adodc* m_adodc;
    std::function<void()> m_refill;
    BoundText* m_bind = nullptr;
    int m_heightTw = 0;
    QList<QVariant> m_marks; // the exact row of each entry of List1 (see Recordset::Bookmark)
};

} // namespace nudgewell
