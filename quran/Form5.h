#pragma once
#include <QDialog>

class QPlainTextEdit;

namespace quran {

class Form1;

// The compose window: the listed sura as one running text with verse numbers.
class Form5 : public QDialog {
    Q_OBJECT
public:
    explicit Form5(Form1* main);

    // Builds the running text from the main window's listing into the display box.
    void BuildComposedText();

    QPlainTextEdit* Text2 = nullptr; // display box
    // The work box: the text as it is built, with ordinary spaces (the display box keeps each verse
    // number together with no-break spaces). Never seen, so a plain field rather than a control
    // (laying out a long sura twice costs as much as the composing itself).
    QString Text1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Form1* m_main;
    bool m_built = false;
};

} // namespace quran
