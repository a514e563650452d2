#pragma once
// About the program: its name, version, a word from the author, contact addresses, two
// links and the completion date.
#include "reminder/info/InfoWidgets.h"

#include <QUrl>

namespace nudgewell {

class program : public info::InfoDialog {
    Q_OBJECT
public:
    static const QUrl kSiteUrl;        // the program's web site
    static const QUrl kProgrammingUrl; // a programming web site

    explicit program(QWidget* parent = nullptr);

    QWidget* Picture1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    info::TextBox* Text2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Image1 = nullptr;
    info::TextBox* Text1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label4 = nullptr;
    info::HotLabel* Label12 = nullptr; // link to the program's web site
    info::HotLabel* Label7 = nullptr;  // link to the programming web site
    QLabel* Label6 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label11[2] = {nullptr, nullptr};
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    Command* OkButton = nullptr;

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};

} // namespace nudgewell
