// The reminder's main window, stopped and running, from a throw-away data folder.
#include "gallery/Gallery.h"
#include "gallery/ReminderData.h"
#include "reminder/core/Form2.h"
#include "reminder/core/TrayArea.h"

using namespace nudgewell;

namespace {

QWidget* makeForm2(const QByteArray& background)
{
    static AppDirFixture dir;
    prepareReminderData(dir, "#TRUE#,#FALSE#,#FALSE#\r\n", "0,100,100,12,#FALSE#,#FALSE#\r\n", background);
    // The gallery has no notification area; the window must hide as it would beside one.
    TrayArea::setAvailableOverride(1);
    auto* f = new Form2;
    // A saved interval starts the cycle behind the tray icon; the gallery wants to see it.
    f->show();
    return f;
}

GalleryEntry stopped("nudgewell.Form2", "stopped", [] {
    return makeForm2("\"1\",\"MS Sans Serif\",\"0\",\"0\",\"0\",#TRUE#,#FALSE#\r\n");
});
GalleryEntry running("nudgewell.Form2", "running", [] {
    return makeForm2("\"1\",\"MS Sans Serif\",\"0\",\"5\",\"10\",#FALSE#,#TRUE#\r\n");
});

} // namespace
