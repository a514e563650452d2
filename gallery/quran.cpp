// The Quran searcher's windows.
#include "gallery/Gallery.h"

#include "quran/Form1.h"
#include "quran/Form2.h"
#include "quran/Form4.h"
#include "quran/Form5.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>

using namespace quran;

namespace {

// Builds a main window on the built program's folder, enters the text, chooses whole-word or
// anywhere matching and runs the search as a click would, so the grab shows the results.
Form1* searched(const char* text, bool wholeWord)
{
    auto* w = new Form1(QStringLiteral(QURAN_APP_DIR));
    w->searcht->setText(QString::fromUtf8(text));
    (wholeWord ? w->alone : w->withother)->setChecked(true);
    w->search_Click();
    return w;
}

Form1* suraListed(int sura)
{
    auto* w = new Form1(QStringLiteral(QURAN_APP_DIR));
    // The entries pass the sura from 1, and the box and the handler count from 0, so sura 1
    // selects index 0. Both are set so that the box shows the sura that is listed.
    w->searchname->setCurrentIndex(sura - 1);
    w->searchname_Click(sura - 1);
    return w;
}

// A dialog over a main window that goes with it.
template <typename Dialog>
QWidget* over(Form1* main)
{
    auto* d = new Dialog(main);
    // The gallery grabs and deletes the dialog. The connection then schedules deletion of the main
    // window, so neither outlives the render.
    QObject::connect(d, &QObject::destroyed, main, &QObject::deleteLater);
    return d;
}

GalleryEntry e1("quran.Form1", "empty", [] { return new Form1(QStringLiteral(QURAN_APP_DIR)); });
GalleryEntry e2("quran.Form1", "search", [] { return searched("الرحمن", true); });
GalleryEntry e3("quran.Form1", "search-anywhere", [] { return searched("رحم", false); });
GalleryEntry e3b("quran.Form1", "search-phrase", [] { return searched("يا أيها الذين آمنوا", true); });
GalleryEntry e3c("quran.Form1", "search-split-word", [] { return searched("يا ابن أم", true); });
GalleryEntry e4("quran.Form1", "sura", [] { return suraListed(1); });
GalleryEntry e5("quran.Form1", "sura-long", [] { return suraListed(2); });
// Form5 is shown over a main window that already lists a sura, short or long.
GalleryEntry e6("quran.Form5", "composed", [] { return over<Form5>(suraListed(112)); });
GalleryEntry e7("quran.Form5", "composed-long", [] { return over<Form5>(suraListed(2)); });
GalleryEntry e8("quran.Form2", "about", [] { return new Form2; });
GalleryEntry e9("quran.Form3", "notes", [] { return new Form3; });
GalleryEntry e10("quran.Form4", "failed", [] { return new Form4; });
GalleryEntry e11("quran.Form4", "text", [] {
    auto* w = new Form4;
    w->Text1->setPlainText(QStringLiteral("الإصدار الأول\nلا توجد تحديثات جديدة حاليا.\nشكرا لاستخدامكم البرنامج."));
    return w;
});

} // namespace
