#pragma once
// Qt 6.4's text boxes read the first format of what they paste without looking whether
// there is one, and crash on a clipboard that offers none (on X11: an empty clipboard, or
// the primary selection of a program that has ended). Such a paste has nothing to insert.
#include <QMimeData>

namespace suite {

template <class TextEdit>
class PasteGuard : public TextEdit {
public:
    using TextEdit::TextEdit;

protected:
    void insertFromMimeData(const QMimeData* source) override
    {
        if (source && !source->formats().isEmpty()) TextEdit::insertFromMimeData(source);
    }
};

} // namespace suite
