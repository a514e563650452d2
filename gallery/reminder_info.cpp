// The reminder's update window and information windows.
#include "gallery/Gallery.h"

#include "reminder/info/Form6.h"
#include "reminder/info/Instruction.h"
#include "reminder/info/aboutmeform.h"
#include "reminder/info/program.h"
#include "reminder/info/update1.h"

#include <QCoreApplication>
#include <QMouseEvent>

using namespace nudgewell;

namespace {

// Sends one MouseMove to the widget's centre with no button held, so a widget that reacts to the
// pointer shows its hover look in the grab.
void hover(QWidget* target)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
}

// A notes text as the site serves it: '#' ends each line.
const char* const kSampleNotes =
    "الإصدار 3.08 متاح الآن للتنزيل#"
    "- تحسين سرعة ظهور نافذة التذكير#"
    "- إضافة خلفيات جديدة#"
    "- تصحيح بعض الأخطاء#";

// The probe reports a connection, so the check goes on, and the notes come from a data: URL
// holding the percent-encoded sample. The notes therefore load with no network.
update1* updateWithNotes()
{
    update1::setConnectionProbe([] { return true; });
    update1::setNotesUrl(QUrl(QStringLiteral("data:text/plain;charset=utf-8,")
                              + QString::fromUtf8(QUrl::toPercentEncoding(QString::fromUtf8(kSampleNotes)))));
    auto* w = new update1;
    // Starts the check as the button would, so the window is grabbed showing the notes.
    w->Command1_Click();
    return w;
}

GalleryEntry updateStart("nudgewell.update1", "start", [] { return new update1; });
GalleryEntry updateOffline("nudgewell.update1", "not-connected", [] {
    // The probe reports no connection, so the click leaves the window in its not-connected state.
    update1::setConnectionProbe([] { return false; });
    auto* w = new update1;
    w->Command1_Click();
    return w;
});
GalleryEntry updateNotes("nudgewell.update1", "notes", [] { return updateWithNotes(); });

GalleryEntry programStart("nudgewell.program", "start", [] { return new program; });
GalleryEntry programHover("nudgewell.program", "link-hover", [] {
    auto* w = new program;
    // One move event over Label12 puts it in its hover look before the grab.
    hover(w->Label12);
    return w;
});
GalleryEntry aboutStart("nudgewell.aboutmeform", "start", [] { return new aboutmeform; });
GalleryEntry aboutHover("nudgewell.aboutmeform", "ok-hover", [] {
    auto* w = new aboutmeform;
    hover(w->Label9);
    return w;
});
GalleryEntry supportStart("nudgewell.Form6", "start", [] { return new Form6; });
GalleryEntry instructionStart("nudgewell.Instruction", "start", [] { return new Instruction; });

} // namespace
