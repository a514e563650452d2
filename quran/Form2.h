/*
 * Declares the about window (Form2) and the notes window (Form3). Both derive from InfoWindow and
 * expose their child widgets as public pointers, which stay null until the constructor creates
 * them as children of the dialog.
 */
#pragma once
#include "quran/InfoWindow.h"

class QFrame;
class QLineEdit;

namespace quran {

// About window.
class Form2 : public InfoWindow {
    Q_OBJECT
public:
    explicit Form2(QWidget* parent = nullptr);

    void Command2_Click(); // opens the notes

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QFrame* Line1 = nullptr;
};

// Notes window, opened from the about window.
class Form3 : public InfoWindow {
    Q_OBJECT
public:
    explicit Form3(QWidget* parent = nullptr);
    // Static, so the notes can be read without building the window; it returns an empty string if
    // the resource cannot be opened.
    static QString notesText();

    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace quran
