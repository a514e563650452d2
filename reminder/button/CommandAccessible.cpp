/*
 * Exposes each Command to assistive technology as a push button. A factory, registered once per
 * process, returns the interface only for objects whose class name is exactly Command's and that
 * cast to Command. The interface names the button from its accessible name, else its caption, else
 * its tooltip; reports default, pressed and hot-tracked state from DisplayAsDefault and FaceState;
 * and offers the press action only while enabled, which emits Click directly without running the
 * mouse steps.
 */
#include "reminder/button/Command.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace nudgewell {

using namespace cmdface;

namespace {

class CommandAccessible : public QAccessibleWidget {
public:
    explicit CommandAccessible(Command* w) : QAccessibleWidget(w, QAccessible::Button) {}
    Command* command() const { return static_cast<Command*>(object()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            QString name = widget()->accessibleName();
            if (name.isEmpty())
                name = command()->Caption();
            if (name.isEmpty())
                name = widget()->toolTip();
            return name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.defaultButton = command()->DisplayAsDefault();
        // Pressed and hot-tracked come straight from the face state, so they are never both set.
        s.pressed = command()->FaceState() == Pressed;
        s.hotTracked = command()->FaceState() == Hover;
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << pressAction();
        names << QAccessibleWidget::actionNames();
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction()) {
            // Checked again because an action can be requested by name even when it was not
            // listed.
            if (widget()->isEnabled())
                emit command()->Click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* commandFactory(const QString& className, QObject* object)
{
    // The exact class name is required, so a subclass reports its own name and does not get this
    // interface.
    if (className != QLatin1String(Command::staticMetaObject.className()))
        return nullptr;
    if (auto* command = qobject_cast<Command*>(object))
        return new CommandAccessible(command);
    return nullptr;
}

} // namespace

void cmdface::installCommandAccessibility()
{
    // The static flag makes every Command after the first skip registering the factory again.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(commandFactory);
}

} // namespace nudgewell
