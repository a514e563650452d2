#include "reminder/popup/PhraseFit.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

namespace nudgewell {

namespace {

// Arabic fonts reserve room for stacked marks well beyond what a phrase needs: their own
// spacing is twice the size and leaves five lines in the box. One and a half times the
// size still keeps vowel marks of neighbouring lines apart.
constexpr qreal kSpacing = 1.5;

// Where a line's letters land across, marks and tails included: an Arabic font's marks over a
// line's last letter stand past the line's right end, a tail may reach past its left end.
QPair<qreal, qreal> inkSpan(const QTextLine& line)
{
    qreal left = line.naturalTextRect().left(), right = line.naturalTextRect().right();
    for (const QGlyphRun& run : line.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> at = run.positions();
        for (qsizetype g = 0; g < glyphs.size(); ++g) {
            const QRectF ink = font.boundingRect(glyphs[g]);
            if (ink.isEmpty()) continue;
            left = std::min(left, at[g].x() + ink.left());
            right = std::max(right, at[g].x() + ink.right());
        }
    }
    return {left, right};
}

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
        // The popup clips at the box: a line whose ink is wider than the box breaks shorter,
        // and one whose ink passes the right edge moves left.
        QPair<qreal, qreal> ink = inkSpan(line);
        if (ink.second - ink.first > m_box.width()) {
            line.setLineWidth(m_box.width() - (ink.second - ink.first - m_box.width()));
            ink = inkSpan(line);
        }
        const qreal shift = std::max<qreal>(0, ink.second - m_box.width());
        if (m_lines == 0) {
            m_spacing = std::min(line.height(), kSpacing * size);
            baseline = line.ascent();
        } else {
            baseline += m_spacing;
        }
        // Baselines evenly apart, even where a fallback font makes one line taller.
        line.setPosition(QPointF(-shift, baseline - line.ascent()));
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
