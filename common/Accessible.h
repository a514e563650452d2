#pragma once
#include <QList>
#include <QString>

class QLabel;
class QWidget;

namespace suite {

// A label that shows a value (a count, a class, a status, a phrase) reads as its caption followed
// by what it shows now, e.g. "عدد النتائج: 12", and readers hear of every change of its text.
void exposeLabelValue(QLabel* label, const QString& caption);

// Puts second right after first in the Tab order, as QWidget::setTabOrder does, also when the
// move carries second across the window's own place in the chain.
void setTabOrder(QWidget* first, QWidget* second);

// Chains widgets for Tab the way an Arabic reader scans them: rows from the top (boxes whose tops
// lie within half the smaller height share a row), each row from the right.
void setReadingTabOrder(QList<QWidget*> widgets);

} // namespace suite
