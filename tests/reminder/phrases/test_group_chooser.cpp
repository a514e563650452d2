// The phrase-group chooser: option.txt, the table it points the main window at, and the
// way into the editor and back to the main window.
#include "PhraseStore.h"

#include "common/AppSetup.h"
#include "common/Twips.h"
#include "reminder/button/Command.h"
#include "reminder/core/Adodc.h"
#include "reminder/core/Clock.h"
#include "reminder/core/Form2.h"
#include "reminder/core/InstanceLock.h"
#include "reminder/day/DaySettings.h"
#include "reminder/phrases/Form4.h"
#include "reminder/phrases/Form5.h"
#include "reminder/phrases/Modal.h"
#include "reminder/popup/Form1.h"
#include "tests/common/LocaleDigitsCheck.h"
#include "tests/common/TextInk.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QtTest>
#include <memory>

using namespace nudgewell;

namespace {

// The built-in group, tb1, in the exact bytes the program writes, CRLF included, so comparisons
// against it also catch a change of line ends.
const QByteArray kBuiltIn = "#TRUE#,#FALSE#,#FALSE#\r\n";
// Only the third flag is set, which points the program at tb3.
const QByteArray kEvening = "#FALSE#,#FALSE#,#TRUE#\r\n";

// The three tables filled with phrases that tell them apart.
void fill(PhraseStore& store)
{
    // One, two and three rows with distinct first phrases, so either a list's size or its first
    // entry tells which table it came from.
    store.add(QStringLiteral("tb1"), {QStringLiteral("مضافة")});
    store.add(QStringLiteral("tb2"), {QStringLiteral("صباح 1"), QStringLiteral("صباح 2")});
    store.add(QStringLiteral("tb3"), {QStringLiteral("مساء 1"), QStringLiteral("مساء 2"), QStringLiteral("مساء 3")});
}

// The real main window over a temporary installation.
struct Main {
    PhraseStore store;
    // Held for the window's whole life; the destructor resets the window before any member goes.
    ManualClock clock;
    // The instance lock is pointed here before the window is built, so the lock lives in a
    // directory of its own that goes away with the fixture.
    QTemporaryDir lockDir;
    std::unique_ptr<Form2> w;

    // Order matters: the tables and option.txt are written before Form2 is built, because the
    // window has already filled List3 by the time the constructor returns.
    explicit Main(const QByteArray& option = kBuiltIn)
    {
        fill(store);
        store.writeOption(option);
        InstanceLock::setDirOverride(lockDir.path());
        w = std::make_unique<Form2>();
    }
    // The window goes first, so anything it does with its lock on the way out still uses the
    // temporary directory; only then is the override cleared for later tests.
    ~Main()
    {
        w.reset();
        InstanceLock::setDirOverride(QString());
    }
    // Triggers every item, in any top-level menu, whose text is the chooser's caption. With the
    // hook set in init() the chooser is only shown and this returns at once; with the real modal
    // behaviour it blocks.
    void openChooser()
    {
        for (QAction* menu : w->menuBar()->actions())
            if (menu->menu())
                for (QAction* a : menu->menu()->actions())
                    if (a->text() == QStringLiteral("الأذكار و تعديلها")) a->trigger();
    }
};

// The first checked button wins; "-" means none of the four is checked.
QString selected(const Form5& f)
{
    if (f.Option1->isChecked()) return QStringLiteral("1");
    if (f.Option2->isChecked()) return QStringLiteral("2");
    if (f.Option3->isChecked()) return QStringLiteral("3");
    if (f.Option4->isChecked()) return QStringLiteral("4");
    return QStringLiteral("-");
}

// One character per group editor button, Command1 to Command3: for example, only the evening
// editor usable gives "--E".
QString enabled(const Form5& f)
{
    QString s;
    for (const Command* c : {f.Command1, f.Command2, f.Command3}) s += c->isEnabled() ? QLatin1Char('E') : QLatin1Char('-');
    return s;
}

// Read from disk each time, so the result reflects what the chooser wrote, not what it holds.
bool automatic() { return day::DaySettingsFile::read().settings.autoGroup; }

// Reads the whole settings and changes one field, so everything else in the file is written back
// unchanged. On a failed write QVERIFY returns from this helper only; the failure is still
// recorded.
void setAutomatic(bool on)
{
    day::DaySettings s = day::DaySettingsFile::read().settings;
    s.autoGroup = on;
    QVERIFY(day::DaySettingsFile::write(s));
}

} // namespace

class TestGroupChooser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // resetRun clears what Form4 keeps from one opening to the next, so each test starts like a
    // fresh run. The hook turns a modal showing into a plain show(), so opening a window returns
    // at once instead of waiting for it to close.
    void init()
    {
        Form4::resetRun();
        phrases::setModalHook([](QWidget* w) { w->show(); });
    }
    // The empty hook gives the windows their real modal behaviour again.
    void cleanup() { phrases::setModalHook({}); }

    void loadReadsWithoutWriting_data();
    void loadReadsWithoutWriting();
    void unusableOptionFileChoosesBuiltIn_data();
    void unusableOptionFileChoosesBuiltIn();
    void chooseGroupWritesAndPoints_data();
    void chooseGroupWritesAndPoints();
    void eveningThenCloseBox();
    void exitHidesAndKeepsState();
    void openEditor_data();
    void openEditor();
    void modalWindowsReturnToTheMainWindow();
    void automaticChoiceLeavesOptionFile_data();
    void automaticChoiceLeavesOptionFile();
    void automaticShownOnLoad_data();
    void automaticShownOnLoad();
    void automaticFromTheMainWindow();
    void classicControlsKeepTheirPlace_data();
    void classicControlsKeepTheirPlace();
    void automaticSitsWithTheGroups();
    void numbersFollowTheLocale_data();
    void numbersFollowTheLocale();
};

void TestGroupChooser::loadReadsWithoutWriting_data()
{
    QTest::addColumn<QByteArray>("option");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<QString>("source");
    // Line ends without CR: a rewrite would show.
    QTest::newRow("built-in") << QByteArray("#TRUE#,#FALSE#,#FALSE#\n") << "1" << "E--" << "select * from tb1";
    QTest::newRow("morning") << QByteArray("#FALSE#,#TRUE#,#FALSE#\n") << "2" << "-E-" << "select * from tb2";
    // No line end at all is still read as naming the evening group.
    QTest::newRow("evening") << QByteArray("#FALSE#,#FALSE#,#TRUE#") << "3" << "--E" << "select * from tb3";
    // Both the first and the third flags are true: the last true flag decides, so group 3 is
    // chosen.
    QTest::newRow("two true: the last") << QByteArray("#TRUE#,#FALSE#,#TRUE#\n") << "3" << "--E" << "select * from tb3";
}

// A file that names no group: the built-in group is chosen and the file rewritten with it.
void TestGroupChooser::unusableOptionFileChoosesBuiltIn_data()
{
    // Each row is content that names no group, so loading must fall back to group 1.
    QTest::addColumn<QByteArray>("option");
    QTest::newRow("all false") << QByteArray("#FALSE#,#FALSE#,#FALSE#\n");
    QTest::newRow("damaged") << QByteArray("\"x\",\"y\"\n");
    // Three raw bytes including a NUL; the size is given because a C string would end at the NUL.
    QTest::newRow("binary") << QByteArray("\xff\x00\x01", 3);
    QTest::newRow("empty") << QByteArray("");
    // A marker the test recognises, not file content: with it option.txt is never written, so
    // there is no file at all.
    QTest::newRow("missing") << QByteArray("<missing>");
}

void TestGroupChooser::unusableOptionFileChoosesBuiltIn()
{
    QFETCH(QByteArray, option);
    PhraseStore store;
    fill(store);
    if (option != "<missing>") store.writeOption(option);
    Adodc adodc;
    // A sentinel source, so the comparison below proves that loading replaced it.
    adodc.setRecordSource(QStringLiteral("untouched"));
    Form5 f(&adodc, [] {});
    QCOMPARE(selected(f), QStringLiteral("1"));
    QCOMPARE(enabled(f), QStringLiteral("E--"));
    // The built-in group's query, and its recordset was opened as well.
    QCOMPARE(adodc.RecordSource(), QStringLiteral("select * from tb1"));
    QVERIFY(adodc.recordset()->isOpen());
    // The fallback is written back in the program's own form, with CRLF.
    QCOMPARE(store.option(), QByteArray("#TRUE#,#FALSE#,#FALSE#\r\n"));
}

void TestGroupChooser::loadReadsWithoutWriting()
{
    QFETCH(QByteArray, option);
    QFETCH(QString, selection);
    QFETCH(QString, buttons);
    QFETCH(QString, source);
    PhraseStore store;
    fill(store);
    if (!option.isEmpty()) store.writeOption(option);
    // Taken before the form exists, so a rewrite on loading, even one that only changes LF to
    // CRLF, fails the comparison below.
    const QByteArray before = store.option();
    Adodc adodc;
    adodc.setRecordSource(QStringLiteral("untouched"));
    // Counts calls of the callback Form5 is given; merely loading must not call it.
    int refills = 0;
    Form5 f(&adodc, [&] { ++refills; });
    QCOMPARE(selected(f), selection);
    QCOMPARE(enabled(f), buttons);
    QCOMPARE(adodc.RecordSource(), source);
    if (source != QLatin1String("untouched")) {
        QVERIFY(adodc.recordset()->isOpen());
        // The data control now points at the database in this temporary installation.
        QCOMPARE(adodc.ConnectionString(), Adodc::connectionStringFor(store.appDir()));
    }
    QCOMPARE(store.option(), before);
    // Loading also leaves the callback uncalled.
    QCOMPARE(refills, 0);
    QCOMPARE(f.windowTitle(), QStringLiteral("اختيار مجموعة الأذكار"));
}

void TestGroupChooser::chooseGroupWritesAndPoints_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<QString>("firstPhrase");
    QTest::newRow("built-in") << 1 << QByteArray("#TRUE#,#FALSE#,#FALSE#\r\n") << "E--" << "مضافة";
    QTest::newRow("morning") << 2 << QByteArray("#FALSE#,#TRUE#,#FALSE#\r\n") << "-E-" << "صباح 1";
    QTest::newRow("evening") << 3 << kEvening << "--E" << "مساء 1";
}

void TestGroupChooser::chooseGroupWritesAndPoints()
{
    QFETCH(int, group);
    QFETCH(QByteArray, line);
    QFETCH(QString, buttons);
    QFETCH(QString, firstPhrase);
    PhraseStore store;
    fill(store);
    Adodc adodc;
    Form5 f(&adodc, [] {});
    // No file: loading chose the built-in group and wrote it.
    QCOMPARE(store.option(), QByteArray("#TRUE#,#FALSE#,#FALSE#\r\n"));
    QRadioButton* options[] = {f.Option1, f.Option2, f.Option3};
    // From another group, so the click changes something.
    options[group % 3]->click();
    // The first click picks another group: for group 1, 1 % 3 = 1 clicks Option2 first; for group
    // 2, 2 % 3 = 2 clicks Option3; for group 3, 3 % 3 = 0 clicks Option1. Then options[group - 1]
    // is the real choice.
    options[group - 1]->click();
    QCOMPARE(store.option(), line);
    QCOMPARE(enabled(f), buttons);
    QCOMPARE(adodc.RecordSource(), QStringLiteral("select * from tb%1").arg(group));
    QVERIFY(adodc.recordset()->isOpen());
    // The field of the recordset's first row, which is the first phrase fill() put into that
    // table.
    QCOMPARE(adodc.recordset()->Fields(QStringLiteral("thkr")).Value().toString(), firstPhrase);

    // Without a database the choice is still remembered; without a data folder it still
    // holds for the phrase tables.
    QVERIFY(QFile::remove(store.dbPath()));
    // With the database removed, switching groups cannot open a recordset, but option.txt still
    // changes away from the earlier line.
    options[group % 3]->click();
    QVERIFY(!adodc.recordset()->isOpen());
    QVERIFY(store.option() != line);
    // The data folder holds option.txt; once the folder is gone, the record source and buttons
    // must still follow the click.
    QVERIFY(QDir(store.appDir() + QStringLiteral("/nudgewell")).removeRecursively());
    options[group - 1]->click();
    QCOMPARE(adodc.RecordSource(), QStringLiteral("select * from tb%1").arg(group));
    QCOMPARE(enabled(f), buttons);
    // The click did not create a new database file where the old one was removed.
    QVERIFY(!QFile::exists(store.dbPath()));
}

void TestGroupChooser::eveningThenCloseBox()
{
    Main main;
    QCOMPARE(main.w->List3, QStringList{QStringLiteral("مضافة")});
    main.openChooser();
    // loaded() returns the chooser the menu item opened, or null when none exists.
    Form5* f = Form5::loaded();
    QVERIFY(f);
    QVERIFY(f->isVisible());
    QCOMPARE(selected(*f), QStringLiteral("1"));
    f->Option3->click();
    QCOMPARE(main.store.option(), kEvening);
    // The lists follow only when the chooser is left.
    QCOMPARE(main.w->List3, QStringList{QStringLiteral("مضافة")});
    // Closing only schedules the deletion; the guard turns null once the deferred delete is
    // processed below.
    QPointer<Form5> guard(f);
    f->close();
    // Closing refills the main window's list from the chosen table, tb3.
    QCOMPARE(main.w->List3, main.store.phrases(QStringLiteral("tb3")));
    // loaded() already reports no chooser before the object itself is deleted.
    QVERIFY(!Form5::loaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
    // The built-in flag still says built-in until the main window re-reads option.txt.
    QCOMPARE(main.w->popup()->List1.size(), 155 + 3);
    main.clock.advance(1000);
    QVERIFY(!main.w->Option3);

    // Closed with the close box: the next opening loads again from option.txt.
    main.store.writeOption("#FALSE#,#TRUE#,#FALSE#\r\n");
    // A chooser closed with the close box is gone, so this opening builds a new one that reads the
    // morning flag from the file.
    main.openChooser();
    QVERIFY(Form5::loaded());
    QCOMPARE(selected(*Form5::loaded()), QStringLiteral("2"));
}

void TestGroupChooser::exitHidesAndKeepsState()
{
    Main main;
    main.openChooser();
    Form5* f = Form5::loaded();
    f->Option2->click();
    // Command4 is the exit: it hides the chooser instead of closing it, so the same object stays
    // loaded.
    f->Command4_Click();
    QVERIFY(f->isHidden());
    QCOMPARE(Form5::loaded(), f);
    // Leaving by exit also points the main window's lists and data control at tb2.
    QCOMPARE(main.w->List3, main.store.phrases(QStringLiteral("tb2")));
    QCOMPARE(main.w->Adodc1->RecordSource(), QStringLiteral("select * from tb2"));

    // Shown again as it was left, option.txt not read again.
    main.store.writeOption(kEvening);
    main.openChooser();
    QCOMPARE(Form5::loaded(), f);
    QVERIFY(f->isVisible());
    QCOMPARE(selected(*f), QStringLiteral("2"));
    QCOMPARE(enabled(*f), QStringLiteral("-E-"));
    // The file keeps the bytes the test wrote, so showing the chooser again neither reads nor
    // rewrites it.
    QCOMPARE(main.store.option(), kEvening);
}

void TestGroupChooser::openEditor_data()
{
    QTest::addColumn<QByteArray>("option");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("table");
    // Whether the editor's Label4 is shown; only the built-in group's row expects it.
    QTest::addColumn<bool>("note");
    QTest::newRow("built-in") << kBuiltIn << 1 << "tb1" << true;
    QTest::newRow("morning") << QByteArray("#FALSE#,#TRUE#,#FALSE#\r\n") << 2 << "tb2" << false;
    QTest::newRow("evening") << kEvening << 3 << "tb3" << false;
}

void TestGroupChooser::openEditor()
{
    QFETCH(QByteArray, option);
    QFETCH(int, button);
    QFETCH(QString, table);
    QFETCH(bool, note);
    Main main(option);
    main.openChooser();
    Form5* f = Form5::loaded();
    switch (button) {
    case 1: f->Command1_Click(); break;
    case 2: f->Command2_Click(); break;
    case 3: f->Command3_Click(); break;
    }
    // Opening an editor hides the chooser.
    QVERIFY(f->isHidden());
    Form4* editor = Form4::loaded();
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    // Label4 has the same text for every group; only whether it shows differs.
    QCOMPARE(!editor->Label4->isHidden(), note);
    QCOMPARE(editor->Label4->text(), QStringLiteral("+ 155 ع .مدمجة"));
    // The editor lists every row of the group's table, in key order.
    QCOMPARE(editor->List1->count(), main.store.phrases(table).size());
    QCOMPARE(editor->List1->item(0)->text(), main.store.phrases(table).first());

    // Command2 enters add mode and Command1 confirms the typed phrase.
    editor->Command2_Click();
    editor->Text1->setPlainText(QStringLiteral("جديدة"));
    editor->Command1_Click();
    // List3 is emptied first, so the comparison after closing proves the close refilled it.
    main.w->List3.clear();
    editor->close();
    // Back in the main window, with the new phrase in its lists; the chooser stays hidden.
    QVERIFY(!Form4::loaded());
    QVERIFY(f->isHidden());
    QCOMPARE(main.w->List3, main.store.phrases(table));
    QVERIFY(main.w->List3.contains(QStringLiteral("جديدة")));
}

void TestGroupChooser::modalWindowsReturnToTheMainWindow()
{
    // The real modal behaviour: each showing runs until its window is hidden or closed.
    phrases::setModalHook({});
    Main main;
    main.w->show();
    bool editorSeen = false;
    // Queued before openChooser, so it runs inside the chooser's modal wait. The lambdas capture
    // locals by reference, which holds because openChooser does not return until both have run.
    QTimer::singleShot(0, [&] {
        Form5* f = Form5::loaded();
        QVERIFY(f && f->isVisible() && f->isModal());
        // Queued before Command1_Click, so it runs inside the editor's modal wait.
        QTimer::singleShot(0, [&] {
            Form4* editor = Form4::loaded();
            // True only if the editor shows modally while the chooser is hidden behind it.
            editorSeen = editor && editor->isVisible() && editor->isModal() && !Form5::loaded()->isVisible();
            // Closing the editor lets Command1_Click return; the chooser stays hidden, which in
            // turn lets openChooser return.
            if (editor) editor->close();
        });
        f->Command1_Click(); // blocks until the editor is closed
    });
    main.openChooser(); // blocks until the chooser is hidden
    QVERIFY(editorSeen);
    QVERIFY(Form5::loaded());
    QVERIFY(Form5::loaded()->isHidden());
    QVERIFY(!Form4::loaded());
}

void TestGroupChooser::automaticChoiceLeavesOptionFile_data()
{
    // Each row names the group in force; buttons and source must still show that group after
    // choosing automatic.
    QTest::addColumn<QByteArray>("option");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<QString>("source");
    QTest::newRow("built-in in force") << kBuiltIn << "E--" << "select * from tb1";
    QTest::newRow("morning in force") << QByteArray("#FALSE#,#TRUE#,#FALSE#\n") << "-E-" << "select * from tb2";
    QTest::newRow("evening in force") << kEvening << "--E" << "select * from tb3";
}

// The fourth choice writes group.auto into prayer.txt and leaves option.txt naming the group in
// force, whose editor stays at hand; a classic choice afterwards ends it and works as before.
void TestGroupChooser::automaticChoiceLeavesOptionFile()
{
    QFETCH(QByteArray, option);
    QFETCH(QString, buttons);
    QFETCH(QString, source);
    PhraseStore store;
    fill(store);
    store.writeOption(option);
    // The flag starts off, so the click below is a real change.
    setAutomatic(false);
    // The whole settings text with the flag off, compared later with the flag forced back off to
    // show that only that one value changed.
    const QByteArray prayerBefore = day::DaySettingsFile::format(day::DaySettingsFile::read().settings);
    Adodc adodc;
    Form5 f(&adodc, [] {});
    QCOMPARE(f.Option4->text(), QStringLiteral("تلقائي حسب أوقات الصلاة"));
    f.Option4->click();
    QCOMPARE(selected(f), QStringLiteral("4"));
    QVERIFY(automatic());
    // option.txt keeps its exact bytes; even the morning row's LF-only line is not rewritten.
    QCOMPARE(store.option(), option);
    QCOMPARE(enabled(f), buttons);
    QCOMPARE(adodc.RecordSource(), source);
    // Only the one value changed.
    day::DaySettings s = day::DaySettingsFile::read().settings;
    s.autoGroup = false;
    QCOMPARE(day::DaySettingsFile::format(s), prayerBefore);

    // A classic choice clears the automatic flag and writes option.txt again, now with CRLF.
    f.Option2->click();
    QVERIFY(!automatic());
    QCOMPARE(store.option(), QByteArray("#FALSE#,#TRUE#,#FALSE#\r\n"));
    QCOMPARE(enabled(f), QStringLiteral("-E-"));
    QCOMPARE(adodc.RecordSource(), QStringLiteral("select * from tb2"));
}

void TestGroupChooser::automaticShownOnLoad_data()
{
    // Each row names the group in force, or names none, while the automatic flag is already on.
    QTest::addColumn<QByteArray>("option");
    QTest::addColumn<QString>("buttons");
    QTest::newRow("morning in force") << QByteArray("#FALSE#,#TRUE#,#FALSE#\n") << "-E-";
    QTest::newRow("evening in force") << kEvening << "--E";
    // option.txt names no group: the built-in group is written as before, the choice stays.
    QTest::newRow("option.txt damaged") << QByteArray("\"x\"\n") << "E--";
}

void TestGroupChooser::automaticShownOnLoad()
{
    QFETCH(QByteArray, option);
    QFETCH(QString, buttons);
    PhraseStore store;
    fill(store);
    store.writeOption(option);
    // Set before the form is built, so loading must show the fourth choice from the settings file.
    setAutomatic(true);
    // A snapshot of the settings, so the check below proves loading wrote nothing to them.
    const QByteArray prayer = day::DaySettingsFile::format(day::DaySettingsFile::read().settings);
    Adodc adodc;
    Form5 f(&adodc, [] {});
    QCOMPARE(selected(f), QStringLiteral("4"));
    QCOMPARE(enabled(f), buttons);
    // The table follows the enabled button: "--E" has 'E' at index 2, so tb3; the damaged row's
    // "E--" gives index 0, so tb1.
    QCOMPARE(adodc.RecordSource(), QStringLiteral("select * from tb%1").arg(buttons.indexOf(QLatin1Char('E')) + 1));
    QVERIFY(automatic());
    // Loading left the settings file as it was.
    QCOMPARE(day::DaySettingsFile::format(day::DaySettingsFile::read().settings), prayer);
    // Choosing it again writes nothing new.
    f.Option4->click();
    QVERIFY(automatic());
    QCOMPARE(selected(f), QStringLiteral("4"));
}

void TestGroupChooser::automaticFromTheMainWindow()
{
    Main main(kEvening);
    main.openChooser();
    Form5* f = Form5::loaded();
    QVERIFY(f);
    // Chosen through the main window: the evening group named in option.txt stays in force.
    f->Option4->click();
    QVERIFY(automatic());
    QCOMPARE(main.store.option(), kEvening);
    // The evening editor stays at hand under the automatic choice.
    QVERIFY(f->Command3->isEnabled());
    // Leaving by exit does not rewrite option.txt either.
    f->Command4_Click();
    QVERIFY(f->isHidden());
    QCOMPARE(main.store.option(), kEvening);
}

void TestGroupChooser::classicControlsKeepTheirPlace_data()
{
    QTest::addColumn<QString>("control");
    // x, y, width and height in twips, converted to pixels by twRect for the comparison.
    QTest::addColumn<QRect>("twips");
    QTest::newRow("Option1") << "Option1" << QRect(1680, 360, 2295, 495);
    QTest::newRow("Option2") << "Option2" << QRect(1560, 1080, 2415, 255);
    QTest::newRow("Option3") << "Option3" << QRect(1680, 1680, 2295, 255);
    QTest::newRow("Command1") << "Command1" << QRect(240, 300, 1335, 495);
    QTest::newRow("Command2") << "Command2" << QRect(240, 900, 1335, 495);
    QTest::newRow("Command3") << "Command3" << QRect(240, 1500, 1335, 495);
    QTest::newRow("Command4") << "Command4" << QRect(1320, 2400, 1575, 615);
    QTest::newRow("Label1") << "Label1" << QRect(180, 2100, 3795, 435);
}

void TestGroupChooser::classicControlsKeepTheirPlace()
{
    QFETCH(QString, control);
    QFETCH(QRect, twips);
    PhraseStore store;
    fill(store);
    store.writeOption(kBuiltIn);
    // Built without a data control, since only the layout is checked.
    Form5 f(nullptr, [] {});
    const QMap<QString, QWidget*> controls{{"Option1", f.Option1}, {"Option2", f.Option2}, {"Option3", f.Option3},
                                           {"Command1", f.Command1}, {"Command2", f.Command2},
                                           {"Command3", f.Command3}, {"Command4", f.Command4}, {"Label1", f.Label1}};
    // The geometry must match the twip rectangle exactly after conversion.
    QCOMPARE(controls.value(control)->geometry(), suite::twRect(twips.x(), twips.y(), twips.width(), twips.height()));
}

// The automatic choice is one of the four groups a user picks from: in their column, before the
// note and the exit button, on no other control, its caption whole, and next to them for Tab.
void TestGroupChooser::automaticSitsWithTheGroups()
{
    suite::installFontSubstitutes(); // the caption in the font the program draws it with
    PhraseStore store;
    fill(store);
    store.writeOption(kBuiltIn);
    Form5 f(nullptr, [] {});
    const QRect automatic = f.Option4->geometry();
    // Wholly inside the form.
    QVERIFY(QRect(QPoint(0, 0), f.size()).contains(automatic));
    // Its right edge lines up with Option1's, so it sits in the same column.
    QCOMPARE(automatic.right(), f.Option1->geometry().right());
    QVERIFY(automatic.bottom() < f.Label1->geometry().top());
    QVERIFY(automatic.bottom() < f.Command4->geometry().top());
    // The failure message names the overlapping control by object name and accessible name.
    for (QWidget* other : std::initializer_list<QWidget*>{f.Option1, f.Option2, f.Option3, f.Command1, f.Command2,
                                                           f.Command3, f.Command4, f.Label1})
        QVERIFY2(!automatic.intersects(other->geometry()), qPrintable(other->objectName() + other->accessibleName()));
    QStyleOptionButton opt;
    opt.initFrom(f.Option4);
    // The room the style gives the caption; the text's advance must fit in it.
    const QRect caption = f.Option4->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, f.Option4);
    QVERIFY(f.Option4->fontMetrics().horizontalAdvance(f.Option4->text()) <= caption.width());
    // Whole as drawn: the caption's ink is all of its letters, inside the caption's room. The
    // font's own line, which keeps room for stacked marks, is taller than the classic row.
    const QRect ink = textink::of(f.Option4);
    const QRect letters = f.Option4->fontMetrics().tightBoundingRect(f.Option4->text());
    // The one-pixel allowances absorb rounding between the measured ink and the tight bounds of
    // the letters.
    QVERIFY2(caption.contains(ink) && ink.height() >= letters.height() - 1 && ink.width() >= letters.width() - 1,
             qPrintable(QStringLiteral("ink %1x%2 of letters %3x%4 in a row of %5")
                            .arg(ink.width()).arg(ink.height()).arg(letters.width()).arg(letters.height())
                            .arg(automatic.height())));
    // Tab reaches it with the other choices, not after the exit button.
    QWidget* after = f.Option4->nextInFocusChain();
    // In the focus chain the automatic choice is followed by Option1.
    QCOMPARE(after, static_cast<QWidget*>(f.Option1));
}

// The count of the built-in phrases in the locale's digits.
void TestGroupChooser::numbersFollowTheLocale_data() { localedigits::table(); }

void TestGroupChooser::numbersFollowTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, indic);
    // Sets the default locale for the rest of this test only.
    localedigits::DefaultLocale as(locale);
    PhraseStore store;
    fill(store);
    store.writeOption("#TRUE#,#FALSE#,#FALSE#\r\n");
    Adodc adodc;
    Form5 f(&adodc, [] {});
    // With indic set, the count 155 must appear in the locale's own digits.
    QVERIFY(f.Label1->text().contains(indic ? QStringLiteral("١٥٥ عبارة") : QStringLiteral("155 عبارة")));
    // mixed lists shown texts whose digits do not match the expected system; the list must be
    // empty, and its entries become the failure message.
    QVERIFY2(localedigits::mixed(localedigits::shownTexts(&f), indic).isEmpty(),
             qPrintable(localedigits::mixed(localedigits::shownTexts(&f), indic).join(QStringLiteral(" | "))));
}

// Builds the application and runs each private slot; init() and cleanup() run around every test
// function and every data row.
QTEST_MAIN(TestGroupChooser)
#include "test_group_chooser.moc"
