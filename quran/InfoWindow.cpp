/*
 * Gives the small information windows a common base: a fixed size given in twips, right-to-left
 * layout, a grey background and a position centred on the screen. addLabel and addButton place
 * Tahoma labels and push buttons in twip coordinates, each with an accessible name. alignTextRight
 * sets a document's default paragraph alignment.
 */
#include "quran/InfoWindow.h"

#include "common/AppSetup.h"
#include "common/Twips.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTextOption>

namespace quran {

// Only the title and close hints are set, so the frame has no minimise or maximise buttons.
InfoWindow::InfoWindow(QWidget* parent, double widthTwips, double heightTwips)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(suite::twSize(widthTwips, heightTwips));
    QPalette p = palette();
    p.setColor(QPalette::Window, suite::bgrColor(0x00C0C0C0));
    setPalette(p);
    // Needed for the Window palette colour to be painted.
    setAutoFillBackground(true);
    // Runs after setFixedSize, since centring uses width() and height().
    centre();
}

void InfoWindow::centre()
{
    // With a parent, the window centres on the parent's screen; otherwise on its own.
    const QScreen* s = parentWidget() ? parentWidget()->screen() : screen();
    if (!s) return;
    const QRect area = s->availableGeometry();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

QLabel* InfoWindow::addLabel(const QString& text, double x, double y, double w, double h, double pointSize,
                             Qt::Alignment align)
{
    auto* l = new QLabel(text, this);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(pointSize);
    l->setFont(f);
    l->setAlignment(align);
    // Sized to the text, keeping the right edge (or the centre for centred labels).
    const QRect r = suite::twRect(x, y, w, h);
    const QSize hint = l->sizeHint();
    const int height = std::max(r.height(), hint.height());
    // Centred labels centre the hint width on the box; others keep the box's right edge. For
    // example, a box at x 100 with width 200 has right() 299, so a hint of 150 gives a left of
    // 150, ending at 299.
    const int left = (align & Qt::AlignHCenter) ? r.center().x() - hint.width() / 2 : r.right() + 1 - hint.width();
    l->setGeometry(left, r.top(), hint.width(), height);
    // Trimmed so a leading space, as in Label3's text, is not read out.
    l->setAccessibleName(text.trimmed());
    return l;
}

void alignTextRight(QTextDocument* document)
{
    QTextOption option = document->defaultTextOption();
    // AlignAbsolute keeps right meaning the screen's right edge in a right-to-left window.
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    option.setTextDirection(Qt::RightToLeft);
    document->setDefaultTextOption(option);
}

QPushButton* InfoWindow::addButton(const QString& text, double x, double y, double w, double h)
{
    auto* b = new QPushButton(text, this);
    b->setGeometry(suite::twRect(x, y, w, h));
    b->setAccessibleName(text);
    return b;
}

} // namespace quran
