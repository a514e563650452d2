#pragma once
// The adhkar program's one window: the catalogue buttons around two text boxes, the credits
// and exit picture buttons, and two credit lines.
#include "adhkar/AdhkarCatalogue.h"

#include <QWidget>
#include <functional>
#include <map>

class QLabel;
class QPushButton;
class QTextEdit;

namespace adhkar {

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(const AdhkarCatalogue& catalogue = AdhkarCatalogue::builtIn(), QWidget* parent = nullptr);

    static QString textPlaceholder();  // Text1 at start
    static QString notesPlaceholder(); // Text2 at start

    // How the program ends (after the farewell box or through the close box). By default the
    // application quits; tests put a recorder here.
    void setEndProgram(std::function<void()> end) { m_endProgram = std::move(end); }

    QPushButton* catalogueButton(int button) const;

    // Show entry: the entry's remembrance into Text1, then its notes into Text2.
    void showEntry(int button);
    void Command101_Click(); // show credits
    void Command102_Click(); // exit: farewell box, then the end

    QTextEdit* Text1 = nullptr;
    QTextEdit* Text2 = nullptr;
    QPushButton* Command101 = nullptr;
    QPushButton* Command102 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QTextEdit* makeTextBox(const char* name, const QRect& twips, unsigned int bgrTextColour, const QString& accessibleName);
    QLabel* makeCreditLine(const char* name, int top, const QString& text);
    QPushButton* makePictureButton(const char* name, int left, const QIcon& picture, const QCursor& cursor,
                                   const QString& accessibleName);
    void endProgram();
    void setBoxText(QTextEdit* box, const QString& text);

    const AdhkarCatalogue& m_catalogue;
    std::map<int, QPushButton*> m_buttons;
    std::function<void()> m_endProgram;
    bool m_placed = false;
    bool m_ending = false;
};

} // namespace adhkar
