/*
 * Gives screen readers the caption and current text of value labels, and sets Tab order across a
 * window. exposeLabelValue installs a Qt accessibility factory once, tags the label with a caption
 * property and removes any interface Qt already cached for it. From then on the factory hands that
 * label a ValueLabelAccessible, which reads its name as caption plus shown text.
 * setReadingTabOrder groups widgets into rows by their boxes in window coordinates and chains them
 * through setTabOrder. setTabOrder lets the window take Tab focus only while QWidget::setTabOrder
 * runs.
 */
#include "common/Accessible.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QWidget>
#include <algorithm>

namespace {

// Property name under which the caption is kept on the label; its presence is all the factory
// checks, so even an empty caption counts.
const char* const kCaption = "suiteValueCaption";

class ValueLabelAccessible : public QAccessibleWidget {
public:
    explicit ValueLabelAccessible(QLabel* l) : QAccessibleWidget(l, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        auto* l = static_cast<QLabel*>(widget());
        if (t == QAccessible::Value) {
            // Rich text is turned into plain text so markup is never read aloud; simplified()
            // folds line breaks and runs of blanks into single spaces.
            const QString shown = l->textFormat() == Qt::PlainText ? l->text()
                                                                   : QTextDocumentFragment::fromHtml(l->text()).toPlainText();
            return shown.simplified();
        }
        if (t == QAccessible::Name) {
            const QString caption = l->property(kCaption).toString();
            const QString value = text(QAccessible::Value);
            // With nothing shown the name is the caption alone, otherwise e.g. "caption: 12".
            return value.isEmpty() ? caption : caption + QStringLiteral(": ") + value;
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* valueLabelFactory(const QString&, QObject* object)
{
    auto* l = qobject_cast<QLabel*>(object);
    // Any other object gets nullptr, which leaves it to the factories and interfaces Qt would use
    // anyway.
    if (l && l->property(kCaption).isValid()) return new ValueLabelAccessible(l);
    return nullptr;
}

} // namespace

void suite::exposeLabelValue(QLabel* label, const QString& caption)
{
    // The static's initializer runs on the first call only, so the factory is installed once per
    // process.
    static const bool installed = (QAccessible::installFactory(valueLabelFactory), true);
    Q_UNUSED(installed);
    label->setProperty(kCaption, caption);
    // QLabel tells readers of a new text only while it has no fixed name of its own.
    label->setAccessibleName(QString());
    // Setting a name earlier may have made and kept the plain label's interface.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(label);
    // Deleting the cached interface by its id makes the next query go through the factories again,
    // which now build ValueLabelAccessible because the caption property is set.
    if (made && !dynamic_cast<ValueLabelAccessible*>(made)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
        // The result is not kept; the call only makes and caches the new interface.
        QAccessible::queryAccessibleInterface(label);
    }
}

void suite::setTabOrder(QWidget* first, QWidget* second)
{
    // Qt leaves the order alone when only unfocusable widgets lie between first and second going
    // back, and counts the window among them; the window takes focus for the moment.
    QWidget* window = first->window();
    // The window's own policy is restored straight after, so the change lasts only for the one
    // call.
    const Qt::FocusPolicy policy = window->focusPolicy();
    window->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(first, second);
    window->setFocusPolicy(policy);
}

void suite::setReadingTabOrder(QList<QWidget*> widgets)
{
    const auto box = [](QWidget* w) { return QRect(w->mapTo(w->window(), QPoint()), w->size()); };
    // Stable sort by top edge; widgets with equal tops keep the order they were given in.
    std::stable_sort(widgets.begin(), widgets.end(), [&](QWidget* a, QWidget* b) { return box(a).top() < box(b).top(); });
    QList<QList<QWidget*>> rows;
    for (QWidget* w : widgets) {
        if (!rows.isEmpty()) {
            const QRect first = box(rows.last().first());
            // A widget joins the current row when its top lies above the row's first top plus half
            // the smaller height: first at top 10, height 20, and w of height 30 gives 10 + 20/2 =
            // 20, so top 19 joins and top 20 starts a new row. Only the row's first widget is
            // compared.
            if (box(w).top() < first.top() + std::min(first.height(), w->height()) / 2) {
                rows.last().append(w);
                continue;
            }
        }
        rows.append({w});
    }
    QWidget* previous = nullptr;
    for (QList<QWidget*>& row : rows) {
        // Within a row the widget whose centre lies further right comes first.
        std::stable_sort(row.begin(), row.end(),
                         [&](QWidget* a, QWidget* b) { return box(a).center().x() > box(b).center().x(); });
        for (QWidget* w : row) {
            // previous carries over between rows, so a row's last widget is chained to the next
            // row's first; a list of one widget makes no call.
            if (previous) setTabOrder(previous, w);
            previous = w;
        }
    }
}
