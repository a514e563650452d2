#pragma once
// Lays a phrase out inside the popup's text box: lines wrapped at word boundaries and
// right-aligned in reading order, the line spacing tightened and the font stepped down
// until the whole phrase fits. What still does not fit at the smallest legible size is
// cut at the foot of the box, and only a bounded beginning of any text is ever laid out,
// so an enormous phrase costs no more than one that fills the box.
#include <QFont>
#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>

class QPainter;
class QTextLayout;

namespace nudgewell {

class PhraseFit {
public:
    // Below this size a phrase stops being readable; fitting steps down no further.
    static constexpr int MinPointSize = 8;
    // Far more than the box holds at the smallest size, even in a narrow font.
    static constexpr int MaxChars = 2000;

    PhraseFit();
    PhraseFit(const QString& text, const QFont& font, const QSize& box);
    PhraseFit(PhraseFit&&) noexcept;
    PhraseFit& operator=(PhraseFit&&) noexcept;
    ~PhraseFit();

    // The beginning of text that is ever laid out; a character pair is never split.
    static QString capped(const QString& text);

    QFont font() const { return m_font; }
    qreal lineSpacing() const { return m_spacing; }
    // Every character of the phrase is laid out inside the box.
    bool whole() const { return m_whole && !m_truncated; }
    int lineCount() const { return m_lines; }
    // Where a shown line's text lies, in the box's coordinates.
    QRectF lineRect(int line) const;
    // The union of the shown lines.
    QRectF textRect() const;

    void draw(QPainter* painter, const QPointF& boxTopLeft) const;

private:
    bool layOut(const QFont& font);

    QString m_text;
    QSize m_box;
    QFont m_font;
    qreal m_spacing = 0;
    bool m_whole = true;
    bool m_truncated = false;
    int m_lines = 0;
    std::unique_ptr<QTextLayout> m_layout;
};

} // namespace nudgewell
