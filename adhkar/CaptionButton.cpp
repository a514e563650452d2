#include "adhkar/CaptionButton.h"

#include <QFontInfo>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>
#include <algorithm>

namespace adhkar {

struct CaptionButton::Layout {
    QFont font;
    qreal lineStep = 0;
    QStringList lines;
    std::vector<qreal> widths;
};

CaptionButton::CaptionButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

namespace {

QStringList breakLines(const QString& text, const QFont& font, qreal width, std::vector<qreal>* widths)
{
    QTextLayout layout(text, font);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
        if (widths) widths->push_back(line.naturalTextWidth());
    }
    layout.endLayout();
    return lines;
}

} // namespace

CaptionButton::Layout CaptionButton::layoutCaption() const
{
    // Arabic fonts reserve room for stacked vowel marks above and below; captions carry none,
    // so lines may sit closer than the font's own spacing. If they still do not fit, the
    // font shrinks a little rather than losing a line.
    const QRect box = rect().adjusted(3, 2, -3, -2);
    Layout out;
    out.font = font();
    for (int attempt = 0; attempt < 8; ++attempt) {
        out.widths.clear();
        out.lines = breakLines(text(), out.font, box.width(), &out.widths);
        const QFontMetricsF fm(out.font);
        out.lineStep = std::min(fm.lineSpacing(), QFontInfo(out.font).pixelSize() * 1.25);
        const bool fitsWidth = std::all_of(out.widths.begin(), out.widths.end(), [&](qreal w) { return w <= box.width() + 0.5; });
        if (fitsWidth && out.lines.size() * out.lineStep <= box.height() + 1) break;
        out.font.setPointSizeF(out.font.pointSizeF() - 0.5);
    }
    return out;
}

QStringList CaptionButton::captionLines() const { return layoutCaption().lines; }

void CaptionButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    p.drawControl(QStyle::CE_PushButton, opt);

    const Layout l = layoutCaption();
    p.setFont(l.font);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // Centre the ink rather than the font's box: Arabic fonts keep much more room below
    // the baseline than above, which would set the caption visibly high.
    const QFontMetricsF fm(l.font);
    const QRectF ink = fm.tightBoundingRect(text());
    const qreal total = l.lines.size() * l.lineStep;
    qreal baseline = (height() - total) / 2.0 + (l.lineStep - ink.height()) / 2.0 - ink.top();
    // A pressed button's caption moves with its face.
    if (isDown()) baseline += 1;
    for (const QString& line : l.lines) {
        const QRectF r(0, baseline - fm.ascent(), width(), fm.height());
        p.drawText(r, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, line);
        baseline += l.lineStep;
    }
}

} // namespace adhkar
