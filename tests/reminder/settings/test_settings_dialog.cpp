/*
 * Tests the settings dialog Form3 opened over a main window Form2 built by DialogFixture in a
 * temporary folder, where option.txt, background.txt and sc.txt are written first and every
 * message box is recorded instead of shown. Each test drives the dialog's widgets and handlers
 * directly, then presses Command2 (Apply) or Command1 (cancel) and checks what reached sc.txt,
 * background.txt, the autostart registration, the main window's Text fields and the recorded
 * boxes. Font tests either swap in a fake chooser through Form3::setFontChooser or reach Qt's real
 * QFontDialog through a polling timer. The fixture's destructor undoes the static overrides, so no
 * test leaves a chooser or an autostart folder behind for the next.
 */
#include "reminder/button/Command.h"
#include "reminder/core/ExtraTimer.h"
#include "reminder/core/Form2.h"
#include "reminder/core/SettingsFiles.h"
#include "reminder/popup/Form1.h"
#include "reminder/settings/Form3.h"
#include "reminder/settings/StartUP.h"
#include "reminder/platform/linux/Autostart.h"
#include "tests/reminder/AsUnprivileged.h"
#include "tests/reminder/core/CoreFixture.h"

#include "common/AppSetup.h"
#include "tests/common/LocaleDigitsCheck.h"
#include "common/MsgBox.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QAbstractButton>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTimer>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtTest>
#include <functional>
#include <sys/stat.h>

using namespace nudgewell;

namespace {

// A background.txt line whose fourth and fifth fields are "0"; the "interval never set" row below
// uses it, and it is the fixture's default.
const QByteArray kStopped = "\"1\",\"MS Sans Serif\",\"0\",\"0\",\"0\",#TRUE#,#FALSE#\r\n";
// The same line with "5" and "10" in those fields; damagedBackgroundNoted uses it as the sound
// file that raises no problem note.
const QByteArray kValid = "\"1\",\"MS Sans Serif\",\"0\",\"5\",\"10\",#TRUE#,#FALSE#\r\n";

// Builds the files and the main window that every dialog test opens over; a test constructs Form3
// with main.get(), so the fixture must outlive the dialog.
struct DialogFixture : CoreFixture {
    // Folder inside the fixture's directory that StartUP uses instead of the real autostart place,
    // so registration checks and writes stay in the test folder.
    QString autostart;
    std::unique_ptr<Form2> main;
    suite::MsgBoxRecorder boxes;

    // The default sc.txt line stores both speeds as 100, which the dialog shows halved as 50 and
    // 50, with font size 12 and bold and italic off.
    explicit DialogFixture(const QByteArray& background = kStopped, const QByteArray& sc = "0,100,100,12,#FALSE#,#FALSE#\r\n")
    {
        autostart = path(QStringLiteral("autostart"));
        // Set before Form2 and any Form3 exist, so every registration read or write they make goes
        // to the fixture's folder.
        StartUP::setAutostartDirOverride(autostart);
        makeDatabase({});
        setOption("#TRUE#,#FALSE#,#FALSE#\r\n");
        setBackground(background);
        writeFile(QStringLiteral("nudgewell/sc.txt"), sc);
        // Form2 is built only after all three files are written, so anything it reads while being
        // built is the fixture's data.
        main = std::make_unique<Form2>();
        // Drops any box raised while Form2 was built, so tests count only the boxes their own
        // steps cause.
        boxes.clear();
    }
    ~DialogFixture()
    {
        // The main window goes first, while the autostart override still points at the fixture's
        // folder.
        main.reset();
        StartUP::setAutostartDirOverride(QString());
        // The chooser is static; clearing it stops a lambda that captured a finished test's
        // locals, as moreFonts does, from being called later.
        Form3::setFontChooser({});
    }
    QByteArray sc() const { return readFile(QStringLiteral("nudgewell/sc.txt")); }
    bool registered() const
    {
        // True when StartUP finds the entry named by Form3::startupValueName under its run key;
        // with the override from the constructor, that means the fixture's autostart folder.
        return StartUP::StartupValueExists(StartUP::HKEY_CURRENT_USER, StartUP::runKeyPath(), Form3::startupValueName());
    }
};

// Selects the entry and then calls the click handler by hand; fontChoices shows that changing the
// combo's text alone leaves the sample font as it was, so both steps are needed.
void chooseFont(Form3& d, const QString& entry)
{
    d.Combo2->setCurrentIndex(d.Combo2->findText(entry));
    d.Combo2_Click(entry);
}

// Runs "more fonts" with Qt's real font dialog; act gets the dialog once it is up and closes it.
void withFontDialog(Form3& d, const std::function<void(QFontDialog*)>& act)
{
    // An empty chooser makes Command4_Click fall back on Qt's real font dialog.
    Form3::setFontChooser({});
    bool reached = false;
    QTimer poll;
    poll.setInterval(10);
    // Command4_Click blocks in the modal dialog's own event loop; this timer still fires inside
    // that loop every 10 ms, finds the dialog as the active modal widget, and runs act exactly
    // once because of the reached flag. act must close the dialog, or Command4_Click never
    // returns.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        if (!dialog || reached) return;
        reached = true;
        act(dialog);
    });
    poll.start();
    d.Command4_Click();
    // Fails when Command4_Click returned without ever showing a font dialog.
    QVERIFY(reached);
}

// Empty or whitespace-only text gives false; digits, spaces and punctuation are skipped, and a
// single letter of any other script gives false, which is why file names are removed before
// calling it.
bool isArabic(const QString& text)
{
    if (text.trimmed().isEmpty()) return false;
    for (const QChar c : text)
        if (c.isLetter() && c.script() != QChar::Script_Arabic) return false;
    return true;
}

} // namespace

class TestSettingsDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // failedRegistrationIsToldAndNotRecorded expects this title on the box it records.
    void initTestCase() { suite::setProgramTitle(QStringLiteral("Nudgewell")); }

    // A background.txt of stray bytes: the dialog says so on the tab it opens on, offers the
    // defaults, and Apply writes a sound file in its place.
    void damagedBackgroundNoted_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("noted");
        QByteArray noise;
        // A fixed seed, so the "random bytes" row is the same 200 bytes on every run.
        QRandomGenerator bytes(7);
        for (int i = 0; i < 200; ++i) noise += char(bytes.bounded(256));
        QTest::newRow("random bytes") << noise << true;
        QTest::newRow("sound file") << kValid << false;
    }
    void damagedBackgroundNoted()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, noted);
        DialogFixture fx(content);
        Form3 d(fx.main.get());
        d.show();
        // The problem note is looked for on the program tab the dialog opens on, not on the
        // background tab whose file is damaged.
        QCOMPARE(d.tabs->currentIndex(), Form3::kProgramTab);
        QCOMPARE(d.Problems->isVisible(), noted);
        if (!noted) return;
        QVERIFY(d.Problems->text().contains(QStringLiteral("background.txt")));
        // The file name is removed first because its Latin letters would make isArabic fail.
        QVERIFY(isArabic(QString(d.Problems->text()).remove(QStringLiteral("background.txt"))));
        // The note stands between the two frames, covering neither.
        QVERIFY(d.Problems->geometry().top() >= d.Frame1->geometry().bottom());
        QVERIFY(d.Problems->geometry().bottom() < d.Frame2->geometry().top());
        QVERIFY(d.Check1->geometry().bottom() < d.Frame1->height());
        // The offered defaults: the MS Sans Serif font and background option 1.
        QCOMPARE(d.Combo2->currentText(), QStringLiteral("MS Sans Serif"));
        QVERIFY(d.Option[1]->isChecked());
        d.Command2_Click();
        // Reading the file back after Apply must raise no problem and give background "1" and the
        // default font, proving the damaged file was replaced.
        const SettingsFiles::BackgroundRead written = SettingsFiles::readBackgroundChecked();
        QCOMPARE(written.problems, QStringList());
        QCOMPARE(written.values.background, QStringLiteral("1"));
        QCOMPARE(written.values.fontName, QStringLiteral("MS Sans Serif"));
        // The damage is told only on the tab, never in a message box.
        QVERIFY(fx.boxes.shown().empty());
    }

    // Qt's Arabic texts of the font dialog mark shortcut letters with '&'; drawn underlined, the
    // letter stands apart and the word loses its joining. The dialog shows them without.
    void fontDialogTextsWithoutMnemonics()
    {
        QTranslator qt; // removed again with the test
        // Loading fails where Qt's Arabic translations are not installed; the '&' scan then still
        // runs on the untranslated texts, and only the caption check at the end is skipped.
        const bool arabic = qt.load(QStringLiteral("qtbase_ar"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
            && QCoreApplication::installTranslator(&qt);
        const std::unique_ptr<QFontDialog> dialog(Form3::makeFontDialog(QFont(QStringLiteral("MS Sans Serif")), nullptr));
        QStringList texts;
        for (QLabel* l : dialog->findChildren<QLabel*>()) texts << l->text();
        for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) texts << b->text();
        for (QGroupBox* g : dialog->findChildren<QGroupBox*>()) texts << g->title();
        texts.removeAll(QString());
        // At least eight non-empty texts guard against the scan passing on a dialog where no
        // widget was found.
        QVERIFY(texts.size() >= 8);
        for (const QString& t : texts) QVERIFY2(!t.contains(QLatin1Char('&')), qPrintable(t));
        if (!arabic) return;
        // The font list's caption, as Qt's Arabic texts give it without the mark.
        QString caption = QCoreApplication::translate("QFontDialog", "&Font");
        // Confirms the translated caption really carries a '&', so the check below proves the
        // dialog removed it rather than never having it.
        QVERIFY(caption.contains(QLatin1Char('&')));
        QVERIFY(texts.contains(caption.remove(QLatin1Char('&'))));
    }

    // The speeds and the background numbers in the locale's digits; sc.txt keeps Western ones.
    void numbersFollowTheLocale_data() { localedigits::table(); }
    void numbersFollowTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(bool, indic);
        // Set before the fixture and dialog are built, so the dialog formats its numbers in this
        // locale.
        localedigits::DefaultLocale as(locale);
        // sc.txt stores 40 and 140; the dialog shows them halved, 20 and 70, in the locale's
        // digits.
        DialogFixture fx(kValid, "0,40,140,16,#FALSE#,#FALSE#\r\n");
        Form3 d(fx.main.get());
        QCOMPARE(d.Combo1[0]->currentText(), indic ? QStringLiteral("٢٠") : QStringLiteral("20"));
        QCOMPARE(d.Combo1[1]->currentText(), indic ? QStringLiteral("٧٠") : QStringLiteral("70"));
        QCOMPARE(d.Option[2]->text(), indic ? QStringLiteral("٢") : QStringLiteral("2"));
        QCOMPARE(d.Option[10]->text(), indic ? QStringLiteral("١٠") : QStringLiteral("10"));
        // mixed returns each shown text whose digits disagree with the locale; the failure message
        // lists them.
        QVERIFY2(localedigits::mixed(localedigits::shownTexts(&d), indic).isEmpty(),
             qPrintable(localedigits::mixed(localedigits::shownTexts(&d), indic).join(QStringLiteral(" | "))));
        // Command3 puts the speeds back to their defaults, so the first combo shows 50.
        d.Command3_Click();
        QCOMPARE(d.Combo1[0]->currentText(), indic ? QStringLiteral("٥٠") : QStringLiteral("50"));
        // The last entry is 100; Apply stores 50 and 100 doubled as 100 and 200, in Western digits
        // whatever the locale.
        d.Combo1[1]->setCurrentIndex(d.Combo1[1]->count() - 1);
        d.Command2_Click();
        QVERIFY(fx.sc().startsWith("0,100,200,"));
    }

    void opensOnProgramTabWithTheMainWindowsChoices()
    {
        // background.txt gives background 3, Tahoma and the flag "1"; sc.txt gives 40 and 140,
        // size 16, bold and italic, while its own first field says "0".
        DialogFixture fx("\"3\",\"Tahoma\",\"1\",\"0\",\"0\",#TRUE#,#FALSE#\r\n", "0,40,140,16,#TRUE#,#TRUE#\r\n");
        Form3 d(fx.main.get());
        QCOMPARE(d.windowTitle(), QStringLiteral(" الاعدادات"));
        QCOMPARE(d.tabs->count(), 5);
        QCOMPARE(d.tabs->tabText(1), QStringLiteral("الخلفية "));
        QCOMPARE(d.tabs->currentIndex(), 2);
        QVERIFY(d.Check1->isChecked()); // the main window's flag wins over sc.txt
        // Text1 takes the registration flag the main window holds.
        QCOMPARE(d.Text1, QStringLiteral("1"));
        QCOMPARE(d.Combo1[0]->currentText(), QStringLiteral("20"));
        QCOMPARE(d.Combo1[1]->currentText(), QStringLiteral("70"));
        QCOMPARE(d.Combo2->currentText(), QStringLiteral("Tahoma"));
        QCOMPARE(d.Label1->font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(d.Label1->font().pointSizeF(), 16.0);
        QVERIFY(d.Label1->font().bold() && d.Label1->font().italic());
        QVERIFY(d.Option[3]->isChecked());
        QCOMPARE(d.Text2, QStringLiteral("3"));
        QVERIFY(!d.Picture1->pixmap().isNull());
        // Opening the dialog does not start the main window's Timer1.
        QVERIFY(!fx.main->Timer1->Enabled());
    }

    // What sc.txt holds is shown as the nearest choice the dialog offers, and Apply writes
    // only what the dialog can show.
    void storedValuesComeInRange_data()
    {
        QTest::addColumn<QByteArray>("sc");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QByteArray>("applied");
        // 35 and 0 are shown as 20 and 50; Apply doubles those to 40 and 100, and a short line
        // without the bold and italic fields is still read.
        QTest::newRow("between entries") << QByteArray("0,35,0,12\r\n") << "20" << "50" << QByteArray("0,40,100,12,");
        // 1e308 is shown as the top entry, 100, and -5 as the lowest, 10; Apply writes 200 and 20
        // and caps the font size at 72.
        QTest::newRow("far out of range") << QByteArray("0,1e308,-5,999999999,#FALSE#,#FALSE#\r\n") << "100" << "10"
                                          << QByteArray("0,200,20,72,");
        // A font size of 0.001 is written back as 6.
        QTest::newRow("tiny font") << QByteArray("0,100,100,0.001\r\n") << "50" << "50" << QByteArray("0,100,100,6,");
        // With no sc.txt both speeds show 50 and are stored as 100.
        QTest::newRow("sc.txt missing") << QByteArray() << "50" << "50" << QByteArray("0,100,100,");
    }
    void storedValuesComeInRange()
    {
        QFETCH(QByteArray, sc);
        QFETCH(QString, in);
        QFETCH(QString, out);
        QFETCH(QByteArray, applied);
        DialogFixture fx(kStopped, sc);
        // The fixture always writes sc.txt, so the missing-file row deletes it before the dialog
        // reads it.
        if (sc.isEmpty()) QFile::remove(fx.path(QStringLiteral("nudgewell/sc.txt")));
        Form3 d(fx.main.get());
        QCOMPARE(d.Combo1[0]->currentText(), in);
        QCOMPARE(d.Combo1[1]->currentText(), out);
        d.Command2_Click();
        QVERIFY2(fx.sc().startsWith(applied), fx.sc().constData());
    }

    // sc.txt cannot be saved: the registration is left as it was, and the box, the flag and
    // both files go on agreeing with it.
    void unsavedSettingsLeaveTheRegistrationAlone_data()
    {
        QTest::addColumn<bool>("registeredBefore");
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("tick, read-only folder") << false << true;
        QTest::newRow("untick, read-only folder") << true << true;
        QTest::newRow("tick, a folder in the place of sc.txt") << false << false;
    }
    void unsavedSettingsLeaveTheRegistrationAlone()
    {
        QFETCH(bool, registeredBefore);
        QFETCH(bool, readOnlyFolder);
        // The same flag goes into background.txt's third field and sc.txt's first, so both files
        // agree with the registration before Apply.
        const QByteArray flag = registeredBefore ? "1" : "0";
        DialogFixture fx("\"1\",\"MS Sans Serif\",\"" + flag + "\",\"5\",\"10\",#TRUE#,#FALSE#\r\n",
                         flag + ",100,100,12,#FALSE#,#FALSE#\r\n");
        // The autostart folder must exist for the registration below to be written.
        QDir().mkpath(fx.autostart);
        if (registeredBefore)
            QVERIFY(StartUP::WriteStartupValue(StartUP::HKEY_CURRENT_USER, StartUP::runKeyPath(), Form3::startupValueName(), "x"));
        const QByteArray scBefore = fx.sc();
        const QByteArray backgroundBefore = fx.readFile(QStringLiteral("nudgewell/background.txt"));
        // Third row: a directory where sc.txt should be makes its write fail even with privileges,
        // while background.txt can still be written.
        if (!readOnlyFolder) {
            QFile::remove(fx.path(QStringLiteral("nudgewell/sc.txt")));
            QDir().mkpath(fx.path(QStringLiteral("nudgewell/sc.txt")));
        }
        Form3 d(fx.main.get());
        QCOMPARE(d.Check1->isChecked(), registeredBefore);
        // click toggles the box, so registration is asked for when it was off and removed when it
        // was on.
        d.Check1->click();
        ::chmod(QFile::encodeName(fx.dir.path()).constData(), 0755);
        ::chmod(QFile::encodeName(fx.autostart).constData(), 0777);
        ::chmod(QFile::encodeName(fx.path(QStringLiteral("nudgewell"))).constData(), 0555);
        {
            // Drops privileges only for the read-only rows, so the folder's read-only mode also
            // binds a test run as root.
            AsUnprivileged user(readOnlyFolder);
            if (!user.ok()) QSKIP("running as root without a way to drop privileges");
            d.Command2_Click();
        }
        ::chmod(QFile::encodeName(fx.path(QStringLiteral("nudgewell"))).constData(), 0755);
        // Exactly one box, telling that sc.txt could not be saved.
        QCOMPARE(fx.boxes.shown().size(), size_t(1));
        QVERIFY(fx.boxes.shown()[0].text.startsWith(QStringLiteral("تعذر حفظ الإعدادات في الملف sc.txt.")));
        // The registration, the box and the main window's Text6 all keep their state from before
        // the failed Apply.
        QCOMPARE(fx.registered(), registeredBefore);
        QCOMPARE(d.Check1->isChecked(), registeredBefore);
        QCOMPARE(fx.main->Text6, QString::fromLatin1(flag));
        // In the read-only rows neither file changed; in the other row only background.txt was
        // written, and with the old flag.
        if (readOnlyFolder) {
            QCOMPARE(fx.sc(), scBefore);
            QCOMPARE(fx.readFile(QStringLiteral("nudgewell/background.txt")), backgroundBefore);
        } else {
            // background.txt could be written, and it says what really holds.
            QVERIFY(fx.readFile(QStringLiteral("nudgewell/background.txt")).startsWith("\"1\",\"MS Sans Serif\",\"" + flag + "\","));
        }
    }

    void applyWritesScAndRegisters()
    {
        // kValid, so background.txt can be checked afterwards for its new flag.
        DialogFixture fx(kValid);
        {
            Form3 d(fx.main.get());
            d.Combo1[0]->setCurrentIndex(d.Combo1[0]->findText(QStringLiteral("50")));
            // 50 and 30 are stored doubled as 100 and 60.
            d.Combo1[1]->setCurrentIndex(d.Combo1[1]->findText(QStringLiteral("30")));
            chooseFont(d, QStringLiteral("MS Sans Serif"));
            QFont f = d.Label1->font();
            f.setPointSize(12);
            f.setBold(true);
            d.Label1->setFont(f);
            d.Check1->click();
            QVERIFY(d.Check1->isChecked());
            d.Command2_Click();
            // A successful Apply closes the dialog as accepted.
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        // Speeds 100 and 60, size 12, bold "#TRUE#", italic "#FALSE#", led by the registration
        // flag 1.
        QCOMPARE(fx.sc(), QByteArray("1,100,60,12,#TRUE#,#FALSE#\r\n"));
        QVERIFY(fx.registered());
        QCOMPARE(fx.main->Text6, QStringLiteral("1"));
        QVERIFY(fx.boxes.shown().empty());
        // Start then Stop: background.txt carries the new flag, the cycle is stopped.
        QVERIFY(fx.readFile(QStringLiteral("nudgewell/background.txt")).startsWith("\"1\",\"MS Sans Serif\",\"1\","));
        // Apply leaves the main window's Timer1 stopped.
        QVERIFY(!fx.main->Timer1->Enabled());

        // A second dialog shows the stored 100 and 60 halved again as 50 and 30, and the box
        // ticked from the registration.
        Form3 again(fx.main.get());
        QCOMPARE(again.Combo1[0]->currentText(), QStringLiteral("50"));
        QCOMPARE(again.Combo1[1]->currentText(), QStringLiteral("30"));
        QVERIFY(again.Check1->isChecked());

        again.Check1->click(); // untick: the entry goes
        again.Command2_Click();
        QVERIFY(!fx.registered());
        QCOMPARE(fx.main->Text6, QStringLiteral("0"));
        // Unticking rewrites the flag field to 0 and keeps the speeds saved before.
        QVERIFY(fx.sc().startsWith("0,100,60,"));
    }

    void speedsAreStoredDoubled_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::addColumn<bool>("defaults");
        QTest::addColumn<QByteArray>("expected");
        // 40 and 70 shown are stored as 80 and 140.
        QTest::newRow("40 and 70") << "40" << "70" << false << QByteArray("0,80,140,");
        // Command3 replaces 10 and 90 with the defaults, 50 and 50, stored as 100 and 100.
        QTest::newRow("default speed") << "10" << "90" << true << QByteArray("0,100,100,");
        // findText("") returns -1, which leaves the first combo with no entry; that counts as 50,
        // stored as 100, and 100 out becomes 200.
        QTest::newRow("no choice counts as the default") << "" << "100" << false << QByteArray("0,100,200,");
    }
    void speedsAreStoredDoubled()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QFETCH(bool, defaults);
        QFETCH(QByteArray, expected);
        DialogFixture fx;
        Form3 d(fx.main.get());
        d.Combo1[0]->setCurrentIndex(d.Combo1[0]->findText(in));
        d.Combo1[1]->setCurrentIndex(d.Combo1[1]->findText(out));
        if (defaults) d.Command3_Click();
        d.Command2_Click();
        QVERIFY2(fx.sc().startsWith(expected), fx.sc().constData());
    }

    // The option captioned "1" is background 8 and the one captioned "8" is the default one.
    void backgroundOptionsSwapCaptionsOneAndEight_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("border");
        // Only captions 1 and 8 are swapped; other captions equal their background number, and
        // only background 1 shows the Shape1 border.
        QTest::newRow("caption 1") << "1" << 8 << false;
        QTest::newRow("caption 8") << "8" << 1 << true;
        QTest::newRow("caption 5") << "5" << 5 << false;
        QTest::newRow("caption 10") << "10" << 10 << false;
    }
    void backgroundOptionsSwapCaptionsOneAndEight()
    {
        QFETCH(QString, caption);
        QFETCH(int, number);
        QFETCH(bool, border);
        DialogFixture fx(kValid);
        Form3 d(fx.main.get());
        d.tabs->setCurrentIndex(1);
        QRadioButton* option = nullptr;
        // Found by caption, not by index, because Option[1] and Option[8] carry each other's
        // captions.
        for (int n = 1; n <= 10; ++n)
            if (d.Option[n]->text() == caption) option = d.Option[n];
        QVERIFY(option);
        option->click();
        QCOMPARE(d.Text2, QString::number(number));
        QCOMPARE(d.Shape1->isVisibleTo(d.Picture1), border);
        d.Command2_Click();
        // Apply passes the background number to the main window's Text5 and writes it as
        // background.txt's first field.
        QCOMPARE(fx.main->Text5, QString::number(number));
        QVERIFY(fx.readFile(QStringLiteral("nudgewell/background.txt")).startsWith("\"" + QByteArray::number(number) + "\","));
    }

    void fontChoices()
    {
        DialogFixture fx;
        Form3 d(fx.main.get());
        QFont f = d.Label1->font();
        f.setItalic(true);
        f.setBold(true);
        d.Label1->setFont(f);
        // Choosing an entry sets that family's own size: 13 for Tahoma, 14 for the other two,
        // keeping bold and italic.
        const struct { const char* entry; double size; } cases[] = {{"Tahoma", 13}, {"Times New Roman", 14}, {"MS Sans Serif", 14}};
        for (const auto& c : cases) {
            chooseFont(d, QString::fromLatin1(c.entry));
            QCOMPARE(d.Label1->font().family(), QString::fromLatin1(c.entry));
            QCOMPARE(d.Label1->font().pointSizeF(), c.size);
            QVERIFY(d.Label1->font().bold() && d.Label1->font().italic()); // style kept
        }
        // Typing a name without choosing an entry changes nothing.
        d.Combo2->setEditText(QStringLiteral("Tahoma"));
        QCOMPARE(d.Label1->font().family(), QStringLiteral("MS Sans Serif"));

        chooseFont(d, QStringLiteral("Tahoma"));
        // Command5 restores MS Sans Serif at 14 with bold and italic off, whatever was chosen
        // before.
        d.Command5_Click();
        QCOMPARE(d.Combo2->currentText(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(d.Label1->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(d.Label1->font().pointSizeF(), 14.0);
        QVERIFY(!d.Label1->font().bold() && !d.Label1->font().italic());
    }

    void moreFonts()
    {
        DialogFixture fx;
        Form3 d(fx.main.get());
        const QFont before = d.Label1->font();
        QFont offered;
        // The chooser gets the sample's font by reference; returning false stands for cancel, so
        // neither the sample nor the combo may change.
        Form3::setFontChooser([&](QFont& font, QWidget*) {
            offered = font;
            return false; // cancelled
        });
        d.Command4_Click();
        QCOMPARE(offered.family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(d.Label1->font(), before);
        QCOMPARE(d.Combo2->currentText(), QStringLiteral("MS Sans Serif"));

        // Returning true with a replaced font: the combo takes the new family even though it is
        // not one of its entries, and the sample takes the whole font, so bold turns off.
        Form3::setFontChooser([](QFont& font, QWidget*) {
            font = QFont(QStringLiteral("Amiri"));
            font.setPointSizeF(18);
            font.setItalic(true);
            return true;
        });
        d.Command4_Click();
        QCOMPARE(d.Combo2->currentText(), QStringLiteral("Amiri"));
        QCOMPARE(d.Label1->font().family(), QStringLiteral("Amiri"));
        QCOMPARE(d.Label1->font().pointSizeF(), 18.0);
        QVERIFY(d.Label1->font().italic() && !d.Label1->font().bold());
        d.Command2_Click();
        QCOMPARE(fx.main->Text4, QStringLiteral("Amiri"));
        // sc.txt ends with size, then bold, then italic: 18, not bold, italic.
        QVERIFY(fx.sc().endsWith(",18,#FALSE#,#TRUE#\r\n"));
    }

    // The font dialog opens on the sample's own font, and OK without a change keeps it.
    void fontDialogOpensOnTheCurrentFont_data()
    {
        QTest::addColumn<QByteArray>("sc");
        QTest::addColumn<QString>("entry"); // a preferred font chosen first, if any
        QTest::newRow("regular 12") << QByteArray("0,100,100,12,#FALSE#,#FALSE#\r\n") << QString();
        QTest::newRow("bold 16") << QByteArray("0,100,100,16,#TRUE#,#FALSE#\r\n") << QString();
        QTest::newRow("Times New Roman bold italic") << QByteArray("0,100,100,12,#TRUE#,#TRUE#\r\n") << "Times New Roman";
    }
    void fontDialogOpensOnTheCurrentFont()
    {
        QFETCH(QByteArray, sc);
        QFETCH(QString, entry);
        suite::installFontSubstitutes(); // the classic names stand for installed families, as in the program
        DialogFixture fx(kStopped, sc);
        Form3 d(fx.main.get());
        if (!entry.isEmpty()) chooseFont(d, entry);
        const QFont before = d.Label1->font();
        const QString family = d.Combo2->currentText();
        QFont shown;
        QString sample;
        // The dialog is accepted without any change, so the sample must stay as it was.
        withFontDialog(d, [&](QFontDialog* dialog) {
            shown = dialog->currentFont();
            if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"))) sample = edit->text();
            dialog->accept();
        });
        // QFontInfo gives the family actually used, since a classic name stands for an installed
        // family and the dialog shows the real one.
        QCOMPARE(shown.family(), QFontInfo(before).family());
        // The dialog deals in whole point sizes, so the sample's size is compared rounded.
        QCOMPARE(shown.pointSize(), qRound(before.pointSizeF()));
        QCOMPARE(shown.bold(), before.bold());
        QCOMPARE(shown.italic(), before.italic());
        // The dialog's sample line is Arabic text, not Qt's Latin default.
        QVERIFY2(isArabic(sample), qPrintable(sample));
        QCOMPARE(d.Combo2->currentText(), family);
        QCOMPARE(d.Label1->font(), before);
        d.Command2_Click();
        QCOMPARE(fx.main->Text4, family);
    }

    // What is changed in the dialog is taken; the rest stays as it was.
    void fontDialogTakesTheChange()
    {
        suite::installFontSubstitutes();
        DialogFixture fx;
        Form3 d(fx.main.get());
        withFontDialog(d, [](QFontDialog* dialog) {
            QFont f = dialog->currentFont();
            f.setPointSize(16);
            dialog->setCurrentFont(f);
            dialog->accept();
        });
        QCOMPARE(d.Combo2->currentText(), QStringLiteral("MS Sans Serif")); // the same family, by its name
        QCOMPARE(d.Label1->font().pointSizeF(), 16.0);
        QVERIFY(!d.Label1->font().bold());
        // A family outside the combo's entries, with a new size and bold, all taken at once.
        withFontDialog(d, [](QFontDialog* dialog) {
            QFont f(QStringLiteral("Amiri"));
            f.setPointSize(14);
            f.setBold(true);
            dialog->setCurrentFont(f);
            dialog->accept();
        });
        QCOMPARE(d.Combo2->currentText(), QStringLiteral("Amiri"));
        QCOMPARE(d.Label1->font().family(), QStringLiteral("Amiri"));
        QCOMPARE(d.Label1->font().pointSizeF(), 14.0);
        QVERIFY(d.Label1->font().bold());
        const QFont before = d.Label1->font();
        // Rejecting the dialog leaves the sample font untouched.
        withFontDialog(d, [](QFontDialog* dialog) { dialog->reject(); });
        QCOMPARE(d.Label1->font(), before);
    }

    void cancelChangesNothing()
    {
        DialogFixture fx;
        const QByteArray scBefore = fx.sc();
        const QByteArray bgBefore = fx.readFile(QStringLiteral("nudgewell/background.txt"));
        {
            Form3 d(fx.main.get());
            // Changes on every tab, including the registration box and the defaults button, all
            // discarded by Command1.
            d.Check1->click();
            d.Option[7]->click();
            chooseFont(d, QStringLiteral("Tahoma"));
            d.Command3_Click();
            d.Command1_Click();
            // Cancel closes the dialog as rejected.
            QCOMPARE(d.result(), int(QDialog::Rejected));
        }
        QCOMPARE(fx.sc(), scBefore);
        QCOMPARE(fx.readFile(QStringLiteral("nudgewell/background.txt")), bgBefore);
        // Nothing may have been registered; the folder need not even exist.
        QVERIFY(!QDir(fx.autostart).exists() || QDir(fx.autostart).isEmpty());
        // The main window keeps the fixture's font, background and flag.
        QCOMPARE(fx.main->Text4, QStringLiteral("MS Sans Serif"));
        QCOMPARE(fx.main->Text5, QStringLiteral("1"));
        QCOMPARE(fx.main->Text6, QStringLiteral("0"));
    }

    // The interval and the stay live in the main window: Apply saves the dialog's choices
    // without a word on them, and Start itself still refuses them as before.
    void applyLeavesTheMainWindowsFieldsToStart_data()
    {
        QTest::addColumn<QByteArray>("background");
        QTest::addColumn<QByteArray>("applied");
        // Apply rewrites only background.txt's first two fields, background 6 and Times New Roman,
        // and copies the rest byte for byte, empty or out of range as they are.
        QTest::newRow("interval never set") << kStopped
                                            << QByteArray("\"6\",\"Times New Roman\",\"0\",\"0\",\"0\",#TRUE#,#FALSE#\r\n");
        QTest::newRow("interval empty") << QByteArray("\"1\",\"MS Sans Serif\",\"0\",\"\",\"\",#FALSE#,#TRUE#\r\n")
                                        << QByteArray("\"6\",\"Times New Roman\",\"0\",\"\",\"\",#FALSE#,#TRUE#\r\n");
        QTest::newRow("stay out of range") << QByteArray("\"1\",\"MS Sans Serif\",\"0\",\"5\",\"2\",#TRUE#,#FALSE#\r\n")
                                           << QByteArray("\"6\",\"Times New Roman\",\"0\",\"5\",\"2\",#TRUE#,#FALSE#\r\n");
    }
    void applyLeavesTheMainWindowsFieldsToStart()
    {
        QFETCH(QByteArray, background);
        QFETCH(QByteArray, applied);
        DialogFixture fx(background);
        {
            Form3 d(fx.main.get());
            d.Option[6]->click();
            chooseFont(d, QStringLiteral("Times New Roman"));
            d.Command2_Click();
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        QVERIFY(fx.boxes.shown().empty());
        // Times New Roman brings size 14 with it; the speeds stay at their stored 100 and 100.
        QVERIFY(fx.sc().startsWith("0,100,100,14,"));
        QCOMPARE(fx.main->Text5, QStringLiteral("6"));
        QCOMPARE(fx.main->Text4, QStringLiteral("Times New Roman"));
        QCOMPARE(fx.readFile(QStringLiteral("nudgewell/background.txt")), applied);
        QVERIFY(!fx.main->running());

        // Pressing Start now raises one box over the interval or stay and leaves the main window
        // stopped.
        fx.main->Command1_Click();
        QCOMPARE(fx.boxes.shown().size(), size_t(1));
        QVERIFY(!fx.main->running());
    }

    // A registration that fails must not leave the flag, the box or sc.txt saying it worked.
    void failedRegistrationIsToldAndNotRecorded()
    {
        // A file where the autostart folder should be makes the write fail; the registry has
        // no such obstacle to put in the way.
        if (!StartUP::caption().contains(QStringLiteral("الجلسة"))) QSKIP("the log-on entry here is not a file");
        DialogFixture fx(kValid);
        // A plain file named blocker means the autostart path under it cannot be made, so the
        // registration write fails.
        fx.writeFile(QStringLiteral("blocker"), "x");
        StartUP::setAutostartDirOverride(fx.path(QStringLiteral("blocker/autostart")));
        Form3 d(fx.main.get());
        d.Check1->click();
        d.Command2_Click();
        QCOMPARE(fx.boxes.shown().size(), size_t(1));
        QVERIFY(fx.boxes.shown()[0].text.contains(QStringLiteral("تعذر")));
        QCOMPARE(fx.boxes.shown()[0].title, QStringLiteral("Nudgewell"));
        // After the failure the flag, the box, sc.txt and background.txt all say the program is
        // not registered.
        QCOMPARE(fx.main->Text6, QStringLiteral("0"));
        QVERIFY(!d.Check1->isChecked());
        QVERIFY(fx.sc().startsWith("0,"));
        QVERIFY(fx.readFile(QStringLiteral("nudgewell/background.txt")).startsWith("\"1\",\"MS Sans Serif\",\"0\","));
    }

    // What Apply chose is what the very next reminder shows.
    void nextReminderShowsTheAppliedChoices()
    {
        DialogFixture fx(kValid);
        {
            Form3 d(fx.main.get());
            d.Option[6]->click();
            chooseFont(d, QStringLiteral("Tahoma"));
            d.Combo1[0]->setCurrentIndex(d.Combo1[0]->findText(QStringLiteral("40")));
            // 40 and 70 are handed on doubled, so the popup gets 80 and 140.
            d.Combo1[1]->setCurrentIndex(d.Combo1[1]->findText(QStringLiteral("70")));
            d.Command2_Click();
        }
        fx.main->Command1_Click();
        Form1* popup = fx.main->popup();
        QVERIFY(popup);
        // Called by hand so the popup reads the applied settings without waiting for the interval.
        popup->Timer4_Timer(); // the preparation the interval tick starts
        QCOMPARE(popup->Text3, QStringLiteral("80"));
        QCOMPARE(popup->Text1, QStringLiteral("140"));
        QCOMPARE(popup->Label1->font().family(), QStringLiteral("Tahoma"));
        // Tahoma's size from the dialog, 13, reaches the popup as well.
        QCOMPARE(popup->Label1->font().pointSize(), 13);
        QCOMPARE(popup->backgroundShown(), 6);
        fx.main->Command2_Click();
    }

    void blinkTogglesTheTwoHalos()
    {
        DialogFixture fx;
        Form3 d(fx.main.get());
        // Before the first tick Command4's halo is 0 and Command2's 0x00FFFFFF.
        QCOMPARE(d.Command4->LightColor(), quint32(0));
        QCOMPARE(d.Command2->LightColor(), quint32(0x00FFFFFF));
        // Each tick swaps both halos between their two colours; a second tick brings back the
        // starting pair.
        d.Timer7_Timer();
        QCOMPARE(d.Command4->LightColor(), quint32(0x00FF0000));
        QCOMPARE(d.Command2->LightColor(), quint32(0x0000FF00));
        d.Timer7_Timer();
        QCOMPARE(d.Command4->LightColor(), quint32(0));
        QCOMPARE(d.Command2->LightColor(), quint32(0x00FFFFFF));
        d.Command2->setLightColor(0x123456);
        // A colour that is neither of Command2's two values is left as it is by the tick.
        d.Timer7_Timer();
        QCOMPARE(d.Command2->LightColor(), quint32(0x123456)); // other colours are left
    }
};

// QTEST_MAIN creates the application the dialogs need and runs every private slot as a test; the
// moc include is required because Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestSettingsDialog)
#include "test_settings_dialog.moc"
