// The phrase-group chooser and the phrase editor, over a copy of the shipped phrase database.
#include "gallery/Gallery.h"

#include "reminder/core/Adodc.h"
#include "reminder/core/AppPaths.h"
#include "reminder/core/SettingsFiles.h"
#include "reminder/day/DaySettings.h"
#include "reminder/phrases/Form4.h"
#include "reminder/phrases/Form5.h"
#include "tests/reminder/AppDirFixture.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace nudgewell;

namespace {

// A private installation: the built database copied, a data folder, one added phrase in tb1.
Adodc* store()
{
    static AppDirFixture dir;
    static Adodc* adodc = nullptr;
    // Statics build the installation once; every later entry shares this Adodc, and the fixture's
    // directory lives as long as the program.
    if (adodc) return adodc;
    QFile::copy(QStringLiteral(NUDGEWELL_APP_DIR "/nudgewell.nwd"), AppPaths::phraseDatabase());
    // Owner read and write are set on the copy so it can be written whatever the source file's
    // permissions.
    QFile::setPermissions(AppPaths::phraseDatabase(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    adodc = new Adodc;
    adodc->setConnectionString(Adodc::connectionStringFor(dir.dir.path()));
    adodc->setRecordSource(QStringLiteral("select * from tb1"));
    // A phrase is added only when tb1 opened and held no rows, so a second call or a database that
    // already has rows adds nothing.
    if (adodc->Refresh() && adodc->recordset()->RecordCount() == 0) {
        adodc->recordset()->AddNew();
        adodc->recordset()->setValue(QStringLiteral("thkr"), QStringLiteral("رضيت بالله ربا وبالإسلام دينا وبمحمد نبيا"));
        adodc->recordset()->Update();
    }
    return adodc;
}

Form5* chooser(bool builtIn, bool morning, bool evening, bool automatic = false)
{
    Adodc* a = store();
    day::DaySettings daySettings;
    daySettings.autoGroup = automatic;
    // The day settings are written first, so the chooser reads the automatic-group flag from them.
    day::DaySettingsFile::write(daySettings);
    SettingsFiles::Option o;
    o.builtIn = builtIn;
    o.morning = morning;
    o.evening = evening;
    // When all three flags are false, the option file is removed, so the chooser opens with no
    // option file at all.
    if (builtIn || morning || evening) SettingsFiles::writeOption(o);
    else QFile::remove(SettingsFiles::optionPath());
    return new Form5(a, [] {});
}

// The editor on one table, as the chooser opens it.
Form4* editor(const char* table, bool note)
{
    Adodc* a = store();
    // The shared Adodc may still be on tb1 or on a table an earlier entry chose, so it is closed
    // and reopened on the requested table.
    a->recordset()->Close();
    a->setRecordSource(QStringLiteral("select * from ") + QLatin1String(table));
    a->Refresh();
    Form4::resetRun();
    auto* f = new Form4(a, [] {});
    // Label4 is shown only for the tb1 editor, as the entries pass it.
    f->Label4->setVisible(note);
    return f;
}

GalleryEntry chooserBuiltIn("nudgewell.Form5", "built-in", [] { return chooser(true, false, false); });
GalleryEntry chooserMorning("nudgewell.Form5", "morning", [] { return chooser(false, true, false); });
GalleryEntry chooserAuto("nudgewell.Form5", "automatic", [] { return chooser(false, true, false, true); });
GalleryEntry chooserNone("nudgewell.Form5", "no-option-file", [] { return chooser(false, false, false); });

GalleryEntry editorBuiltIn("nudgewell.Form4", "opened-built-in", [] { return editor("tb1", true); });
GalleryEntry editorMorning("nudgewell.Form4", "opened-morning", [] { return editor("tb2", false); });
GalleryEntry editorAdding("nudgewell.Form4", "adding", [] {
    Form4* f = editor("tb3", false);
    // Enters adding mode, then fills the text box as a user would type.
    f->Command2_Click();
    f->Text1->setPlainText(QStringLiteral("اللهم بك أمسينا وبك أصبحنا"));
    return f;
});
GalleryEntry editorEditing("nudgewell.Form4", "editing", [] {
    Form4* f = editor("tb2", false);
    f->Command3_Click();
    // Editing mode with row 1, the second phrase, selected.
    f->List1->setCurrentRow(1);
    return f;
});
GalleryEntry editorDeleting("nudgewell.Form4", "deleting", [] {
    Form4* f = editor("tb3", false);
    f->Command4_Click();
    // Deleting mode with row 2, the third phrase, selected.
    f->List1->setCurrentRow(2);
    return f;
});
GalleryEntry editorFinished("nudgewell.Form4", "finished", [] {
    Form4* f = editor("tb2", false);
    f->Command3_Click();
    // Enters editing mode and then ends it, giving the finished state.
    f->Command5_Click();
    return f;
});

} // namespace
