#pragma once
// Walks a window as a screen reader sees it: the tree of QAccessibleInterface objects that Qt
// hands to the AT-SPI bridge, and the order in which Tab visits the controls. The checks below are
// the ones every window of the suite must pass; a test adds what is particular to its window.
#include <QAbstractButton>
#include <QAccessible>
#include <QDebug>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QWidget>
#include <algorithm>

namespace a11y {

struct Node {
    QPointer<QObject> object;
    QString id;                // class and object name, for messages
    QAccessible::Role role = QAccessible::NoRole;
    QAccessible::State state;
    QString name, description, value;
    QStringList actions;
    QStringList labelledBy;    // names of the labels tied to this control
    QAccessible::Role parentRole = QAccessible::NoRole;
    int children = 0;
    int depth = 0;
};

// No bridge runs under the offscreen platform; an update handler takes the events a bridge would send.
inline void activate()
{
    if (!QAccessible::isActive()) QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
}

inline QString idOf(QObject* o)
{
    if (!o) return QStringLiteral("<none>");
    QString n = o->objectName();
    if (n.isEmpty())
        if (auto* w = qobject_cast<QWidget*>(o)) n = QLatin1Char('"') + w->accessibleName() + QLatin1Char('"');
    return QString::fromLatin1(o->metaObject()->className()) + QLatin1Char('#') + n;
}

// What a reader speaks as the value: the value text, a numeric value, or the text of a text control.
inline QString valueOf(QAccessibleInterface* i)
{
    QString v = i->text(QAccessible::Value);
    if (v.isEmpty())
        if (QAccessibleValueInterface* vi = i->valueInterface()) v = vi->currentValue().toString();
    if (v.isEmpty())
        if (QAccessibleTextInterface* ti = i->textInterface()) v = ti->text(0, ti->characterCount());
    return v;
}

inline void walkInto(QAccessibleInterface* i, int depth, QList<Node>& out)
{
    if (!i || !i->isValid() || i->state().invisible) return;
    Node n;
    n.object = i->object();
    n.id = idOf(i->object());
    n.role = i->role();
    n.state = i->state();
    n.name = i->text(QAccessible::Name);
    n.description = i->text(QAccessible::Description);
    n.value = valueOf(i);
    if (QAccessibleActionInterface* a = i->actionInterface()) n.actions = a->actionNames();
    for (const auto& rel : i->relations(QAccessible::Label))
        n.labelledBy << rel.first->text(QAccessible::Name);
    // Qt's list and table interfaces report no relations; the buddy is still what ties them.
    if (n.labelledBy.isEmpty() && (n.role == QAccessible::List || n.role == QAccessible::Table || n.role == QAccessible::Tree))
        if (auto* w = qobject_cast<QWidget*>(i->object()); w && w->parentWidget())
            for (QLabel* l : w->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                if (l->buddy() == w) n.labelledBy << l->text();
    n.depth = depth;
    n.children = i->childCount();
    if (QAccessibleInterface* p = i->parent()) n.parentRole = p->role();
    out << n;
    for (int c = 0; c < i->childCount(); ++c) walkInto(i->child(c), depth + 1, out);
}

// Every visible node under window, depth first, the window itself first.
inline QList<Node> walk(QWidget* window)
{
    activate();
    QList<Node> out;
    walkInto(QAccessible::queryAccessibleInterface(window), 0, out);
    return out;
}

inline bool tabStop(QWidget* w, QWidget* window)
{
    return (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled() && !w->focusProxy()
        && w->window() == window;
}

// The controls Tab visits from the first one, in order, as QWidget's focus chain gives them.
inline QList<QWidget*> tabOrder(QWidget* window)
{
    QList<QWidget*> out;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (tabStop(w, window) && !out.contains(w)) out << w;
    return out;
}

inline bool hasArabic(const QString& s)
{
    static const QRegularExpression arabic(QStringLiteral("[\\x{0600}-\\x{06FF}\\x{FB50}-\\x{FDFF}\\x{FE70}-\\x{FEFF}]"));
    return arabic.match(s).hasMatch();
}

inline QString spoken(const QString& s) { return s.simplified().remove(QLatin1Char('&')); }

struct Rules {
    // Inputs, by accessible name, that have no caption of their own on screen.
    QStringList uncaptioned;
};

inline bool isInput(QAccessible::Role r)
{
    return r == QAccessible::EditableText || r == QAccessible::ComboBox || r == QAccessible::SpinBox
        || r == QAccessible::Slider || r == QAccessible::List || r == QAccessible::Table || r == QAccessible::Tree;
}

// Nodes a reader meets as controls or texts; frames, panes and scroll bars only hold them.
inline bool isControl(const Node& n)
{
    switch (n.role) {
    case QAccessible::Client: case QAccessible::Pane: case QAccessible::Window: case QAccessible::Dialog:
    case QAccessible::ScrollBar: case QAccessible::Grip: case QAccessible::Separator: case QAccessible::Indicator:
    case QAccessible::Border: case QAccessible::Whitespace: case QAccessible::ListItem: case QAccessible::Row:
    case QAccessible::Cell: case QAccessible::Column: case QAccessible::ColumnHeader: case QAccessible::RowHeader:
        return n.state.focusable;
    default:
        return true;
    }
}

// Pictures with nothing to press are decoration and may stay silent; so are a label without text
// that nobody can focus (a drawn picture) and an empty frame without a caption.
inline bool isDecoration(const Node& n)
{
    if (n.state.focusable) return false;
    if (n.role == QAccessible::Graphic) return n.actions.isEmpty();
    if (n.role == QAccessible::Grouping) return n.children == 0 && n.name.isEmpty();
    auto* label = qobject_cast<QLabel*>(n.object.data());
    return label && label->text().isEmpty();
}

// The text a label shows, as a reader would speak it.
inline QString shownText(QLabel* label)
{
    return spoken(label->textFormat() == Qt::PlainText ? label->text()
                                                       : QTextDocumentFragment::fromHtml(label->text()).toPlainText());
}

// The faults a reader user would meet in window, one line each; empty when there are none.
inline QStringList problems(QWidget* window, const Rules& rules = {})
{
    QStringList out;
    const QList<Node> nodes = walk(window);
    if (nodes.isEmpty()) return {QStringLiteral("no accessible interface for the window")};
    // A window may carry its program's own name as its title.
    if (nodes.first().name.trimmed().isEmpty()) out << QStringLiteral("window has no name");
    for (const Node& n : nodes.mid(1)) {
        if (!isControl(n) || isDecoration(n)) continue;
        const QString at = n.id + QStringLiteral(" (") + QLatin1String(qAccessibleRoleString(n.role)) + QLatin1Char(')');
        if (n.role == QAccessible::NoRole || (n.role == QAccessible::Client && n.state.focusable))
            out << at + QStringLiteral(": focusable without a role");
        auto* label = qobject_cast<QLabel*>(n.object.data());
        const QString shown = label ? shownText(label) : QString();
        // A combo box is named by its caption's relation; a label or a link may show a name, an
        // address or a number, and then reads as it shows.
        const bool named = hasArabic(n.name) || (n.role == QAccessible::ComboBox && hasArabic(n.labelledBy.join(QLatin1Char(' '))))
            || (!shown.isEmpty() && spoken(n.name) == shown);
        if (!named) out << at + QStringLiteral(": no Arabic name: \"%1\"").arg(n.name);
        // A label's own text must reach the reader, not only a fixed caption set over it.
        if (n.role == QAccessible::StaticText && !shown.isEmpty() && !spoken(n.name).contains(shown) && !spoken(n.value).contains(shown))
            out << at + QStringLiteral(": shows \"%1\" but reads \"%2\"").arg(shown, n.name);
        if (n.role == QAccessible::Button && !n.state.disabled && !n.actions.contains(QAccessibleActionInterface::pressAction()))
            out << at + QStringLiteral(": button without a press action");
        if (n.state.focusable && !n.state.disabled && n.role == QAccessible::StaticText)
            out << at + QStringLiteral(": focusable text that cannot be pressed");
        // The edit line of a combo box is part of the box and goes by its caption.
        if (isInput(n.role) && n.parentRole != QAccessible::ComboBox && n.labelledBy.isEmpty() && !rules.uncaptioned.contains(n.name)
            && !rules.uncaptioned.contains(n.description))
            out << at + QStringLiteral(": input not tied to a caption label");
    }
    // Tab goes right to left along a row, then down to the next row.
    const QList<QWidget*> order = tabOrder(window);
    for (int k = 1; k < order.size(); ++k) {
        const QRect a(order[k - 1]->mapTo(window, QPoint()), order[k - 1]->size());
        const QRect b(order[k]->mapTo(window, QPoint()), order[k]->size());
        // Boxes whose tops lie within half the smaller height share a row.
        const int half = std::min(a.height(), b.height()) / 2;
        const bool earlierRow = b.top() < a.top() - half;
        const bool sameRow = !earlierRow && b.top() < a.top() + half;
        if (earlierRow || (sameRow && b.center().x() > a.center().x()))
            out << QStringLiteral("Tab goes from %1 to %2, against reading order").arg(idOf(order[k - 1]), idOf(order[k]));
    }
    return out;
}

// One line per node, for reading a window's tree when a check fails.
inline QString dump(QWidget* window)
{
    QString s;
    for (const Node& n : walk(window)) {
        s += QString(n.depth * 2, QLatin1Char(' ')) + n.id + QLatin1Char(' ') + QLatin1String(qAccessibleRoleString(n.role))
            + QStringLiteral(" name=\"%1\" value=\"%2\"").arg(n.name, n.value.left(40));
        if (isDecoration(n)) s += QStringLiteral(" (decoration)");
        if (!n.description.isEmpty()) s += QStringLiteral(" description=\"%1\"").arg(n.description);
        if (!n.actions.isEmpty()) s += QStringLiteral(" actions=") + n.actions.join(QLatin1Char(','));
        if (!n.labelledBy.isEmpty()) s += QStringLiteral(" labelledBy=") + n.labelledBy.join(QLatin1Char(','));
        s += QLatin1Char('\n');
    }
    s += QStringLiteral("Tab:");
    for (QWidget* w : tabOrder(window)) {
        const QRect r(w->mapTo(window, QPoint()), w->size());
        s += QStringLiteral(" %1@%2,%3").arg(idOf(w)).arg(r.x()).arg(r.y());
    }
    return s;
}

// Checks window; on a fault, prints the faults and the tree (too long for a test message).
inline bool passes(QWidget* window, const Rules& rules = {})
{
    const QStringList found = problems(window, rules);
    if (found.isEmpty()) return true;
    qWarning().noquote() << found.join(QLatin1Char('\n')) + QStringLiteral("\n--- tree:\n") + dump(window);
    return false;
}

// The node of object o in window's tree.
inline Node nodeOf(QWidget* window, QObject* o)
{
    for (const Node& n : walk(window))
        if (n.object == o) return n;
    return {};
}

} // namespace a11y
