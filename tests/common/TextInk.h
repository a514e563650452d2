#pragma once
// Where a widget's text lands on screen: the widget is drawn once with its text and once
// without, and the pixels that differ are the text's ink.
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

namespace textink {

inline QImage picture(QWidget* w)
{
    QImage image(w->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

inline QRect difference(const QImage& a, const QImage& b)
{
    QRect ink;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ink |= QRect(x, y, 1, 1);
    return ink;
}

// The ink of the text of a label, button or one-line box, in the widget's coordinates.
template <class W>
QRect of(W* w)
{
    const QString text = w->text();
    const QImage with = picture(w);
    w->setText(QString());
    const QImage without = picture(w);
    w->setText(text);
    return difference(with, without);
}

} // namespace textink
