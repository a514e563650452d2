#pragma once
// A push button whose caption wraps onto several lines, centred, like the classic
// command button: the catalogue's captions are longer than their buttons are wide.
#include <QPushButton>

namespace adhkar {

class CaptionButton : public QPushButton {
    Q_OBJECT
public:
    explicit CaptionButton(const QString& caption, QWidget* parent = nullptr);

    // The caption as laid out: one string per line (for tests and the gallery).
    QStringList captionLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Layout;
    Layout layoutCaption() const;
};

} // namespace adhkar
