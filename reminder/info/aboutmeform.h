#pragma once
// About the author: particulars, contact addresses and a round OK label.
#include "reminder/info/InfoWidgets.h"

class QLineEdit;

namespace nudgewell {

class aboutmeform : public info::InfoDialog {
    Q_OBJECT
public:
    explicit aboutmeform(QWidget* parent = nullptr);

    QLabel* Label10 = nullptr;              // the basmala
    QList<QLabel*> fieldLabels;             // name, date of birth, nationality, residence
    QList<QLabel*> valueLabels;
    info::HotLabel* Label9 = nullptr;       // OK
    QLabel* Label11 = nullptr;              // " :للتواصل"
    QList<QLabel*> channelLabels;
    QList<QLineEdit*> contactBoxes;

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};

} // namespace nudgewell
