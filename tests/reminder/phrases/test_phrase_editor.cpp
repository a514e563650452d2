// The phrase editor and its text binding against a real SQLite phrase database.
#include "PhraseStore.h"

#include "common/LocaleDigits.h"
#include "common/MsgBox.h"
#include "common/Twips.h"
#include "reminder/button/Command.h"
#include "reminder/core/Adodc.h"
#include "reminder/core/Clock.h"
#include "reminder/phrases/BoundText.h"
#include "reminder/phrases/Form4.h"
#include "reminder/phrases/Modal.h"
#include "tests/common/LocaleDigitsCheck.h"

#include <QClipboard>
#include <QRandomGenerator>
#include <QLabel>
#include <QMimeData>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSemaphore>
#include <QStyledItemDelegate>
#include <QThread>
#include <QtTest>
#include <memory>
#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif
#include <thread>

using namespace nudgewell;

namespace {

// The editor on one table, as the chooser leaves the phrase-table access for it.
struct Rig {
    PhraseStore store;
    ManualClock clock;
    Adodc adodc;
    int refills = 0;

    explicit Rig(const QString& table = QStringLiteral("tb2"), const QStringList& phrases = {})
    {
        store.add(table, phrases);
        adodc.setRecordSource(QStringLiteral("select * from ") + table);
        adodc.setConnectionString(Adodc::connectionStringFor(store.appDir()));
        adodc.Refresh();
    }
    std::unique_ptr<Form4> open()
    {
        return std::make_unique<Form4>(&adodc, [this] { ++refills; });
    }
};

QStringList entries(const Form4& f)
{
    QStringList out;
    for (int i = 0; i < f.List1->count(); ++i) out << f.List1->item(i)->text();
    return out;
}

// What the window shows must agree with itself: both lists in step, the count beside them.
void checkInStep(const Form4& f)
{
    QCOMPARE(f.List2.size(), f.List1->count());
    QCOMPARE(f.Label3->text(), suite::localDigits(QString::number(f.List1->count())));
}

// The user types: the text area's content is replaced as a keyboard would.
void type(Form4& f, const QString& text) { f.Text1->setPlainText(text); }

void select(Form4& f, int row) { f.List1->setCurrentRow(row); }

// Key by key, as typed on an Arabic keyboard.
void keys(QWidget* w, const QString& text)
{
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_A, QString(c), Qt::NoModifier);
}

} // namespace

class TestPhraseEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // A locked database is given up on quickly here; one test checks the real wait.
        Adodc::setBusyTimeout(50);
        Form4::resetRun();
        phrases::setModalHook([](QWidget* w) { w->show(); });
    }
    void cleanup() { phrases::setModalHook({}); }

    void opensWithTheTablesRows();
    void emptyGroupRule();
    void modeStates_data();
    void modeStates();
    void raisedOnceAfterLoading();
    void twoAddsInARow();
    void textStoredVerbatim_data();
    void textStoredVerbatim();
    void deleteRemovesExactlyTheSelectedRow();
    void editReachesExactlyItsRow();
    void finishStoresThePendingChangeOnly();
    void typingBeforeAnySelectionChangesNothing();
    void closeRebuildsTheLists();
    void bindingFollowsTheCurrentRow();

    void addAndDeleteUnderFault_data();
    void addAndDeleteUnderFault();
    void editUnderFault_data();
    void editUnderFault();
    void briefLockCostsNothing();
    void duplicateKeysReachOneRow();
    void rowsShowTheirBeginning();
    void longPhraseKeepsTheRows_data();
    void longPhraseKeepsTheRows();
    void readFailingPartWay();
    void pasteIntoPhrase_data();
    void pasteIntoPhrase();
    void countFollowsTheLocale_data();
    void countFollowsTheLocale();
    void addToDamagedStoreKeepsTheText_data();
    void addToDamagedStoreKeepsTheText();
};

void TestPhraseEditor::opensWithTheTablesRows()
{
    Rig rig(QStringLiteral("tb3"), {QStringLiteral("أ"), QStringLiteral("ب")});
    rig.store.exec(QStringLiteral("INSERT INTO tb3 (thkr) VALUES (NULL)"));
    rig.store.add(QStringLiteral("tb3"), {QStringLiteral("ج")});
    auto f = rig.open();
    // A row without a phrase still takes its place, so entry i and key i stay one row.
    QCOMPARE(entries(*f), (QStringList{QStringLiteral("أ"), QStringLiteral("ب"), QString(), QStringLiteral("ج")}));
    const auto rows = rig.store.rows(QStringLiteral("tb3"));
    QStringList ids;
    for (const auto& r : rows) ids << QString::number(r.first);
    QCOMPARE(f->List2, ids);
    checkInStep(*f);
    QCOMPARE(f->List1->currentRow(), -1);
    QCOMPARE(f->windowTitle(), QStringLiteral("الاضافة والتعديل"));
    QVERIFY(f->Label4->isHidden());
    QCOMPARE(f->Height(), 2685 + Form4::kNonClientTwips);
    QCOMPARE(f->height(), suite::tw(2685));

    // The entry after the empty one still edits its own row.
    f->Command3_Click();
    select(*f, 3);
    QCOMPARE(f->Text1->toPlainText(), QStringLiteral("ج"));
}

void TestPhraseEditor::emptyGroupRule()
{
    Rig rig;
    {
        auto f = rig.open();
        QCOMPARE(f->Label3->text(), QStringLiteral("0"));
        QVERIFY(f->Command2->isEnabled());
        QVERIFY(!f->Command3->isEnabled());
        QVERIFY(!f->Command4->isEnabled());
        f->Command2_Click();
        f->Command5_Click();
        QVERIFY(!f->Command3->isEnabled());
        QVERIFY(!f->Command4->isEnabled());
        type(*f, QStringLiteral("x"));
        f->Command2_Click();
        f->Command1_Click();
        f->Command5_Click();
        QVERIFY(f->Command3->isEnabled());
        QVERIFY(f->Command4->isEnabled());
    }
    rig.store.exec(QStringLiteral("DELETE FROM tb2"));
    // Later openings in the same run do not apply the rule when they open.
    auto again = rig.open();
    QCOMPARE(again->Label3->text(), QStringLiteral("0"));
    QVERIFY(again->Command3->isEnabled());
    QVERIFY(again->Command4->isEnabled());
}

void TestPhraseEditor::modeStates_data()
{
    QTest::addColumn<int>("mode"); // 2 add, 3 edit, 4 delete, 5 finished after add
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("listHeight");
    QTest::addColumn<bool>("textShown");
    QTest::addColumn<QString>("prompt"); // empty: hidden
    QTest::addColumn<QString>("confirm"); // empty: hidden
    QTest::addColumn<bool>("modeButtons");

    QTest::newRow("adding") << 2 << "1" << 4995 << 1035 << true
                            << QStringLiteral("ادخل العبارة المراد اضافتها الى البرنامج هنا : ")
                            << QStringLiteral("أضف") << false;
    QTest::newRow("editing") << 3 << "2" << 4995 << 1035 << true << QStringLiteral("التعديل") << QString() << false;
    QTest::newRow("deleting") << 4 << "3" << 4995 << 2400 << false << QString() << QStringLiteral("حذف") << false;
    QTest::newRow("finished") << 5 << "1" << 3000 << 1035 << true
                              << QStringLiteral("ادخل العبارة المراد اضافتها الى البرنامج هنا : ")
                              << QStringLiteral("أضف") << true;
}

void TestPhraseEditor::modeStates()
{
    QFETCH(int, mode);
    QFETCH(QString, kept);
    QFETCH(int, height);
    QFETCH(int, listHeight);
    QFETCH(bool, textShown);
    QFETCH(QString, prompt);
    QFETCH(QString, confirm);
    QFETCH(bool, modeButtons);

    Rig rig(QStringLiteral("tb2"), {QStringLiteral("أ"), QStringLiteral("ب")});
    auto f = rig.open();
    f->show();
    QCOMPARE(f->Label2->text(), QStringLiteral("التعديل والاضافة :"));
    QCOMPARE(f->Command1->Caption(), QStringLiteral("إضافة"));
    QCOMPARE(f->List1->height(), suite::tw(1005));
    type(*f, QStringLiteral("بقية"));
    switch (mode) {
    case 2: f->Command2_Click(); break;
    case 3: f->Command3_Click(); break;
    case 4: f->Command4_Click(); break;
    case 5: f->Command2_Click(); f->Command5_Click(); break;
    }
    QCOMPARE(f->Text3, kept);
    QCOMPARE(f->Height(), height);
    QCOMPARE(f->height(), suite::tw(height - Form4::kNonClientTwips));
    QCOMPARE(f->List1->height(), suite::tw(listHeight));
    QCOMPARE(f->Text1->isVisible(), textShown);
    QCOMPARE(f->Label2->isVisible(), !prompt.isEmpty());
    if (!prompt.isEmpty()) QCOMPARE(f->Label2->text(), prompt);
    QCOMPARE(f->Command1->isVisible(), !confirm.isEmpty());
    if (!confirm.isEmpty()) QCOMPARE(f->Command1->Caption(), confirm);
    QCOMPARE(f->Command2->isEnabled(), modeButtons);
    QCOMPARE(f->Command3->isEnabled(), modeButtons);
    QCOMPARE(f->Command4->isEnabled(), modeButtons);
    // Entering a mode empties what the text area shows, never a stored phrase.
    QCOMPARE(f->Text1->toPlainText(), QString());
    QCOMPARE(rig.store.phrases(QStringLiteral("tb2")), (QStringList{QStringLiteral("أ"), QStringLiteral("ب")}));
    // At 4995 the text area and the lower buttons lie inside the window; at 3000 they do not.
    const bool lowerPartShown = height == 4995;
    QCOMPARE(f->rect().contains(f->Command5->geometry()), lowerPartShown);
    QVERIFY(f->rect().contains(f->List1->geometry()));
    checkInStep(*f);
}

void TestPhraseEditor::raisedOnceAfterLoading()
{
    Rig rig;
    auto f = rig.open();
    f->show();
    const int top = f->y();
    rig.clock.advance(99);
    QCOMPARE(f->y(), top);
    rig.clock.advance(1);
    QCOMPARE(f->y(), top - suite::tw(1500));
    rig.clock.advance(5000);
    QCOMPARE(f->y(), top - suite::tw(1500));
    QVERIFY(!f->Timer1->isActive());
}

void TestPhraseEditor::twoAddsInARow()
{
    Rig rig(QStringLiteral("tb1"), {QStringLiteral("قديمة")});
    auto f = rig.open();
    f->Command2_Click();
    keys(f->Text1, QStringLiteral("سبحان الله"));
    f->Command1_Click();
    QCOMPARE(f->Label3->text(), QStringLiteral("2"));
    QCOMPARE(f->List1->currentRow(), 1);
    QCOMPARE(f->Text1->toPlainText(), QStringLiteral("سبحان الله"));
    QCOMPARE(f->Text3, QStringLiteral("1"));

    type(*f, QStringLiteral("الحمد لله"));
    f->Command1_Click();
    QCOMPARE(f->Label3->text(), QStringLiteral("3"));
    QCOMPARE(f->List1->currentRow(), 2);
    QCOMPARE(f->List1->currentItem()->text(), QStringLiteral("الحمد لله"));
    QCOMPARE(f->Text1->toPlainText(), QStringLiteral("الحمد لله"));
    checkInStep(*f);
    QCOMPARE(rig.store.phrases(QStringLiteral("tb1")),
             (QStringList{QStringLiteral("قديمة"), QStringLiteral("سبحان الله"), QStringLiteral("الحمد لله")}));

    // The same text again is a new row, not a change of the last one.
    f->Command1_Click();
    QCOMPARE(rig.store.phrases(QStringLiteral("tb1")).count(QStringLiteral("الحمد لله")), 2);
}

void TestPhraseEditor::textStoredVerbatim_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("quotes") << QStringLiteral("قال \"اذكروا الله\" و'سبحوه'");
    QTest::newRow("sql-looking") << QStringLiteral("x'); DELETE FROM tb2; --");
    QTest::newRow("percent and escapes") << QStringLiteral("100% _a_ \\n %s %1 [ID]=1");
    QTest::newRow("line breaks") << QStringLiteral("سطر أول\nسطر ثان\n\nرابع\n");
    QTest::newRow("blanks at both ends") << QStringLiteral("  لا إله إلا الله \t ");
    QTest::newRow("no-break space") << QStringLiteral("أ\u00a0ب");
    QTest::newRow("10000 characters") << QString(10000, QChar(0x0630));
    QTest::newRow("empty") << QStringLiteral("");
}

void TestPhraseEditor::textStoredVerbatim()
{
    QFETCH(QString, text);
    Rig rig(QStringLiteral("tb2"), {QStringLiteral("أ"), QStringLiteral("ب")});
    auto f = rig.open();

    // Added as a new row.
    f->Command2_Click();
    type(*f, text);
    f->Command1_Click();
    auto rows = rig.store.rows(QStringLiteral("tb2"));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.last().second, text); // an empty text is a text, not a missing value
    QCOMPARE(f->List1->item(2)->text(), text);
    f->Command5_Click();

    // Typed over an existing row.
    f->Command3_Click();
    select(*f, 0);
    type(*f, text);
    select(*f, 1);
    rows = rig.store.rows(QStringLiteral("tb2"));
    QCOMPARE(rows.at(0).second, text);
    QCOMPARE(rows.at(1).second, QStringLiteral("ب"));
    QCOMPARE(rows.at(2).second, text);
}

void TestPhraseEditor::deleteRemovesExactlyTheSelectedRow()
{
    // Two rows with the same phrase: only the key tells them apart.
    Rig rig(QStringLiteral("tb2"), {QStringLiteral("أ"), QStringLiteral("مكرر"), QStringLiteral("مكرر"), QStringLiteral("د")});
    const auto before = rig.store.rows(QStringLiteral("tb2"));
    auto f = rig.open();
    f->Command4_Click();
    f->Command1_Click(); // nothing selected: nothing happens
    QCOMPARE(rig.store.rows(QStringLiteral("tb2")), before);
    // Tabbing into the list marks its first entry without selecting it.
    QFocusEvent tabbedIn(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(f->List1, &tabbedIn);
    QCOMPARE(f->List1->currentRow(), 0);
    QVERIFY(f->List1->selectedItems().isEmpty());
    f->Command1_Click();
    QCOMPARE(rig.store.rows(QStringLiteral("tb2")), before);
    // Selected, then deselected (Ctrl+click): nothing to delete either.
    select(*f, 1);
    f->List1->clearSelection();
    f->Command1_Click();
    QCOMPARE(rig.store.rows(QStringLiteral("tb2")), before);

    select(*f, 2);
    f->Command1_Click();
    auto expected = before;
    expected.removeAt(2);
    QCOMPARE(rig.store.rows(QStringLiteral("tb2")), expected);
    QCOMPARE(f->Label3->text(), QStringLiteral("3"));
    QCOMPARE(f->List1->currentRow(), -1);
    QCOMPARE(f->Text3, QStringLiteral("3"));
    checkInStep(*f);

    f->Command1_Click(); // still nothing selected after the deletion
    QCOMPARE(rig.store.rows(QStringLiteral("tb2")), expected);

    // A row removed behind the editor's back: its entry deletes nothing else.
    select(*f, 0);
    rig.store.exec(QStringLiteral("DELETE FROM tb2 WHERE Id=%1").arg(expected.at(0).first));
    f->Command1_Click();
    expected.removeAt(0);
    QCOMPARE(rig.store.rows(QStringLiteral("tb2")), expected);
    QCOMPARE(entries(*f), (QStringList{QStringLiteral("مكرر"), QStringLiteral("د")}));
}

void TestPhraseEditor::editReachesExactlyItsRow()
{
    Rig rig(QStringLiteral("tb3"), {QStringLiteral("أ"), QStringLiteral("ب"), QStringLiteral("ج")});
    auto f = rig.open();
    f->Command3_Click();
    select(*f, 0);
    QCOMPARE(f->Text1->toPlainText(), QStringLiteral("أ"));
    f->Text1->moveCursor(QTextCursor::End);
    keys(f->Text1, QStringLiteral(" جديد"));
    QTest::keyClick(f->Text1, Qt::Key_Return);
    select(*f, 1);
    QCOMPARE(f->Text1->toPlainText(), QStringLiteral("ب"));
    QStringList expected{QStringLiteral("أ جديد\n"), QStringLiteral("ب"), QStringLiteral("ج")};
    QCOMPARE(rig.store.phrases(QStringLiteral("tb3")), expected);
    QCOMPARE(entries(*f), expected); // the entry left shows what its row now holds

    // Backwards too, and a selection without typing changes nothing.
    type(*f, QStringLiteral("ب2"));
    select(*f, 0);
    select(*f, 2);
    expected[1] = QStringLiteral("ب2");
    QCOMPARE(rig.store.phrases(QStringLiteral("tb3")), expected);
    QCOMPARE(rig.refills, 0);
}

void TestPhraseEditor::finishStoresThePendingChangeOnly()
{
    Rig rig(QStringLiteral("tb2"), {QStringLiteral("أ"), QStringLiteral("ب"), QStringLiteral("ج")});
    auto f = rig.open();
    f->Command3_Click();
    select(*f, 1);
    type(*f, QStringLiteral("ب معدلة"));
    f->Command5_Click();
    QCOMPARE(rig.store.phrases(QStringLiteral("tb2")),
             (QStringList{QStringLiteral("أ"), QStringLiteral("ب معدلة"), QStringLiteral("ج")}));
    QCOMPARE(f->Text1->toPlainText(), QString());
    QCOMPARE(f->Height(), 3000);
    QCOMPARE(f->Text3, QStringLiteral("2"));
    QCOMPARE(entries(*f), rig.store.phrases(QStringLiteral("tb2")));

    // Edit again from the finished state: Finish runs once more, the last phrase stays.
    f->Command3_Click();
    select(*f, 2);
    f->Command5_Click();
    f->Command3_Click();
    f->Command5_Click();
    QCOMPARE(rig.store.phrases(QStringLiteral("tb2")),
             (QStringList{QStringLiteral("أ"), QStringLiteral("ب معدلة"), QStringLiteral("ج")}));

    // In the finished state the kept edit mode still binds a selection to its phrase.
    select(*f, 0);
    QCOMPARE(f->Text1->toPlainText(), QStringLiteral("أ"));
}

void TestPhraseEditor::typingBeforeAnySelectionChangesNothing()
{
    Rig rig(QStringLiteral("tb2"), {QStringLiteral("أ"), QStringLiteral("ب")});
    auto f = rig.open();
    f->Command2_Click();
    type(*f, QStringLiteral("لم تضف"));
    f->Command5_Click(); // leaving add mode without confirming adds nothing
    f->Command3_Click();
    QVERIFY(f->Text1->isReadOnly()); // no phrase chosen yet
    type(*f, QStringLiteral("شارد"));
    select(*f, 1);
    QVERIFY(!f->Text1->isReadOnly());
    QCOMPARE(f->Text1->toPlainText(), QStringLiteral("ب"));
    f->Command5_Click();
    QCOMPARE(rig.store.phrases(QStringLiteral("tb2")), (QStringList{QStringLiteral("أ"), QStringLiteral("ب")}));
}

void TestPhraseEditor::closeRebuildsTheLists()
{
    Rig rig(QStringLiteral("tb2"), {QStringLiteral("أ")});
    auto f = Form4::instance(&rig.adodc, [&rig] { ++rig.refills; });
    QCOMPARE(Form4::loaded(), f);
    QCOMPARE(Form4::instance(&rig.adodc, {}), f);
    f->show();
    f->Command3_Click();
    select(*f, 0);
    type(*f, QStringLiteral("أ2"));
    QPointer<Form4> guard(f);
    f->close();
    QCOMPARE(rig.refills, 1);
    QVERIFY(!Form4::loaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
    // What was typed for a row is kept with that row when the window closes.
    QCOMPARE(rig.store.phrases(QStringLiteral("tb2")), QStringList{QStringLiteral("أ2")});
}

void TestPhraseEditor::bindingFollowsTheCurrentRow()
{
    Rig rig(QStringLiteral("tb2"), {QStringLiteral("أ"), QStringLiteral("ب"), QStringLiteral("ج")});
    const auto ids = rig.store.rows(QStringLiteral("tb2"));
    QPlainTextEdit box;
    BoundText bind(&box, QStringLiteral("thkr"));
    Recordset* rs = rig.adodc.recordset();
    bind.attach(rs);
    QCOMPARE(box.toPlainText(), QStringLiteral("أ"));

    // Typed on the first row, then a jump straight to the third: the first row gets it.
    box.setPlainText(QStringLiteral("1"));
    QVERIFY(rs->Find(QStringLiteral("[ID]=%1").arg(ids.at(2).first)));
    QCOMPARE(box.toPlainText(), QStringLiteral("ج"));
    QCOMPARE(rig.store.phrases(QStringLiteral("tb2")), (QStringList{QStringLiteral("1"), QStringLiteral("ب"), QStringLiteral("ج")}));

    // Text the program puts in the box is shown only, never saved.
    bind.setDisplayText(QString());
    QVERIFY(rs->Update());
    rs->MoveFirst();
    QCOMPARE(rig.store.phrases(QStringLiteral("tb2")), (QStringList{QStringLiteral("1"), QStringLiteral("ب"), QStringLiteral("ج")}));

    // No row current (key not found): typing there is stored nowhere.
    QVERIFY(!rs->Find(QStringLiteral("[ID]=999")));
    QCOMPARE(box.toPlainText(), QString());
    box.setPlainText(QStringLiteral("ضائع"));
    rs->Update();
    rs->MoveFirst();
    rs->MoveNext();
    QCOMPARE(rig.store.phrases(QStringLiteral("tb2")), (QStringList{QStringLiteral("1"), QStringLiteral("ب"), QStringLiteral("ج")}));

    // Typed for row 2, then the recordset moves on by MoveNext: row 2 gets it; detached, nothing.
    box.setPlainText(QStringLiteral("2"));
    rs->MoveNext();
    QCOMPARE(rig.store.phrases(QStringLiteral("tb2")), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("ج")}));
    bind.detach();
    box.setPlainText(QStringLiteral("3"));
    rs->Update();
    rs->MoveFirst();
    QCOMPARE(rig.store.phrases(QStringLiteral("tb2")), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("ج")}));
}

// ---- A store that cannot be used as it should ----

namespace {

// One way the phrase database can fail under the editor, made real on the file system.
class Fault {
public:
    enum Kind { Locked, Missing, Truncated, ReadOnlyFile, ReadOnlyFolder, DiskFull };

    Fault(Kind kind, PhraseStore& store) : m_kind(kind), m_store(store) {}
    ~Fault()
    {
        clear();
        if (!m_mount.isEmpty()) {
            QDir(m_mount).removeRecursively();
#ifdef Q_OS_LINUX
            ::umount(m_mount.toLocal8Bit().constData());
#endif
        }
    }
    Kind kind() const { return m_kind; }
    StoreError cause() const
    {
        switch (m_kind) {
        case Locked: return StoreError::Busy;
        case Missing: return StoreError::Missing;
        case Truncated: return StoreError::Damaged;
        case ReadOnlyFile:
        case ReadOnlyFolder: return StoreError::ReadOnly;
        case DiskFull: return StoreError::DiskFull;
        }
        return StoreError::Other;
    }
    // Read-only cases hold from the start, and the editor must run as a user who is refused.
    bool fromTheStart() const { return m_kind == ReadOnlyFile || m_kind == ReadOnlyFolder; }
    bool canEnd() const { return m_kind == Locked || m_kind == DiskFull; }
    // Root ignores permissions on POSIX systems; Windows' read-only attribute binds everyone.
    bool needsUnprivileged() const
    {
#ifdef Q_OS_UNIX
        return fromTheStart();
#else
        return false;
#endif
    }
    // Why this fault cannot be made here, or nothing.
    QString whyNotHere()
    {
#ifndef Q_OS_UNIX
        if (m_kind == ReadOnlyFolder) return QStringLiteral("a folder's permissions refuse no one here");
#endif
        if (appDir().isEmpty()) return QStringLiteral("no small file system can be mounted here");
        return QString();
    }
    // The read-only file can still be written by whoever runs the test.
    bool writableAnyway() const
    {
        if (m_kind != ReadOnlyFile) return false;
        QFile f(m_store.dbPath());
        return f.open(QIODevice::ReadWrite);
    }

    // Where the editor's database lives; a full disk is a small file system of its own.
    QString appDir()
    {
        if (m_kind != DiskFull) return m_store.appDir();
        if (m_mount.isEmpty()) {
            const QString dir = m_store.appDir() + QStringLiteral("/full");
            QDir().mkpath(dir);
#ifdef Q_OS_LINUX
            if (::mount("tmpfs", dir.toLocal8Bit().constData(), "tmpfs", 0, "size=256k") != 0) return QString();
#else
            return QString(); // a small file system of its own needs Linux
#endif
            m_mount = dir;
            QFile::copy(m_store.dbPath(), dir + QStringLiteral("/nudgewell.nwd"));
        }
        return m_mount;
    }
    QString dbPath() { return appDir() + QStringLiteral("/nudgewell.nwd"); }

    void apply()
    {
        switch (m_kind) {
        case Locked:
            m_other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-program"));
            m_other.setDatabaseName(dbPath());
            QVERIFY(m_other.open());
            QVERIFY(QSqlQuery(m_other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
            break;
        case Missing: QVERIFY(QFile::remove(dbPath())); break;
        case Truncated: QVERIFY(QFile::resize(dbPath(), QFileInfo(dbPath()).size() / 2)); break;
        case ReadOnlyFile:
            QVERIFY(QFile::setPermissions(appDir(), kEveryone));
            QVERIFY(QFile::setPermissions(dbPath(), kRead));
            break;
        case ReadOnlyFolder:
            QVERIFY(QFile::setPermissions(appDir(), kEveryone & ~kWrite));
            QVERIFY(QFile::setPermissions(dbPath(), kRead | kWrite));
            break;
        case DiskFull: {
            QFile filler(appDir() + QStringLiteral("/filler"));
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size()) {}
            break;
        }
        }
    }
    void clear()
    {
        if (m_kind == Locked && m_other.isOpen()) {
            QSqlQuery(m_other).exec(QStringLiteral("ROLLBACK"));
            m_other.close();
            m_other = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("other-program"));
        }
        if (m_kind == DiskFull && !m_mount.isEmpty()) QFile::remove(m_mount + QStringLiteral("/filler"));
        if (fromTheStart()) {
            QFile::setPermissions(appDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QFile::setPermissions(dbPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        }
    }
    // The table as it is on disk (from a copy, so the check itself changes nothing); a file
    // that is missing or damaged is taken as its bytes.
    QList<QPair<qint64, QString>> rows()
    {
        QList<QPair<qint64, QString>> out;
        if (m_kind == Missing || m_kind == Truncated) {
            QFile f(dbPath());
            const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
            out.append({-1, QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex())});
            return out;
        }
        // Somewhere every user may write, as the check may run as the refused user.
        const QString copy = QDir::tempPath() + QStringLiteral("/nudgewell-check-%1.nwd").arg(QCoreApplication::applicationPid());
        QFile::remove(copy);
        if (!QFile::copy(dbPath(), copy)) return out;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(copy);
            if (db.open()) {
                QSqlQuery q(db);
                q.exec(QStringLiteral("SELECT Id, thkr FROM tb2 ORDER BY Id"));
                while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toString()});
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        QFile::remove(copy);
        return out;
    }

private:
    static constexpr QFileDevice::Permissions kRead{QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther};
    static constexpr QFileDevice::Permissions kWrite{QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther};
    static constexpr QFileDevice::Permissions kEveryone{kRead | kWrite | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther};

    Kind m_kind;
    PhraseStore& m_store;
    QSqlDatabase m_other;
    QString m_mount;
};

void faultTable()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("locked by another program") << int(Fault::Locked);
    QTest::newRow("missing") << int(Fault::Missing);
    QTest::newRow("truncated to half") << int(Fault::Truncated);
    QTest::newRow("read-only file") << int(Fault::ReadOnlyFile);
    QTest::newRow("read-only folder") << int(Fault::ReadOnlyFolder);
    QTest::newRow("disk full") << int(Fault::DiskFull);
}

const QStringList kThree{QStringLiteral("أ"), QStringLiteral("ب"), QStringLiteral("ج")};

} // namespace

void TestPhraseEditor::addAndDeleteUnderFault_data() { faultTable(); }

void TestPhraseEditor::addAndDeleteUnderFault()
{
    QFETCH(int, kind);
    suite::MsgBoxRecorder boxes;
    Rig rig(QStringLiteral("tb2"), kThree);
    Fault fault(Fault::Kind(kind), rig.store);
    if (const QString why = fault.whyNotHere(); !why.isEmpty()) QSKIP(qPrintable(why));
    if (fault.fromTheStart()) fault.apply();
    AsUnprivileged user(fault.needsUnprivileged());
    if (!user.ok()) QSKIP("running as root without a way to drop privileges");
    if (fault.writableAnyway()) QSKIP("running with rights that ignore file permissions");
    Adodc adodc; // opened by the user the fault is meant for
    adodc.setRecordSource(QStringLiteral("select * from tb2"));
    adodc.setConnectionString(Adodc::connectionStringFor(fault.appDir()));
    auto f = std::make_unique<Form4>(&adodc, [] {});
    QCOMPARE(entries(*f), kThree);
    f->Command2_Click();
    if (!fault.fromTheStart()) fault.apply();
    const auto before = fault.rows();
    boxes.clear();

    // Add: told why, the list and count as before, the typed text still in the box.
    type(*f, QStringLiteral("جديدة"));
    f->Command1_Click();
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(boxes.shown().back().text, Form4::storeMessage(Form4::Action::Add, fault.cause()));
    QCOMPARE(entries(*f), kThree);
    checkInStep(*f);
    QCOMPARE(f->Text1->toPlainText(), QStringLiteral("جديدة"));

    if (fault.canEnd()) {
        // Once the cause is gone the same press saves it.
        fault.clear();
        boxes.clear();
        f->Command1_Click();
        QVERIFY(boxes.shown().empty());
        QCOMPARE(entries(*f), kThree + QStringList{QStringLiteral("جديدة")});
        QCOMPARE(fault.rows().size(), 4);
        QCOMPARE(fault.rows().last().second, QStringLiteral("جديدة"));
        fault.apply();
    } else {
        f->Command1_Click(); // pressed again: told again, nothing more
        QCOMPARE(entries(*f), kThree);
        QCOMPARE(fault.rows(), before);
    }
    const QStringList shown = entries(*f);
    const auto kept = fault.rows();

    // Delete: told why, the list unchanged, nothing deleted.
    f->Command5_Click();
    f->Command4_Click();
    QCOMPARE(entries(*f), shown);
    select(*f, 1);
    boxes.clear();
    f->Command1_Click();
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(boxes.shown().back().text, Form4::storeMessage(Form4::Action::Delete, fault.cause()));
    QCOMPARE(entries(*f), shown);
    checkInStep(*f);
    QCOMPARE(fault.rows(), kept);
    f->close();
    fault.clear();
    // Nothing was created in the place of a missing database.
    if (fault.kind() == Fault::Missing) QVERIFY(!QFile::exists(fault.dbPath()));
}

void TestPhraseEditor::editUnderFault_data() { faultTable(); }

void TestPhraseEditor::editUnderFault()
{
    QFETCH(int, kind);
    suite::MsgBoxRecorder boxes;
    Rig rig(QStringLiteral("tb2"), kThree);
    Fault fault(Fault::Kind(kind), rig.store);
    if (const QString why = fault.whyNotHere(); !why.isEmpty()) QSKIP(qPrintable(why));
    if (fault.fromTheStart()) fault.apply();
    AsUnprivileged user(fault.needsUnprivileged());
    if (!user.ok()) QSKIP("running as root without a way to drop privileges");
    if (fault.writableAnyway()) QSKIP("running with rights that ignore file permissions");
    Adodc adodc;
    adodc.setRecordSource(QStringLiteral("select * from tb2"));
    adodc.setConnectionString(Adodc::connectionStringFor(fault.appDir()));
    auto f = std::make_unique<Form4>(&adodc, [] {});
    f->show();
    f->Command3_Click();
    select(*f, 0);
    type(*f, QStringLiteral("أ معدلة"));
    if (!fault.fromTheStart()) fault.apply();
    const auto before = fault.rows();
    boxes.clear();

    // Leaving the phrase: told why; it stays chosen with its typed text, not shown as saved.
    select(*f, 1);
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(boxes.shown().back().text, Form4::storeMessage(Form4::Action::Edit, fault.cause()));
    QCOMPARE(f->List1->currentRow(), 0);
    QCOMPARE(f->Text1->toPlainText(), QStringLiteral("أ معدلة"));
    QCOMPARE(entries(*f), kThree);

    // Finish: the same, and the editor stays in edit mode with the text.
    boxes.clear();
    f->Command5_Click();
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(boxes.shown().back().text, Form4::storeMessage(Form4::Action::Edit, fault.cause()));
    QCOMPARE(f->Text3, QStringLiteral("2"));
    QCOMPARE(f->Height(), 4995);
    QCOMPARE(f->Text1->toPlainText(), QStringLiteral("أ معدلة"));
    QCOMPARE(entries(*f), kThree);
    QCOMPARE(fault.rows(), before);

    if (fault.canEnd()) {
        fault.clear();
        boxes.clear();
        f->Command5_Click();
        QVERIFY(boxes.shown().empty());
        QCOMPARE(entries(*f), (QStringList{QStringLiteral("أ معدلة"), QStringLiteral("ب"), QStringLiteral("ج")}));
        QCOMPARE(fault.rows().first().second, QStringLiteral("أ معدلة"));
        return;
    }
    // Closing asks before the change is left behind; "no" keeps the window.
    boxes.setNextAnswers({suite::MsgNo});
    f->close();
    QVERIFY(f->isVisible());
    QCOMPARE(f->Text1->toPlainText(), QStringLiteral("أ معدلة"));
    boxes.setNextAnswers({suite::MsgYes});
    f->close();
    QVERIFY(!f->isVisible());
    QCOMPARE(boxes.shown().size(), size_t(3)); // Finish's, then one question per close
}

void TestPhraseEditor::briefLockCostsNothing()
{
    suite::MsgBoxRecorder boxes;
    Adodc::setBusyTimeout(3000);
    Rig rig(QStringLiteral("tb2"), kThree);
    auto f = rig.open();
    f->Command2_Click();
    type(*f, QStringLiteral("جديدة"));
    // Another program holds the database for a moment, from its own thread.
    QSemaphore locked;
    std::thread other([&] {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("brief"));
            db.setDatabaseName(rig.store.dbPath());
            db.open();
            QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
            locked.release();
            QThread::msleep(300);
            QSqlQuery(db).exec(QStringLiteral("COMMIT"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("brief"));
    });
    locked.acquire();
    f->Command1_Click();
    other.join();
    QVERIFY(boxes.shown().empty());
    QCOMPARE(rig.store.phrases(QStringLiteral("tb2")).last(), QStringLiteral("جديدة"));
    QCOMPARE(f->Label3->text(), QStringLiteral("4"));
}

void TestPhraseEditor::duplicateKeysReachOneRow()
{
    suite::MsgBoxRecorder boxes;
    Rig rig;
    // A hand-made table whose key repeats.
    rig.store.exec(QStringLiteral("DROP TABLE tb2"));
    rig.store.exec(QStringLiteral("CREATE TABLE tb2 (Id INTEGER, thkr TEXT)"));
    rig.store.exec(QStringLiteral("INSERT INTO tb2 VALUES (1, 'أ'), (1, 'ب'), (2, 'ج'), (1, 'د')"));
    rig.adodc.Refresh();
    auto f = rig.open();
    QCOMPARE(entries(*f), (QStringList{QStringLiteral("أ"), QStringLiteral("ب"), QStringLiteral("ج"), QStringLiteral("د")}));

    f->Command3_Click();
    select(*f, 1);
    QCOMPARE(f->Text1->toPlainText(), QStringLiteral("ب"));
    type(*f, QStringLiteral("ب معدلة"));
    select(*f, 3);
    QCOMPARE(f->Text1->toPlainText(), QStringLiteral("د"));
    f->Command5_Click();
    QCOMPARE(rig.store.phrases(QStringLiteral("tb2")),
             (QStringList{QStringLiteral("أ"), QStringLiteral("ب معدلة"), QStringLiteral("د"), QStringLiteral("ج")}));

    f->Command4_Click();
    select(*f, 3);
    f->Command1_Click();
    QCOMPARE(entries(*f), (QStringList{QStringLiteral("أ"), QStringLiteral("ب معدلة"), QStringLiteral("ج")}));
    QCOMPARE(rig.store.phrases(QStringLiteral("tb2")),
             (QStringList{QStringLiteral("أ"), QStringLiteral("ب معدلة"), QStringLiteral("ج")}));
    QVERIFY(boxes.shown().empty());
}

void TestPhraseEditor::rowsShowTheirBeginning()
{
    const QString morning = QStringLiteral("أصبحنا وأصبح الملك لله والحمد لله لا إله إلا الله وحده لا شريك له له الملك وله الحمد وهو على كل شيء قدير");
    QString huge;
    while (huge.size() < 5500000 / 2) huge += morning + QLatin1Char('\n');
    Rig rig(QStringLiteral("tb2"), {morning, huge});
    auto f = rig.open();
    f->show();
    const QFont font = f->List1->font();
    const int room = f->List1->viewport()->width() / 2;
    // The first words stay; the cut is at the end of the text.
    const QString row = Form4::rowText(morning, font, room);
    QVERIFY(row.startsWith(QStringLiteral("أصبحنا وأصبح")));
    QVERIFY(row.endsWith(QChar(0x2026)));
    QVERIFY(!row.contains(QStringLiteral("قدير")));
    // A row of megabytes is laid out from its beginning only, on one line.
    QAbstractItemDelegate* d = f->List1->itemDelegate();
    const QString shown = static_cast<QStyledItemDelegate*>(d)->displayText(f->List1->item(1)->text(), QLocale());
    QVERIFY(shown.size() < 1000);
    QVERIFY(shown.startsWith(QStringLiteral("أصبحنا وأصبح")));
    QVERIFY(!shown.contains(QLatin1Char('\n')));
    QVERIFY(!f->List1->grab().isNull());
    QCOMPARE(f->List1->item(1)->text(), huge);
}

void TestPhraseEditor::longPhraseKeepsTheRows_data()
{
    QTest::addColumn<QString>("state");
    for (const char* state : {"opened", "deleting", "reopened"}) QTest::newRow(state) << state;
}

// One phrase of some 300 characters changes nothing of the list: no sideways scrolling, rows as
// many and as high as with short phrases, each cut within the row with its ellipsis.
void TestPhraseEditor::longPhraseKeepsTheRows()
{
    QFETCH(QString, state);
    const QString morning = QStringLiteral("أصبحنا وأصبح الملك لله والحمد لله لا إله إلا الله وحده لا شريك له له الملك وله الحمد وهو على كل شيء قدير");
    QString longPhrase;
    while (longPhrase.size() < 300) longPhrase += morning + QLatin1Char(' ');
    const QStringList shortOnes{QStringLiteral("سبحان الله"), QStringLiteral("الحمد لله"), QStringLiteral("الله أكبر"),
                                QStringLiteral("لا إله إلا الله")};
    auto open = [&](Rig& rig) {
        auto f = rig.open();
        f->show();
        if (state == QLatin1String("deleting")) f->Command4_Click();
        QCoreApplication::processEvents();
        return f;
    };
    // Rows wholly in view.
    auto rowsShown = [](const Form4& f) {
        int n = 0;
        for (int i = 0; i < f.List1->count(); ++i)
            if (f.List1->viewport()->rect().contains(f.List1->visualItemRect(f.List1->item(i)))) ++n;
        return n;
    };
    Rig plain(QStringLiteral("tb2"), shortOnes + shortOnes + QStringList{QStringLiteral("سبحان الله العظيم")});
    auto usual = open(plain);
    const int usualRows = rowsShown(*usual);
    QVERIFY(usualRows >= 3);

    // Last, as a phrase just added is: the list takes its rows' size from its last one.
    Rig rig(QStringLiteral("tb2"), shortOnes + shortOnes + QStringList{longPhrase});
    if (state == QLatin1String("reopened")) {
        auto first = open(rig);
        first->close();
    }
    auto f = open(rig);
    QListWidget* list = f->List1;
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    QCOMPARE(rowsShown(*f), usualRows);
    QListWidgetItem* last = list->item(list->count() - 1);
    list->scrollToItem(last);
    QCoreApplication::processEvents();
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    const QRect row = list->visualItemRect(last);
    QCOMPARE(row.height(), usual->List1->visualItemRect(usual->List1->item(0)).height());
    QVERIFY(row.width() <= list->viewport()->width());
    QVERIFY(list->viewport()->rect().contains(row));
    // Cut within the row: its left end is clear of ink, where a phrase cut off by the edge would run on.
    const QImage picture = list->viewport()->grab().toImage();
    const QRgb background = picture.pixel(row.left() + 1, row.top() + 1);
    for (int y = row.top(); y <= row.bottom(); ++y)
        QCOMPARE(picture.pixel(row.left() + 1, y), background);
    // The ink reaches far to the left: the row holds the long phrase, shortened to fit.
    int leftmost = row.right();
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x)
            if (picture.pixel(x, y) != background) leftmost = qMin(leftmost, x);
    QVERIFY2(leftmost < row.left() + row.width() / 8, qPrintable(QString::number(leftmost)));
    QCOMPARE(last->text(), longPhrase);
}

void TestPhraseEditor::readFailingPartWay()
{
    suite::MsgBoxRecorder boxes;
    Rig rig;
    QStringList many;
    for (int i = 0; i < 400; ++i) many << QString(300, QChar(0x0627 + i % 20));
    rig.store.add(QStringLiteral("tb2"), many);
    {
        // Damage pages in the middle of the table; the first pages still read.
        QFile db(rig.store.dbPath());
        QVERIFY(db.open(QIODevice::ReadWrite));
        const qint64 size = db.size();
        QVERIFY(size > 100000);
        db.seek(size / 2);
        db.write(QByteArray(16384, char(0xA5)));
    }
    auto f = rig.open(); // must return
    checkInStep(*f);
    QVERIFY(!boxes.shown().empty());
    QCOMPARE(boxes.shown().front().text, Form4::storeMessage(Form4::Action::Read, StoreError::Damaged));
    QVERIFY(f->List1->count() < 400);
    f->Command3_Click();
    f->Command5_Click();
    checkInStep(*f);
}

// An X11 clipboard without an owner offers no format at all: pasting it into the phrase
// crashed the program (Qt 6.4), where it must leave the text as it was.
void TestPhraseEditor::pasteIntoPhrase_data()
{
    QTest::addColumn<QString>("clipboard"); // empty: offers nothing
    QTest::newRow("nothing offered") << QString();
    QTest::newRow("text offered") << QStringLiteral("الحمد لله");
}

void TestPhraseEditor::pasteIntoPhrase()
{
    QFETCH(QString, clipboard);
    Rig rig(QStringLiteral("tb2"), {QStringLiteral("أ")});
    auto f = rig.open();
    f->show();
    f->Command2_Click();
    type(*f, QStringLiteral("بقية"));
    QVERIFY(!f->Text1->isReadOnly());
    auto* offered = new QMimeData;
    if (!clipboard.isEmpty()) offered->setText(clipboard);
    QGuiApplication::clipboard()->setMimeData(offered);
    f->Text1->moveCursor(QTextCursor::End);
    QTest::keyClick(f->Text1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f->Text1->toPlainText(), QStringLiteral("بقية") + clipboard);
}

// A database damaged before the editor opened: «أضف» is refused with the reason, and the phrase
// the user typed stays in the box for another try, as with a read-only database.
void TestPhraseEditor::addToDamagedStoreKeepsTheText_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("not a database") << "noise";
    QTest::newRow("truncated to half") << "truncated";
    QTest::newRow("pages damaged in the middle") << "pages";
    QTest::newRow("header damaged") << "header";
}

void TestPhraseEditor::addToDamagedStoreKeepsTheText()
{
    QFETCH(QString, damage);
    suite::MsgBoxRecorder boxes;
    QStringList many;
    for (int i = 0; i < 400; ++i) many << QString(300, QChar(0x0627 + i % 20));
    Rig rig(QStringLiteral("tb2"), many);
    {
        QFile db(rig.store.dbPath());
        QVERIFY(db.open(QIODevice::ReadWrite));
        const qint64 size = db.size();
        if (damage == QLatin1String("noise")) {
            QRandomGenerator bytes(11);
            QByteArray noise;
            for (qint64 i = 0; i < size; ++i) noise += char(bytes.bounded(256));
            db.write(noise);
        } else if (damage == QLatin1String("truncated")) {
            QVERIFY(db.resize(size / 2));
        } else if (damage == QLatin1String("pages")) {
            db.seek(size / 2);
            db.write(QByteArray(16384, char(0xA5)));
        } else {
            db.write(QByteArray(100, char(0x5A)));
        }
    }
    Adodc adodc; // opened on the damaged file, as the chooser hands it over
    adodc.setRecordSource(QStringLiteral("select * from tb2"));
    adodc.setConnectionString(Adodc::connectionStringFor(rig.store.appDir()));
    auto f = std::make_unique<Form4>(&adodc, [] {});
    f->show();
    f->Command2_Click();
    boxes.clear();
    const QStringList before = entries(*f);
    const QString typed = QStringLiteral("اللهم أعني على ذكرك");
    type(*f, typed);
    f->Command1_Click();
    QVERIFY(!boxes.shown().empty());
    QCOMPARE(boxes.shown().front().text, Form4::storeMessage(Form4::Action::Add, StoreError::Damaged));
    QCOMPARE(f->Text1->toPlainText(), typed);
    QVERIFY(!f->Text1->isReadOnly());
    QCOMPARE(entries(*f), before);
    checkInStep(*f);
}

// The count beside the list, and every other number the editor shows, in the locale's digits.
void TestPhraseEditor::countFollowsTheLocale_data() { localedigits::table(); }

void TestPhraseEditor::countFollowsTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, indic);
    localedigits::DefaultLocale as(locale);
    QStringList sixteen;
    for (int i = 0; i < 16; ++i) sixteen << QStringLiteral("سبحان الله");
    Rig rig(QStringLiteral("tb2"), sixteen);
    auto f = rig.open();
    QCOMPARE(f->Label3->text(), indic ? QStringLiteral("١٦") : QStringLiteral("16"));
    QCOMPARE(f->Label4->text(), suite::localDigits(QStringLiteral("+ 155 ع .مدمجة")));
    QCOMPARE(localedigits::mixed(localedigits::shownTexts(f.get()), indic), QStringList());
    f->Command2_Click();
    type(*f, QStringLiteral("الحمد لله"));
    f->Command1_Click();
    QCOMPARE(f->Label3->text(), indic ? QStringLiteral("١٧") : QStringLiteral("17"));
}

QTEST_MAIN(TestPhraseEditor)
#include "test_phrase_editor.moc"
