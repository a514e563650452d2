// The adhkar window: at start, after a click on short and long entries, and with the credits.
#include "gallery/Gallery.h"
#include "adhkar/Form1.h"

#include <QPushButton>

namespace {

QWidget* afterClick(int button)
{
    auto* f = new adhkar::Form1;
    if (QPushButton* b = f->catalogueButton(button)) b->click();
    return f;
}

GalleryEntry start("adhkar.Form1", "start", [] { return new adhkar::Form1; });
GalleryEntry entry("adhkar.Form1", "entry", [] { return afterClick(63); });
GalleryEntry longest("adhkar.Form1", "verses", [] { return afterClick(18); });
GalleryEntry kursi("adhkar.Form1", "kursi", [] { return afterClick(17); });
GalleryEntry healing("adhkar.Form1", "healing", [] { return afterClick(14); });
GalleryEntry credits("adhkar.Form1", "credits", [] {
    auto* f = new adhkar::Form1;
    f->Command101->click();
    return f;
});

} // namespace
