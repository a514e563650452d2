#pragma once
// The phrase-group chooser: which group the reminder draws from (built-in with the user's
// additions, morning, evening), kept in option.txt, and the way into the phrase editor. The
// fourth choice lets the group follow the prayer times (prayer.txt); option.txt then keeps
// naming the group in force, which the main window changes.
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QRadioButton;

namespace nudgewell {

class Adodc;
class Command;
class Form2;

class Form5 : public QWidget {
    Q_OBJECT
public:
    // adodc: the main window's phrase-table access; refill: its RefillPhraseLists.
    Form5(Adodc* adodc, std::function<void()> refill, QWidget* parent = nullptr);
    ~Form5() override;

    // The loaded chooser of this run, or null (the close box unloads it).
    static Form5* loaded();
    // The main window's menu item: loads the chooser if needed (load reads option.txt)
    // and shows it modally; a hidden chooser comes back as it was left.
    static void showFrom(Form2* main);

    QRadioButton* Option1 = nullptr; // built-in group with additions (tb1)
    QRadioButton* Option2 = nullptr; // morning group (tb2)
    QRadioButton* Option3 = nullptr; // evening group (tb3)
    QRadioButton* Option4 = nullptr; // the group follows the prayer times
    Command* Command1 = nullptr;     // editor on the built-in group's additions
    Command* Command2 = nullptr;     // editor on the morning group
    Command* Command3 = nullptr;     // editor on the evening group
    Command* Command4 = nullptr;     // exit
    QLabel* Label1 = nullptr;        // note on the 155 built-in phrases

    // Operations, as the window's controls trigger them.
    void Option_Click(int group); // 1, 2 or 3; 4 for the automatic group
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildUi();
    void Form_Load();
    void chooseGroup(int group, bool writeOption);
    void enableButtons();
    // group.auto of prayer.txt, read, changed and written back; the main window is told.
    void setAutoGroup(bool on);
    void openEditor(bool builtInNote);

    Adodc* m_adodc;
    std::function<void()> m_refill;
    int m_inForce = 1; // the group option.txt names
};

} // namespace nudgewell
