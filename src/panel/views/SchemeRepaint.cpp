/*
 * Requests a repaint from two sources, the settings' theme signal and palette events caught by an
 * event filter.
 */
#include "panel/views/SchemeRepaint.h"

#include "preferences/AppSettings.h"

#include <QEvent>
#include <QWidget>

namespace tembrel {

namespace {

class PaletteWatch : public QObject {
public:
    explicit PaletteWatch(QWidget& widget) : QObject(&widget), m_widget(widget) {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_widget && event->type() == QEvent::PaletteChange)
            m_widget.update();
        // False passes the event on, so the widget still handles it itself.
        return false;
    }

private:
    QWidget& m_widget;
};

} // namespace

void repaintOnSchemeChange(QWidget& widget) {
    QObject::connect(&AppSettings::shared(), &AppSettings::themeModeChanged, &widget,
                     [&widget] { widget.update(); });
    // The widget is its QObject parent and deletes it.
    new PaletteWatch(widget);
}

} // namespace tembrel
