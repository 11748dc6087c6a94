/*
 * Describes two kinds of widget to assistive technology through interfaces that a factory creates
 * by class name. The interfaces keep no copy of a name, role or state but ask the widget at each
 * call, so they cannot go stale. For a button, the role and the optional on/off state together
 * decide which state flags are set and which action is offered.
 */
#include "settings/SettingsAccessible.h"

#include "settings/SettingsButton.h"
#include "settings/SettingsText.h"

#include <QAccessibleWidget>

namespace tembrel {

namespace {

class SettingsButtonAccessible final : public QAccessibleWidget {
public:
    explicit SettingsButtonAccessible(SettingsButton* button)
        : QAccessibleWidget(button, button->accessibleRole()) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return button()->spokenName();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::Role role() const override { return button()->accessibleRole(); }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (const std::optional<bool> on = button()->accessibleState()) {
            // The same value is reported differently by role: true makes a page tab selected and
            // any other button checked. A button without a value gets neither pair of flags.
            if (role() == QAccessible::PageTab) {
                s.selectable = true;
                s.selected = *on;
            } else {
                s.checkable = true;
                s.checked = *on;
            }
        }
        s.pressed = button()->isDown();
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{activation()} + QAccessibleWidget::actionNames();
    }

    // Goes through click(), so the button's usual signals fire and a disabled button does nothing.
    void doAction(const QString& name) override {
        if (name == activation()) {
            button()->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    SettingsButton* button() const { return static_cast<SettingsButton*>(widget()); }
    // Used both to offer the action and to recognise it in doAction(), so the two names agree. A
    // page tab is pressed, not toggled, although it has a state.
    QString activation() const {
        const bool toggles = button()->accessibleState().has_value() && role() != QAccessible::PageTab;
        return toggles ? QAccessibleActionInterface::toggleAction()
                       : QAccessibleActionInterface::pressAction();
    }
};

class SettingsTextAccessible final : public QAccessibleWidget {
public:
    explicit SettingsTextAccessible(SettingsText* text) : QAccessibleWidget(text, text->accessibleRole()) {}

    QAccessible::Role role() const override { return static_cast<SettingsText*>(widget())->accessibleRole(); }

    QString text(QAccessible::Text t) const override {
        // An accessible name set on the widget wins over the text it shows.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<SettingsText*>(widget())->text();
        }
        return QAccessibleWidget::text(t);
    }
};

// Qt tries the class name of the object and then those of its base classes, so a subclass such as
// SettingsActionButton arrives here under SettingsButton's name. The names come from the
// meta-objects because they include the namespace. Null lets Qt go on looking.
QAccessibleInterface* settingsAccessibleFactory(const QString& key, QObject* object) {
    if (key == QLatin1String(SettingsButton::staticMetaObject.className())) {
        return new SettingsButtonAccessible(static_cast<SettingsButton*>(object));
    }
    if (key == QLatin1String(SettingsText::staticMetaObject.className())) {
        return new SettingsTextAccessible(static_cast<SettingsText*>(object));
    }
    return nullptr;
}

} // namespace

void installSettingsAccessibility() {
    // Each button's constructor calls this; the static initialiser runs once, so the factory is
    // not registered again.
    static const bool installed = [] {
        QAccessible::installFactory(settingsAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace tembrel
