/*
 * Shows or hides a title row to match the pin setting and hands its drag pill the current colours.
 * The constructor links the settings' signals to followPinState() and followScheme(), then runs
 * both once for the starting state. Clicks on the close button and cursor requests from the pill
 * leave as this view's own signals.
 */
#include "panel/views/PanelTitleBarView.h"

#include "design/Constants.h"
#include "panel/views/CloseButton.h"
#include "panel/views/DragPill.h"
#include "panel/views/TitleBarItem.h"
#include "preferences/AppSettings.h"

#include <QEvent>

namespace tembrel {

PanelTitleBarView::PanelTitleBarView(QWidget* parent)
    : QWidget(parent), m_closeButton(new CloseButton(this)), m_dragPill(new DragPill(this)) {
    const bool pinned = AppSettings::shared().isPinned();
    m_closeItem = new TitleBarItem(m_closeButton, pinned);
    m_pillItem = new TitleBarItem(m_dragPill, pinned);
    setFixedHeight(qRound(Constants::titleBarHeight));
    connect(m_closeButton, &QAbstractButton::clicked, this, &PanelTitleBarView::closeRequested);
    connect(m_dragPill, &DragPill::cursorRefreshRequested, this, &PanelTitleBarView::cursorRefreshRequested);
    connect(&AppSettings::shared(), &AppSettings::isPinnedChanged, this, &PanelTitleBarView::followPinState);
    connect(&AppSettings::shared(), &AppSettings::themeModeChanged, this, &PanelTitleBarView::followScheme);
    followPinState();
    followScheme();
}

QSize PanelTitleBarView::sizeHint() const {
    return QSizeF(Constants::panelWidth, Constants::titleBarHeight).toSize();
}

bool PanelTitleBarView::itemsVisible() const {
    // Reading one item is enough, as followPinState() gives both the same visibility.
    return m_closeItem->isVisible();
}

OptionalColorScheme PanelTitleBarView::scheme() const {
    return AppSettings::shared().themeMode().resolvedColorScheme();
}

void PanelTitleBarView::resizeEvent(QResizeEvent*) {
    const int inset = qRound(Constants::titleBarCloseInset - CloseButton::margin);
    m_closeButton->move(inset, inset);
    // Integer division: in a 301-wide row a 60-wide pill lands at (301 - 60) / 2 = 120.
    m_dragPill->move((width() - m_dragPill->width()) / 2, 0);
}

// A change of the system's appearance reaches the widgets as a palette change.
void PanelTitleBarView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        followScheme();
    QWidget::changeEvent(event);
}

void PanelTitleBarView::followPinState() {
    const bool pinned = AppSettings::shared().isPinned();
    m_closeItem->setVisible(pinned);
    m_pillItem->setVisible(pinned);
    // The attribute covers child widgets too, so the button and pill stop taking clicks as soon as
    // the panel is unpinned, whatever is still drawn of them.
    setAttribute(Qt::WA_TransparentForMouseEvents, !pinned);
}

void PanelTitleBarView::followScheme() {
    m_dragPill->setScheme(scheme());
}

} // namespace tembrel
