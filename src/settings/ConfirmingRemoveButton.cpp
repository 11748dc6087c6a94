/*
 * Makes a button that acts on the second of two clicks, with a single-shot timer as its only
 * state. While the timer runs the button is armed and a click calls remove; when it runs out, the
 * title and look go back to the start.
 */
#include "settings/ConfirmingRemoveButton.h"

#include "settings/SettingsActionButton.h"

#include <QTimer>

namespace tembrel {

namespace {

// How long a 删除 waits for its confirming second click.
constexpr int confirmMsecs = 4000;

} // namespace

SettingsActionButton* confirmingRemoveButton(std::function<void()> remove) {
    auto* button = new SettingsActionButton(QStringLiteral("删除"));
    auto* timer = new QTimer(button);
    timer->setSingleShot(true);
    timer->setInterval(confirmMsecs);
    QObject::connect(timer, &QTimer::timeout, button, [button] {
        button->setTitle(QStringLiteral("删除"));
        button->setProminent(false);
    });
    QObject::connect(button, &QAbstractButton::clicked, button, [button, timer, remove = std::move(remove)] {
        // With 4000 ms to confirm, a second click after 3 seconds removes, while one after 5
        // seconds only arms the button again.
        if (!timer->isActive()) {
            button->setTitle(QStringLiteral("确认删除"));
            button->setProminent(true);
            timer->start();
            return;
        }
        // remove() comes last, as it can lead to the row that holds this button being taken down.
        timer->stop();
        remove();
    });
    return button;
}

} // namespace tembrel
