// The reminder's windows in states a user trial met: a long phrase in the editor, a failed
// update check, the font dialog of the settings.
#include "gallery/Gallery.h"
#include "gallery/ReminderData.h"

#include "common/ClassicFont.h"
#include "reminder/core/Adodc.h"
#include "reminder/info/NetAccess.h"
#include "reminder/info/update1.h"
#include "reminder/phrases/Form4.h"
#include "reminder/settings/Form3.h"

#include <QFontDialog>
#include <QLabel>

using namespace nudgewell;

namespace {

// A group whose phrases include one of about 300 characters.
Form4* longPhraseEditor(bool deleting)
{
    static AppDirFixture dir;
    const QString longPhrase = QStringLiteral(
        "اللهم أنت ربي لا إله إلا أنت خلقتني وأنا عبدك وأنا على عهدك ووعدك ما استطعت أعوذ بك من شر ما صنعت "
        "أبوء لك بنعمتك علي وأبوء بذنبي فاغفر لي فإنه لا يغفر الذنوب إلا أنت، من قالها من النهار موقنا بها "
        "فمات من يومه قبل أن يمسي فهو من أهل الجنة ومن قالها من الليل وهو موقن بها فمات قبل أن يصبح فهو من أهل الجنة");
    dir.use();
    // Added last, as a phrase just added is.
    dir.makeDatabase({}, {QStringLiteral("رضيت بالله ربا وبالإسلام دينا وبمحمد نبيا"), QStringLiteral("سبحان الله وبحمده"),
                          QStringLiteral("أستغفر الله وأتوب إليه"), QStringLiteral("لا حول ولا قوة إلا بالله"), longPhrase});
    static Adodc* adodc = new Adodc;
    adodc->setConnectionString(Adodc::connectionStringFor(dir.dir.path()));
    adodc->setRecordSource(QStringLiteral("select * from tb2"));
    adodc->Refresh();
    Form4::resetRun();
    auto* f = new Form4(adodc, [] {});
    if (deleting) f->Command4_Click();
    return f;
}

update1* failedCheck(const QUrl& url)
{
    // The network module as built beside the program.
    netaccess::setModuleDir(QStringLiteral(NUDGEWELL_APP_DIR));
    update1::setConnectionProbe([] { return true; });
    update1::setNotesUrl(url);
    auto* w = new update1;
    w->Command1_Click();
    return w;
}

GalleryEntry longRow("nudgewell.Form4", "long-phrase", [] { return longPhraseEditor(false); });
GalleryEntry longRowDeleting("nudgewell.Form4", "long-phrase-deleting", [] { return longPhraseEditor(true); });
// Port 9 of the loopback refuses at once.
GalleryEntry unreachable("nudgewell.update1", "unreachable",
                         [] { return failedCheck(QUrl(QStringLiteral("http://127.0.0.1:9/text8.txt"))); });
GalleryEntry emptyReply("nudgewell.update1", "empty-reply",
                        [] { return failedCheck(QUrl(QStringLiteral("data:text/plain,"))); });
GalleryEntry fontDialog("nudgewell.Form3", "font-dialog", [] {
    // A sample in the classic family at 12 points, not bold.
    QFont f(suite::classicFamily());
    f.setPointSizeF(12);
    return Form3::makeFontDialog(f, nullptr);
});

} // namespace
