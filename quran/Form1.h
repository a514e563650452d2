#pragma once
#include "quran/DataControl.h"

#include <QMainWindow>
#include <QStringList>
#include <QVariantList>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace quran {

// The searcher's main window: the search, the listing of its hits or of a whole sura, the verse
// view with the sura's facts, composing and copying.
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    // appDir: the folder that holds quran.qu (the executable's folder when empty).
    explicit Form1(const QString& appDir = QString(), QWidget* parent = nullptr);
    ~Form1() override;

    // Replaces the listing with the rows of the query, in the order the query returns them. The
    // query must give the columns ID, soraano and ayaano.
    void LoadListing(const QString& sql, const QVariantList& params = {});
    // Replaces the listing with these verses, in this order.
    void FillListing(const std::vector<DataControl::Verse>& verses);
    void ShowVerse(int i);
    // Marks in the verse view where the last text search matched the shown verse (text starting
    // at offset); nothing after a sura listing.
    void MarkHits(const QString& verse, int offset);

    void search_Click();
    void searchname_Click(int k);
    void suraayaalist_DblClick();
    void openfull_Click();
    void Command1_Click();
    void about_Click();
    void update_Click();

    // While a listing loads, pending events are handled at least this often (tests use 0: every row).
    void setListingEventIntervalMs(int ms) { m_eventIntervalMs = ms; }

    // Database access and the fields bound to its current row.
    DataControl Adodc1;
    QString verseid, soraano, suranum, ayaano, ayaanum;

    // Sura tables, row = sura number - 1.
    QStringList compairlist, typelist, soraayanumlist;

    // The listing: always as many rows as suraayaalist. A listed verse's text is read from the
    // database by its ID when it is wanted: searches list thousands of verses and show one.
    QStringList soraanolist, ayaanolist;
    QList<int> verseidlist;
    QString verseText(int row);
    QString soranumview;
    bool fromsearch = false;

    QAction* about = nullptr;
    QAction* updateItem = nullptr; // the menu item "تحديث"
    QLabel* Label6 = nullptr;
    QLineEdit* searcht = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* alone = nullptr;
    QRadioButton* withother = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* score = nullptr;
    QLabel* Label7 = nullptr;
    QListWidget* suraayaalist = nullptr;
    QPushButton* openfull = nullptr;
    QPushButton* search = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label3 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QLineEdit* soraayanum = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* typetext = nullptr;
    QLabel* label8 = nullptr;
    QComboBox* searchname = nullptr;

    // False while quran.qu cannot be read; told once, when the window first shows.
    bool databaseUsable();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    quint64 m_listingGeneration = 0;
    QString m_searched; // the text of the search whose hits are listed; empty for a sura
    bool m_searchedWholeWord = true;
    int m_databaseProblem = 0; // a DatabaseCheck::Problem
    bool m_databaseReported = false;
    int m_eventIntervalMs = 25;
};

} // namespace quran
