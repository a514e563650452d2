// The phrase editor and its text binding against a real SQLite phrase database.
#include "PhraseStore.h"

#include "common/MsgBox.h"
#include "common/Twips.h"
#include "reminder/button/Command.h"
#include "reminder/core/Adodc.h"
#include "reminder/core/Clock.h"
#include "reminder/phrases/BoundText.h"
#include "reminder/phrases/Form4.h"
#include "reminder/phrases/Modal.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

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
    QCOMPARE(f.Label3->text(), QString::number(f.List1->count()));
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

class PhraseEditorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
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

    void missingDatabase();
    void readOnlyDatabase_data();
    void readOnlyDatabase();
    void lockedDatabase();
    void corruptDatabase();
    void readFailingPartWay();
};

void PhraseEditorTest::opensWithTheTablesRows()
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

void PhraseEditorTest::emptyGroupRule()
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

void PhraseEditorTest::modeStates_data()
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

void PhraseEditorTest::modeStates()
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

void PhraseEditorTest::raisedOnceAfterLoading()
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

void PhraseEditorTest::twoAddsInARow()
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

void PhraseEditorTest::textStoredVerbatim_data()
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

void PhraseEditorTest::textStoredVerbatim()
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

void PhraseEditorTest::deleteRemovesExactlyTheSelectedRow()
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

void PhraseEditorTest::editReachesExactlyItsRow()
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

void PhraseEditorTest::finishStoresThePendingChangeOnly()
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

void PhraseEditorTest::typingBeforeAnySelectionChangesNothing()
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

void PhraseEditorTest::closeRebuildsTheLists()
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

void PhraseEditorTest::bindingFollowsTheCurrentRow()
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

void PhraseEditorTest::missingDatabase()
{
    suite::MsgBoxRecorder boxes;
    Rig rig;
    QVERIFY(QFile::remove(rig.store.dbPath()));
    auto f = rig.open();
    QCOMPARE(f->Label3->text(), QStringLiteral("0"));
    f->Command2_Click();
    type(*f, QStringLiteral("لن تحفظ"));
    f->Command1_Click();
    QCOMPARE(f->Label3->text(), QStringLiteral("0"));
    QCOMPARE(f->List1->currentRow(), -1);
    f->Command5_Click();
    f->Command4_Click();
    f->Command1_Click();
    f->Command5_Click();
    f->Command3_Click();
    f->Command5_Click();
    f->close();
    checkInStep(*f);
    QCOMPARE(rig.refills, 1);
    // Nothing was created in its place, and nothing was reported.
    QVERIFY(!QFile::exists(rig.store.dbPath()));
    QVERIFY(boxes.shown().empty());
}

void PhraseEditorTest::readOnlyDatabase_data()
{
    QTest::addColumn<bool>("directory");
    QTest::newRow("read-only file") << false;
    QTest::newRow("read-only directory") << true;
}

void PhraseEditorTest::readOnlyDatabase()
{
    QFETCH(bool, directory);
    suite::MsgBoxRecorder boxes;
    Rig rig(QStringLiteral("tb2"), {QStringLiteral("أ"), QStringLiteral("ب")});
    const auto before = rig.store.rows(QStringLiteral("tb2"));
    const QByteArray dir = rig.store.appDir().toLocal8Bit();
    const QByteArray db = rig.store.dbPath().toLocal8Bit();
    QCOMPARE(::chmod(dir.constData(), directory ? 0555 : 0777), 0);
    QCOMPARE(::chmod(db.constData(), directory ? 0666 : 0444), 0);
    {
        AsUnprivileged user;
        if (!user.ok()) QSKIP("running as root without a way to drop privileges");
        Adodc adodc; // opened by the unprivileged user
        adodc.setRecordSource(QStringLiteral("select * from tb2"));
        adodc.setConnectionString(Adodc::connectionStringFor(rig.store.appDir()));
        auto f = std::make_unique<Form4>(&adodc, [] {});
        const QStringList shown{QStringLiteral("أ"), QStringLiteral("ب")};
        QCOMPARE(entries(*f), shown);

        f->Command2_Click();
        type(*f, QStringLiteral("جديدة"));
        f->Command1_Click();
        QCOMPARE(entries(*f), shown); // not listed as if it had been added
        checkInStep(*f);
        f->Command5_Click();

        f->Command3_Click();
        select(*f, 0);
        type(*f, QStringLiteral("معدلة"));
        select(*f, 1);
        QCOMPARE(f->Text1->toPlainText(), QStringLiteral("ب"));
        f->Command5_Click();
        QCOMPARE(entries(*f), shown);

        f->Command4_Click();
        select(*f, 0);
        f->Command1_Click();
        QCOMPARE(entries(*f), shown);
        checkInStep(*f);
    }
    ::chmod(dir.constData(), 0700);
    ::chmod(db.constData(), 0644);
    QCOMPARE(rig.store.rows(QStringLiteral("tb2")), before);
    QVERIFY(boxes.shown().empty());
}

void PhraseEditorTest::lockedDatabase()
{
    Rig rig(QStringLiteral("tb2"), {QStringLiteral("أ"), QStringLiteral("ب"), QStringLiteral("ج")});
    const auto before = rig.store.rows(QStringLiteral("tb2"));
    auto f = rig.open();
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-process"));
    other.setDatabaseName(rig.store.dbPath());
    QVERIFY(other.open());
    auto lock = [&] { QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE"))); };
    auto unlock = [&] { QVERIFY(QSqlQuery(other).exec(QStringLiteral("ROLLBACK"))); };

    // A change typed for A while the store is locked is not saved, and never lands on B.
    f->Command3_Click();
    select(*f, 0);
    type(*f, QStringLiteral("أ معدلة"));
    lock();
    select(*f, 1);
    QCOMPARE(f->Text1->toPlainText(), QStringLiteral("ب"));
    unlock();
    f->Command5_Click();
    QCOMPARE(rig.store.rows(QStringLiteral("tb2")), before);
    QCOMPARE(entries(*f), (QStringList{QStringLiteral("أ"), QStringLiteral("ب"), QStringLiteral("ج")}));

    // Locked while adding and deleting: nothing added, nothing deleted, nothing listed
    // that the table does not hold.
    f->Command2_Click();
    lock();
    type(*f, QStringLiteral("جديدة"));
    f->Command1_Click();
    checkInStep(*f);
    QVERIFY(!entries(*f).contains(QStringLiteral("جديدة")));
    unlock();
    f->Command5_Click();
    f->Command4_Click();
    select(*f, 2);
    lock();
    f->Command1_Click();
    checkInStep(*f);
    unlock();
    f->Command5_Click();
    QCOMPARE(rig.store.rows(QStringLiteral("tb2")), before);
    QCOMPARE(entries(*f), (QStringList{QStringLiteral("أ"), QStringLiteral("ب"), QStringLiteral("ج")}));

    // Once the lock is gone the same steps work.
    f->Command2_Click();
    type(*f, QStringLiteral("جديدة"));
    f->Command1_Click();
    QCOMPARE(rig.store.phrases(QStringLiteral("tb2")).last(), QStringLiteral("جديدة"));
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("other-process"));
}

void PhraseEditorTest::corruptDatabase()
{
    Rig rig;
    {
        QFile db(rig.store.dbPath());
        QVERIFY(db.open(QIODevice::WriteOnly | QIODevice::Truncate));
        db.write(QByteArray(8192, 'x'));
    }
    rig.adodc.Refresh();
    auto f = rig.open();
    QCOMPARE(f->Label3->text(), QStringLiteral("0"));
    f->Command2_Click();
    type(*f, QStringLiteral("جديدة"));
    f->Command1_Click();
    checkInStep(*f);
    f->Command5_Click();
    f->Command4_Click();
    f->Command1_Click();
    f->close();
    QFile db(rig.store.dbPath());
    QVERIFY(db.open(QIODevice::ReadOnly));
    QCOMPARE(db.readAll(), QByteArray(8192, 'x'));
}

void PhraseEditorTest::readFailingPartWay()
{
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
    QVERIFY(f->List1->count() < 400);
    f->Command3_Click();
    f->Command5_Click();
    checkInStep(*f);
}

QTEST_MAIN(PhraseEditorTest)
#include "test_phrase_editor.moc"
