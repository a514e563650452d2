#pragma once
// The settings dialog: the popup's font, background and speeds, and start at log-on.
// Nothing takes effect before Apply; Cancel and the close box drop everything.
#include <QDialog>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QFontDialog;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTabBar;

namespace nudgewell {

class ClockTimer;
class Command;
class DayTab;
class ScreenTab;
class Form2;

class Form3 : public QDialog {
    Q_OBJECT
public:
    // Loads from sc.txt and the main window's fields.
    explicit Form3(Form2* main, QWidget* parent = nullptr);
    ~Form3() override;

    // The font dialog; tests replace it. Gets the starting font, returns false on cancel.
    using FontChooser = std::function<bool(QFont& font, QWidget* parent)>;
    static void setFontChooser(FontChooser chooser);
    // Qt's font dialog as "more fonts" opens it: on font, with an Arabic sample.
    static QFontDialog* makeFontDialog(const QFont& font, QWidget* parent);

    // The value name of the log-on entry: the executable's name without its extension.
    static QString startupValueName();
    // The captions of the tabs, in index order; the program options are on tab kProgramTab.
    static QStringList tabCaptions();
    static constexpr int kProgramTab = 2;

    // Tab control and its pages, in index order.
    QWidget* SSTab1 = nullptr;
    QTabBar* tabs = nullptr;
    QWidget* page[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    DayTab* dayTab = nullptr; // page 3: prayer times
    ScreenTab* screenTab = nullptr; // page 4: the screen, the holds and the route

    // Buttons.
    Command* Command1 = nullptr; // Cancel
    Command* Command2 = nullptr; // Apply
    Command* Command3 = nullptr; // default speed
    Command* Command4 = nullptr; // more fonts
    Command* Command5 = nullptr; // restore the default font

    // Tab 2: program and display options.
    QGroupBox* Frame1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLabel* Label1 = nullptr; // sample: its font is the font being chosen
    QLabel* Problems = nullptr; // damaged values of background.txt
    ClockTimer* Timer7 = nullptr;

    // Tab 0: speeds (index 0 appear, 1 disappear).
    QLabel* Label3 = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* Combo1[2] = {nullptr, nullptr};

    // Tab 1: backgrounds. Option[n] selects background n (1..10); index 0 is unused.
    QLabel* Picture1 = nullptr;
    QWidget* Shape1 = nullptr; // border shown on the default background
    QGroupBox* Frame3 = nullptr;
    QRadioButton* Option[11] = {};

    // Hidden fields.
    QString Text1;                       // start-at-log-on field, "1" or "0"
    QString Text2 = QStringLiteral("No"); // background number being chosen

    // Handlers, public so tests and hosts can drive them as a click would.
    void Command2_Click(); // Apply
    void Command1_Click(); // Cancel
    void Command3_Click(); // default speed
    void Command4_Click(); // more fonts
    void Command5_Click(); // restore the default font
    void Combo2_Click(const QString& entry);
    void Option_Click(int number);
    void Check1_Click();
    void Timer7_Timer();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildUi();
    void load();
    void setSampleFont(const QString& family, double size, bool bold, bool italic);
    int speedShown(int list) const;
    // Why sc.txt could not be written, as a short sentence (empty when unknown).
    static QString scWriteCause();
    int selectedBackground() const;

    Form2* m_main = nullptr;
};

} // namespace nudgewell
