#pragma once
// Pieces shared by the update window and the information windows: compiled-in texts and
// pictures, read-only text boxes, labels and push buttons placed in twips, and the
// mouse-aware label that serves as a link or as an OK button.
#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QTextEdit>

class QLineEdit;

namespace nudgewell {

class Command;

namespace info {

// A text of data/info as compiled into the program (UTF-8), e.g. "support.txt".
QString resourceText(const QString& name);
// The program's logo: its icon, compiled in with the main window.
inline const char* const kLogo = ":/nudgewell/nudgewell.svg";
// A picture of data/info (e.g. "contact.svg") or a full resource path, drawn at the given size.
QPixmap resourcePicture(const QString& name, const QSize& size);

// A read-only text box of several lines, right to left. The substitute Arabic fonts are
// much taller than the classic ones, so lines are set a quarter closer than the font's
// own spacing to keep the classic number of lines in a box.
class TextBox : public QTextEdit {
    Q_OBJECT
public:
    TextBox(QWidget* parent, Qt::Alignment align);
    // Shows text and puts the box back at the top.
    void setBoxText(const QString& text);
    // Line height in percent of the font's own spacing, for the next setBoxText.
    void setLineHeightPercent(int percent) { m_lineHeight = percent; }
    // Whether every line that holds text lies inside the visible area, at the box's width.
    bool textFits();
    // Shows text with the lines drawn closer, down to minPercent, until it fits; where it
    // still does not fit, a vertical scroll bar appears.
    void setFittedText(const QString& text, int minPercent);

private:
    Qt::Alignment m_align;
    int m_lineHeight = 75;
};

TextBox* makeTextBox(QWidget* parent, const QRect& rect, Qt::Alignment align, bool verticalScrollBar,
                            const QString& accessibleName);
// A read-only one-line text box with centred text.
QLineEdit* makeLineBox(QWidget* parent, const QRect& rect, const QString& text, const QString& accessibleName);
QLabel* makeLabel(QWidget* parent, const QRect& rect, const QString& text, Qt::Alignment align, bool transparent);
QLabel* makePicture(QWidget* parent, const QRect& rect, const QString& pictureName, const QString& accessibleName);
Command* makeButton(QWidget* parent, const QRect& rect, const QString& caption, quint32 foreColor,
                               const QString& accessibleName);

// Text colour of a label or text box (the text role of its palette).
void setTextColor(QWidget* w, const QColor& c);
QColor textColor(const QWidget* w);
inline void setBoxText(TextBox* box, const QString& text) { box->setBoxText(text); }

// A label that reports the mouse as the classic forms saw it: every move over it (with or
// without a button held), a button going down, and a click (left button released over it).
// Enter or Space on it, when it has the keyboard focus, clicks it too.
class HotLabel : public QLabel {
    Q_OBJECT
public:
    explicit HotLabel(QWidget* parent = nullptr);

    // Readers meet a hot label as a link, or as a push button when it stands for one.
    void setActsAsButton(bool button) { m_button = button; }
    bool actsAsButton() const { return m_button; }

Q_SIGNALS:
    void mouseMoved();
    void mouseDown();
    void clicked();

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool m_leftDown = false;
    bool m_button = false;
};

// The four information windows: tool-window border with a close box only, fixed client
// area, right to left, kept out of the taskbar. Sizes and places are in twips.
class InfoDialog : public QDialog {
    Q_OBJECT
public:
    InfoDialog(QWidget* parent, const QString& caption, double clientWidthTw, double clientHeightTw);

protected:
    // Puts the top left corner of the client area at (x, y) from the screen's top left corner.
    void placeClientAt(double xTw, double yTw);
    void placeCentred();
};

// Centres a window's client area on its screen.
void centreOnScreen(QWidget* w);

} // namespace info

} // namespace nudgewell
