// The settings dialog on each of its tabs, over a throw-away data folder.
#include "gallery/Gallery.h"
#include "gallery/ReminderData.h"
#include "reminder/core/Form2.h"
#include "reminder/settings/Form3.h"

#include <QTabBar>

using namespace nudgewell;

namespace {

QWidget* makeForm3(int tab, int background)
{
    static AppDirFixture dir;
    prepareReminderData(dir, "#TRUE#,#FALSE#,#FALSE#\r\n", "1,100,60,12,#TRUE#,#FALSE#\r\n",
                        "\"" + QByteArray::number(background) + "\",\"MS Sans Serif\",\"1\",\"0\",\"0\",#TRUE#,#FALSE#\r\n");
    static Form2* main = nullptr;
    if (!main) main = new Form2;
    main->Text5 = QString::number(background);
    auto* d = new Form3(main, nullptr);
    d->tabs->setCurrentIndex(tab);
    return d;
}

GalleryEntry program("nudgewell.Form3", "program", [] { return makeForm3(2, 1); });
GalleryEntry speed("nudgewell.Form3", "speed", [] { return makeForm3(0, 1); });
GalleryEntry background1("nudgewell.Form3", "background1", [] { return makeForm3(1, 1); });
GalleryEntry background6("nudgewell.Form3", "background6", [] { return makeForm3(1, 6); });

} // namespace
