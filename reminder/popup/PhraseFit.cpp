#include "reminder/popup/PhraseFit.h"

#include <QFontInfo>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

namespace nudgewell {

namespace {

// Arabic fonts reserve room for stacked marks well beyond what a phrase needs: their own
// spacing is twice the size and leaves five lines in the box. One and a half times the
// size still keeps vowel marks of neighbouring lines apart.
constexpr qreal kSpacing = 1.5;

} // namespace

PhraseFit::PhraseFit() = default;
PhraseFit::PhraseFit(PhraseFit&&) noexcept = default;
PhraseFit& PhraseFit::operator=(PhraseFit&&) noexcept = default;
PhraseFit::~PhraseFit() = default;

QString PhraseFit::capped(const QString& text)
{
    if (text.size() <= MaxChars) return text;
    int n = MaxChars;
    if (text.at(n - 1).isHighSurrogate()) --n;
    return text.left(n);
}

PhraseFit::PhraseFit(const QString& text, const QFont& font, const QSize& box)
    : m_text(capped(text)), m_box(box), m_font(font), m_truncated(m_text.size() < text.size())
{
    m_layout = std::make_unique<QTextLayout>();
    const qreal wanted = font.pointSizeF() > 0 ? font.pointSizeF() : 12;
    auto sized = [&](qreal points) {
        QFont f = font;
        f.setPointSizeF(points);
        return f;
    };
    if (layOut(sized(wanted)) || wanted <= MinPointSize) return;
    // The largest whole size that fits; a phrase that fits nowhere keeps the smallest
    // size and is cut at the foot.
    int lo = MinPointSize, hi = int(std::ceil(wanted)) - 1;
    if (!layOut(sized(lo))) return;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (layOut(sized(mid))) lo = mid;
        else hi = mid - 1;
    }
    layOut(sized(lo));
}

bool PhraseFit::layOut(const QFont& font)
{
    m_font = font;
    m_layout->clearLayout();
    m_layout->setText(m_text);
    m_layout->setFont(font);
    QTextOption option;
    // Without AlignAbsolute a right-to-left layout mirrors AlignRight to the left.
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout->setTextOption(option);

    const qreal size = QFontInfo(font).pixelSize();
    m_spacing = 0;
    m_lines = 0;
    m_whole = true;
    qreal baseline = 0;
    m_layout->beginLayout();
    for (;;) {
        QTextLine line = m_layout->createLine();
        if (!line.isValid()) break;
        line.setLineWidth(m_box.width());
        if (m_lines == 0) {
            m_spacing = std::min(line.height(), kSpacing * size);
            baseline = line.ascent();
        } else {
            baseline += m_spacing;
        }
        // Baselines evenly apart, even where a fallback font makes one line taller.
        line.setPosition(QPointF(0, baseline - line.ascent()));
        if (baseline + line.descent() > m_box.height() + 0.5) {
            m_whole = false;
            break;
        }
        ++m_lines;
    }
    m_layout->endLayout();
    return m_whole;
}

QRectF PhraseFit::lineRect(int line) const
{
    if (!m_layout || line < 0 || line >= m_lines) return QRectF();
    return m_layout->lineAt(line).naturalTextRect();
}

QRectF PhraseFit::textRect() const
{
    QRectF r;
    for (int i = 0; i < m_lines; ++i) r = r.united(lineRect(i));
    return r;
}

void PhraseFit::draw(QPainter* painter, const QPointF& boxTopLeft) const
{
    if (!m_layout) return;
    for (int i = 0; i < m_lines; ++i) m_layout->lineAt(i).draw(painter, boxTopLeft);
}

} // namespace nudgewell
