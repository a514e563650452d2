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

GalleryEntry start("adhkar", "start", [] { return new adhkar::Form1; });
GalleryEntry entry("adhkar", "entry", [] { return afterClick(63); });
GalleryEntry longest("adhkar", "verses", [] { return afterClick(18); });
GalleryEntry kursi("adhkar", "kursi", [] { return afterClick(17); });
GalleryEntry healing("adhkar", "healing", [] { return afterClick(14); });
GalleryEntry credits("adhkar", "credits", [] {
    auto* f = new adhkar::Form1;
    f->Command101->click();
    return f;
});

} // namespace
