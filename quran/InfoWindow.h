#pragma once
#include <QDialog>

class QLabel;
class QTextDocument;
class QPushButton;

namespace quran {

// Common frame of the searcher's small information windows: a fixed tool window with a close
// box, light grey, in the middle of the screen.
class InfoWindow : public QDialog {
    Q_OBJECT
public:
    InfoWindow(QWidget* parent, double widthTwips, double heightTwips);

protected:
    QLabel* addLabel(const QString& text, double x, double y, double w, double h, double pointSize,
                     Qt::Alignment align = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    QPushButton* addButton(const QString& text, double x, double y, double w, double h);
    void centre();
};

// Lays a text box's paragraphs out right to left, flush with its right edge on screen; a bare
// AlignRight would be mirrored to the left edge in a right-to-left window.
void alignTextRight(QTextDocument* document);

} // namespace quran
