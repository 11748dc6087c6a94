#include "shell/StatusItem.h"

#include "design/TrayDayIcon.h"
#include "design/Typography.h"
#include "platform/TextTrayItem.h"
#include "platform/TrayPresentation.h"

#include <QGuiApplication>
#include <QTimer>
#include <array>

namespace tembrel {

namespace {

constexpr std::array<int, 6> squareIconSides{16, 22, 24, 32, 48, 64};

} // namespace

StatusItem::StatusItem(QObject* parent) : QObject(parent), m_textItem(TextTrayItem::create()) {
    m_menu.setFont(appFont(13, FontWeight::regular));
    connect(&m_menu, &QMenu::aboutToShow, this, &StatusItem::rebuildMenu);
    m_trayIcon.setContextMenu(&m_menu);
    connect(&m_trayIcon, &QSystemTrayIcon::activated, this, &StatusItem::handleActivation);
    if (m_textItem) {
        m_textItem->setMenu(&m_menu);
        connect(m_textItem.get(), &TextTrayItem::activeChanged, this, &StatusItem::chooseHost);
        connect(m_textItem.get(), &TextTrayItem::hostDisplayChanged, this, &StatusItem::publishDisplay);
        connect(m_textItem.get(), &TextTrayItem::activated, this, &StatusItem::clicked);
        connect(m_textItem.get(), &TextTrayItem::contextMenuRequested, this, [this](QPoint position) {
            rebuildMenu();
            m_menu.popup(position);
        });
    }
}

StatusItem::~StatusItem() = default;

void StatusItem::setContent(const StatusItemContent& content) {
    m_trayIcon.setToolTip(content.text);
    m_trayIcon.setIcon(TrayDayIcon::icon(content.dayOfMonth, content.style));
    if (m_textItem) {
        QList<QImage> icons;
        for (int side : squareIconSides)
            icons << TrayDayIcon::image(content.dayOfMonth, content.style, side);
        m_textItem->setIcons(icons);
        m_textItem->setToolTip(content.text);
        m_textItem->setLabel(content.text);
    }
    // Each minute: an XEmbed tray that started after tembrel has no signal of its own.
    publishDisplay();
}

void StatusItem::setMenuBuilder(std::function<void(QMenu&)> builder) {
    m_menuBuilder = std::move(builder);
    rebuildMenu();
}

void StatusItem::show() {
    m_shown = true;
    chooseHost();
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    QTimer::singleShot(trayWaitMsecs, this, [this] {
        if (!hasTray())
            Q_EMIT noTrayFound();
    });
}

bool StatusItem::hasTray() const {
    return (m_textItem && m_textItem->isActive()) || QSystemTrayIcon::isSystemTrayAvailable();
}

QRect StatusItem::geometry() const {
    return m_trayIcon.isVisible() ? m_trayIcon.geometry() : QRect();
}

void StatusItem::handleActivation(QSystemTrayIcon::ActivationReason reason) {
    // Qt opens the context menu itself. A quick second click arrives only as a double click;
    // it is a click like any other (open, then close again), never a lost one.
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
        Q_EMIT clicked(QPoint());
}

void StatusItem::rebuildMenu() {
    m_menu.clear();
    if (m_menuBuilder)
        m_menuBuilder(m_menu);
}

// One item on the tray at a time: our own while a host accepts it, Qt's otherwise. Qt's waits
// for the host's answer: on a StatusNotifierItem host it would show beside ours until then.
void StatusItem::chooseHost() {
    m_trayIcon.setVisible(m_shown && !(m_textItem && (m_textItem->isActive() || !m_textItem->isDecided())));
    publishDisplay();
}

// Qt's item stands in only where no StatusNotifierItem host runs, so it is in an XEmbed tray,
// which shows icons alone.
void StatusItem::publishDisplay() {
    if (!m_shown)
        return;
    TrayDisplay display = TrayDisplay::unknown;
    if (m_textItem && m_textItem->isActive())
        display = m_textItem->hostDisplay();
    else if (QSystemTrayIcon::isSystemTrayAvailable())
        display = TrayDisplay::iconOnly;
    TrayPresentation::shared().publish(display);
}

} // namespace tembrel
