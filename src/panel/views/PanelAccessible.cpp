/*
 * Gives assistive technology its view of the panel's custom-painted widgets. A factory registered
 * with Qt receives a class name and an object, and returns the matching interface or nullptr. The
 * interfaces read their widget's state at each query, so they hold no copy that could go stale.
 */
#include "panel/views/PanelAccessible.h"

#include "panel/views/DayGridAccessible.h"
#include "panel/views/HeroView.h"
#include "panel/views/RangeReadout.h"

#include <QAccessibleWidget>

namespace tembrel {

namespace {

class HeroAccessible final : public QAccessibleWidget {
public:
    explicit HeroAccessible(HeroView* hero) : QAccessibleWidget(hero, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: {
            // A notice stands in for the subtitle and anniversary rows; the title and pill text
            // are read either way.
            const QStringList below = hero()->notice().isEmpty()
                                          ? hero()->subtitleRows() + hero()->anniversaryRows()
                                          : QStringList{hero()->notice()};
            QStringList shown = QStringList{hero()->title()} + below << hero()->pillText();
            // Blank parts would leave double spaces in the joined name.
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

    // Emits the widget's own clicked signal, so an assistive press reaches the same listeners.
    // Other action names are ignored.
    void doAction(const QString& name) override {
        if (name == QAccessibleActionInterface::pressAction())
            Q_EMIT hero()->clicked();
    }

private:
    HeroView* hero() const { return static_cast<HeroView*>(widget()); }
};

// Its name is the widget's accessible name, which the read-out keeps to what it says, so that a
// reader hears each new count.
class RangeReadoutAccessible final : public QAccessibleWidget {
public:
    explicit RangeReadoutAccessible(RangeReadout* readout)
        : QAccessibleWidget(readout, QAccessible::StaticText) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // A read-out of no days is reported invisible even if its widget is shown.
        s.invisible = s.invisible || static_cast<RangeReadout*>(widget())->dayCount() < 1;
        return s;
    }
};

// The casts rely on the key naming the object's class or a base of it. Taking the name from the
// meta-object includes the namespace, as Qt's key does.
QAccessibleInterface* panelAccessibleFactory(const QString& key, QObject* object) {
    if (QAccessibleInterface* grid = dayGridAccessible(key, object))
        return grid;
    if (key == QLatin1String(HeroView::staticMetaObject.className()))
        return new HeroAccessible(static_cast<HeroView*>(object));
    if (key == QLatin1String(RangeReadout::staticMetaObject.className()))
        return new RangeReadoutAccessible(static_cast<RangeReadout*>(object));
    return nullptr;
}

} // namespace

void installPanelAccessibility() {
    // The initialiser runs on the first call only, so every new month grid can call this.
    static const bool installed = [] {
        QAccessible::installFactory(panelAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace tembrel
