// Every window of the reminder as a screen reader walks it: roles, Arabic names, the values its
// labels show, captions tied to inputs, press actions on buttons and Tab in reading order.
#include "tests/common/AccessibleWalk.h"
#include "tests/reminder/core/CoreFixture.h"
#include "tests/reminder/day/Places.h"
#include "tests/reminder/phrases/PhraseStore.h"

#include "common/AppSetup.h"
#include "common/Desktop.h"
#include "common/Twips.h"
#include "reminder/button/Command.h"
#include "reminder/core/Adodc.h"
#include "reminder/day/DaySettings.h"
#include "reminder/info/Form6.h"
#include "reminder/info/InfoWidgets.h"
#include "reminder/info/Instruction.h"
#include "reminder/info/aboutmeform.h"
#include "reminder/info/program.h"
#include "reminder/info/update1.h"
#include "reminder/phrases/Form4.h"
#include "reminder/phrases/Form5.h"
#include "reminder/popup/Form1.h"
#include "reminder/prayer/PrayerTimesWindow.h"
#include "reminder/settings/DayTab.h"
#include "reminder/settings/Form3.h"

#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QTabBar>
#include <QtTest>
#include <functional>
#include <memory>

using namespace nudgewell;

namespace {

// The background record that withMain writes before the main window is built.
const QByteArray kStopped = "\"1\",\"MS Sans Serif\",\"0\",\"0\",\"0\",#TRUE#,#FALSE#\r\n";

// A window with the data it stands on; the window goes first.
struct Scene {
    // core, store and adodc hold the data a window stands on. Each maker fills only the ones its
    // window needs.
    std::unique_ptr<CoreFixture> core;
    std::unique_ptr<PhraseStore> store;
    std::unique_ptr<Adodc> adodc;
    std::unique_ptr<Form2> main;
    std::unique_ptr<QWidget> window;
    // Settings dialogs are made with main as their Qt parent. If main went first, it would delete
    // the dialog that window still points to. core, adodc and store go afterwards, in reverse
    // order of declaration.
    ~Scene()
    {
        window.reset();
        main.reset();
    }
};
using Make = std::function<void(Scene&)>;

// The phrase table, option and background files are written first, so Form2 is constructed over
// them.
void withMain(Scene& s)
{
    s.core = std::make_unique<CoreFixture>();
    s.core->makeDatabase({QStringLiteral("سبحان الله")});
    s.core->setOption("#TRUE#,#FALSE#,#FALSE#\r\n");
    s.core->setBackground(kStopped);
    s.main = std::make_unique<Form2>();
}

// Rows pass different table names, so each phrase window reads its own table through an Adodc
// whose source selects all of it.
void withStore(Scene& s, const char* table)
{
    s.store = std::make_unique<PhraseStore>();
    s.store->add(QString::fromLatin1(table), {QStringLiteral("سبحان الله وبحمده"), QStringLiteral("الحمد لله")});
    s.store->writeOption("#TRUE#,#FALSE#,#FALSE#\r\n");
    s.adodc = std::make_unique<Adodc>();
    s.adodc->setRecordSource(QStringLiteral("select * from ") + QLatin1String(table));
    s.adodc->setConnectionString(Adodc::connectionStringFor(s.store->appDir()));
    s.adodc->Refresh();
}

// The caller owns the returned popup. Its timers are stopped so that nothing changes or closes it
// while it is being walked.
Form1* popupWith(const QString& phrase)
{
    auto* f = new Form1;
    f->stopAllTimers();
    f->Label1->setText(phrase);
    f->applyBackground(QStringLiteral("1"));
    // Where a reminder stands: a popup off the screen is never put on the display.
    f->setGeometry(QRect(QPoint(0, 0), suite::twSize(3555, 2800)));
    return f;
}

Make settingsOn(int tab)
{
    // The dialog goes into window, which Scene resets before main, its parent.
    return [tab](Scene& s) {
        withMain(s);
        auto* d = new Form3(s.main.get());
        d->tabs->setCurrentIndex(tab);
        s.window.reset(d);
    };
}

// The prayer-times page of the settings, on one of its sections.
Make prayerSettingsOn(int section)
{
    return [section](Scene& s) {
        withMain(s);
        // The probe answers false only while the dialog is built. Clearing it straight after keeps
        // later scenes from inheriting it.
        DayTab::setAudioProbe([] { return false; });
        auto* d = new Form3(s.main.get());
        // Index 3 is the tab holding dayTab, whose inner Pages stack is then turned to the
        // requested section.
        d->tabs->setCurrentIndex(3);
        d->dayTab->Pages->setCurrentIndex(section);
        s.window.reset(d);
        DayTab::setAudioProbe({});
    };
}

// The prayer-times window over a data folder, with or without a place.
Make prayerTimes(bool located)
{
    return [located](Scene& s) {
        s.core = std::make_unique<CoreFixture>();
        day::DaySettings settings;
        if (located) settings.location = testplaces::makkah();
        // The settings file is written before the window exists, so PrayerTimesWindow starts with
        // Makkah as its place or with no place.
        day::DaySettingsFile::write(settings);
        s.window = std::make_unique<PrayerTimesWindow>();
    };
}

} // namespace

// Registering Make as a metatype lets it be a QTest data column.
Q_DECLARE_METATYPE(Make)

class TestReminderAccess : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void walk_data();
    void walk();
    void mainWindowReadsItsState();
    void popupReadsItsPhrase();
    void hotLabelsPressAsTheyClick();
};

void TestReminderAccess::initTestCase()
{
    suite::installFontSubstitutes();
    suite::setProgramTitle(QStringLiteral("Nudgewell"));
    // Accessibility is switched on before any window is made, so every walk sees live interfaces.
    a11y::activate();
    // The probe answers false for every test before any update1 window is built.
    update1::setConnectionProbe([] { return false; });
}

void TestReminderAccess::walk_data()
{
    QTest::addColumn<Make>("make");
    // Names of text boxes that the walk lets pass without an on-screen caption.
    QTest::addColumn<QStringList>("uncaptioned");
    QTest::newRow("main window") << Make([](Scene& s) { withMain(s); }) << QStringList();
    QTest::newRow("main window, running") << Make([](Scene& s) {
        withMain(s);
        // The same inputs and click that mainWindowReadsItsState uses to switch the status to
        // running.
        s.main->Text1->setText(QStringLiteral("5"));
        s.main->Text2->setText(QStringLiteral("10"));
        s.main->Command1_Click();
    }) << QStringList();
    QTest::newRow("popup") << Make([](Scene& s) { s.window.reset(popupWith(QStringLiteral("سبحان الله وبحمده"))); })
                           << QStringList();
    QTest::newRow("group chooser") << Make([](Scene& s) {
        withStore(s, "tb1");
        s.window = std::make_unique<Form5>(s.adodc.get(), [] {});
    }) << QStringList();
    QTest::newRow("phrase editor") << Make([](Scene& s) {
        withStore(s, "tb2");
        // resetRun is called before each Form4, so one row's run does not carry into the next.
        Form4::resetRun();
        s.window = std::make_unique<Form4>(s.adodc.get(), [] {});
    }) << QStringList();
    QTest::newRow("phrase editor, adding") << Make([](Scene& s) {
        withStore(s, "tb3");
        Form4::resetRun();
        auto* f = new Form4(s.adodc.get(), [] {});
        s.window.reset(f);
        // Command2_Click switches the editor into adding before the walk.
        f->Command2_Click();
    }) << QStringList();
    QTest::newRow("phrase editor, editing") << Make([](Scene& s) {
        withStore(s, "tb2");
        Form4::resetRun();
        auto* f = new Form4(s.adodc.get(), [] {});
        s.window.reset(f);
        f->Command3_Click();
        // Command3_Click switches to editing, and row 1 selects the second phrase, "الحمد لله".
        f->List1->setCurrentRow(1);
    }) << QStringList();
    QTest::newRow("settings, speeds") << settingsOn(0) << QStringList();
    QTest::newRow("settings, backgrounds") << settingsOn(1) << QStringList();
    QTest::newRow("settings, program") << settingsOn(2) << QStringList();
    QTest::newRow("settings, prayer place") << prayerSettingsOn(0) << QStringList();
    QTest::newRow("settings, prayer calculation") << prayerSettingsOn(1) << QStringList();
    QTest::newRow("settings, prayer hijri date") << prayerSettingsOn(2) << QStringList();
    QTest::newRow("settings, prayer groups") << prayerSettingsOn(3) << QStringList();
    QTest::newRow("settings, prayer adhan and quiet") << prayerSettingsOn(DayTab::kAdhanPage) << QStringList();
    QTest::newRow("prayer times") << prayerTimes(true) << QStringList();
    QTest::newRow("prayer times, no place") << prayerTimes(false) << QStringList();
    // The text boxes below have no caption on screen; each is its window's main content.
    QTest::newRow("update") << Make([](Scene& s) { s.window = std::make_unique<update1>(); })
                            << QStringList{QStringLiteral("ملاحظات آخر إصدار")};
    QTest::newRow("about the program") << Make([](Scene& s) { s.window = std::make_unique<program>(); })
                                       << QStringList{QStringLiteral("كلمة من المبرمج")};
    QTest::newRow("about the author") << Make([](Scene& s) { s.window = std::make_unique<aboutmeform>(); })
                                      << QStringList();
    QTest::newRow("support") << Make([](Scene& s) { s.window = std::make_unique<Form6>(); })
                             << QStringList{QStringLiteral("طرق دعم البرنامج ونشره")};
    QTest::newRow("instructions") << Make([](Scene& s) { s.window = std::make_unique<Instruction>(); })
                                  << QStringList{QStringLiteral("التعليمات والإرشادات")};
}

void TestReminderAccess::walk()
{
    QFETCH(Make, make);
    QFETCH(QStringList, uncaptioned);
    Scene s;
    make(s);
    // Rows that make only the main window leave window empty, so the main window is walked.
    QWidget* w = s.window ? s.window.get() : s.main.get();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    a11y::Rules rules;
    rules.uncaptioned = uncaptioned;
    QVERIFY(a11y::passes(w, rules));
}

// The status light reads as the state it shows, stopped and running.
void TestReminderAccess::mainWindowReadsItsState()
{
    Scene s;
    withMain(s);
    s.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.main.get()));
    QWidget* light = nullptr;
    // The light is found by its description while stopped. If several widgets matched, the last
    // one would be used.
    for (QWidget* w : s.main->findChildren<QWidget*>())
        if (w->accessibleDescription() == QStringLiteral("متوقف")) light = w;
    QVERIFY(light);
    // The interface is queried once and then read again after each click, so its name has to
    // follow the state live.
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(light);
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("حالة البرنامج: متوقف"));
    s.main->Text1->setText(QStringLiteral("5"));
    s.main->Text2->setText(QStringLiteral("10"));
    s.main->Command1_Click();
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("حالة البرنامج: يعمل"));
    // Command2_Click brings the name back to stopped.
    s.main->Command2_Click();
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("حالة البرنامج: متوقف"));
}

// The phrase is what a reader hears of the popup, whole, and each new phrase replaces it.
void TestReminderAccess::popupReadsItsPhrase()
{
    std::unique_ptr<Form1> p(popupWith(QStringLiteral("سبحان الله وبحمده")));
    p->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.get()));
    QAccessibleInterface* phrase = QAccessible::queryAccessibleInterface(p->Label1);
    QCOMPARE(phrase->role(), QAccessible::StaticText);
    // A long phrase checks that the reader gets the whole text, not a cut-off start.
    const QString longest = QStringLiteral("اللهم أنت ربي لا إله إلا أنت خلقتني وأنا عبدك وأنا على عهدك ووعدك ما استطعت "
                                           "أعوذ بك من شر ما صنعت أبوء لك بنعمتك علي وأبوء بذنبي فاغفر لي فإنه لا يغفر "
                                           "الذنوب إلا أنت");
    for (const QString& text : {QStringLiteral("سبحان الله وبحمده"), longest}) {
        p->Label1->setText(text);
        const a11y::Node n = a11y::nodeOf(p.get(), p->Label1);
        // Either the name or the value may carry the phrase, and either must hold all of it.
        QVERIFY2(n.name.contains(text) || n.value.contains(text), qPrintable(n.name));
    }
    // Its two buttons press as buttons, named by their tooltips' words.
    for (Command* b : {p->Command1, p->close1}) {
        const a11y::Node n = a11y::nodeOf(p.get(), b);
        QCOMPARE(n.role, QAccessible::Button);
        QVERIFY(n.actions.contains(QAccessibleActionInterface::pressAction()));
        // The tooltip is trimmed because the accessible name carries no surrounding blanks.
        QCOMPARE(n.name, b->toolTip().trimmed());
    }
}

// The site links are links and the author window's "OK" is a button; a reader's press does what a
// click does.
void TestReminderAccess::hotLabelsPressAsTheyClick()
{
    QList<QUrl> opened;
    // Opened URLs are recorded instead of launched. Returning true reports each open as
    // successful.
    suite::setUrlOpener([&](const QUrl& url) { opened << url; return true; });
    {
        program w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (info::HotLabel* link : {w.Label12, w.Label7}) {
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(link);
            QCOMPARE(i->role(), QAccessible::Link);
            QVERIFY(a11y::hasArabic(i->text(QAccessible::Description)));
            i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QCOMPARE(opened.size(), 2);
        // Each link opens a URL whose host is the text its label shows, in the order pressed.
        QCOMPARE(opened.at(0).host(), w.Label12->text());
        QCOMPARE(opened.at(1).host(), w.Label7->text());
    }
    suite::setUrlOpener({});
    aboutmeform about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(about.Label9);
    QCOMPARE(ok->role(), QAccessible::Button);
    QCOMPARE(ok->text(QAccessible::Name), QStringLiteral("موافق"));
    ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // QTRY_VERIFY waits, since the press hides the window through the event loop rather than at
    // once.
    QTRY_VERIFY(!about.isVisible());
}

// QTEST_MAIN gives a full application, which the widget windows need.
QTEST_MAIN(TestReminderAccess)
#include "test_reminder_access.moc"
