// The reminder popup fully slid in, on each of its ten backgrounds, with the longest
// built-in phrase (it fills the label and shows the wrapping and the cut at its foot);
// "short" shows a one-line phrase, "paused" the pause button in its paused look,
// "largest-size" the longest phrase at the largest size the font dialog offers, fitted.
#include "gallery/Gallery.h"

#include "common/Twips.h"
#include "reminder/core/Form2.h"
#include "reminder/popup/Form1.h"

#include <QFontDatabase>
#include <QLabel>

using namespace nudgewell;

namespace {

QString longestPhrase()
{
    QString best;
    for (const QString& p : Form2::builtInPhrases())
        if (p.size() > best.size()) best = p;
    return best;
}

Form1* popupOn(int background, const QString& phrase)
{
    auto* f = new Form1;
    f->stopAllTimers();
    f->Label1->setText(phrase);
    f->applyBackground(QString::number(background));
    // Fully slid in: 2800 twips high, drawn as on the screen (the window waits off the screen
    // here, where it is not painted).
    f->resize(suite::twSize(3555, 2800));
    f->show();
    f->setUpdatesEnabled(true);
    return f;
}

struct Entries {
    Entries()
    {
        static const char* names[] = {"background1", "background2", "background3", "background4", "background5",
                                      "background6", "background7", "background8", "background9", "background10"};
        for (int n = 1; n <= 10; ++n)
            GalleryEntry("nudgewell.Form1", names[n - 1], [n] { return popupOn(n, longestPhrase()); });
        GalleryEntry("nudgewell.Form1", "short", [] { return popupOn(1, Form2::builtInPhrases().value(0)); });
        GalleryEntry("nudgewell.Form1", "largest-size", [] {
            Form1* f = popupOn(2, longestPhrase());
            QFont font = f->Label1->font();
            font.setPointSize(QFontDatabase::standardSizes().last());
            f->Label1->setFont(font);
            return f;
        });
        GalleryEntry("nudgewell.Form1", "paused", [] {
            Form1* f = popupOn(6, Form2::builtInPhrases().value(62));
            f->Command1_Click();
            return f;
        });
    }
} entries;

} // namespace
