/*
 * Describes the hero card to screen readers as a button. The factory, registered once, makes a
 * HeroAccessible for a HeroView; its name is read from the card at each query, and its press
 * action emits the card's clicked signal, so it takes the same path as a mouse click.
 */
#include "panel/views/HeroAccessible.h"

#include "panel/views/HeroView.h"

#include <QAccessibleWidget>

namespace tembrel {

namespace {

class HeroAccessible final : public QAccessibleWidget {
public:
    explicit HeroAccessible(HeroView* hero) : QAccessibleWidget(hero, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: {
            QStringList shown = QStringList{hero()->title()} + hero()->subtitleRows() << hero()->pillText();
            // Blank parts would leave double spaces in the joined name. Trimming matters for the
            // pill, whose text is a lone space when both its labels are empty.
            shown.removeIf([](const QString& part) { return part.trimmed().isEmpty(); });
            return shown.join(u' ');
        }
        case QAccessible::Description:
            return QStringLiteral("打开系统日历");
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }

    void doAction(const QString& name) override {
        if (name == QAccessibleActionInterface::pressAction())
            Q_EMIT hero()->clicked();
    }

private:
    HeroView* hero() const { return static_cast<HeroView*>(widget()); }
};

QAccessibleInterface* heroAccessibleFactory(const QString& key, QObject* object) {
    if (key == QLatin1String(HeroView::staticMetaObject.className()))
        return new HeroAccessible(static_cast<HeroView*>(object));
    // A null result tells Qt that this factory does not handle the object, so it can look further.
    return nullptr;
}

} // namespace

void installHeroAccessibility() {
    // A function-local static is initialised once, so repeated calls do not register the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(heroAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace tembrel
