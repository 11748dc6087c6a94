/*
 * Keeps a centred title and a close button in a fixed-height strip and turns left-button drags
 * into window moves. The title follows the tab state's signal. A press first offers the move to
 * the platform; m_dragOffset is set only when that is refused, and mouseMoveEvent then moves the
 * window by hand.
 */
#include "settings/SettingsTitlebar.h"

#include "design/SettingsChrome.h"
#include "design/Typography.h"
#include "settings/SettingsCloseButton.h"
#include "settings/SettingsTab.h"
#include "settings/SettingsText.h"

#include <QMouseEvent>
#include <QWindow>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

namespace {

constexpr int closeMargin = 8;
// The window draws its own title area at this height; no platform title bar lies over the
// content, so there is nothing to measure.
constexpr qreal titleBarHeight = 28;

} // namespace

SettingsTitlebar::SettingsTitlebar(SettingsTabState& state, QWidget* parent)
    : QWidget(parent),
      m_title(new SettingsText(state.selection().title(),
                               Typography::global.cjk(Chrome::titlebarFontSize, CJKWeight::medium),
                               &SettingsColors::textPrimary, SettingsText::Lines::single, this)),
      m_close(new SettingsCloseButton(this)) {
    setFixedHeight(qRound(titleBarHeight));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setAccessibleRole(QAccessible::Heading);
    connect(&state, &SettingsTabState::selectionChanged, m_title,
            [this](SettingsTab tab) { m_title->setText(tab.title()); });
    // window() is looked up at the click because the titlebar can be built without a parent and
    // placed in a window later.
    connect(m_close, &QAbstractButton::clicked, this, [this] { window()->close(); });
}

void SettingsTitlebar::resizeEvent(QResizeEvent*) {
    // The title spans the whole strip so that its text centres on the window, not on the space
    // left of the button.
    m_title->setGeometry(rect());
    m_close->move(width() - closeMargin - m_close->width(), (height() - m_close->height()) / 2);
}

void SettingsTitlebar::mousePressEvent(QMouseEvent* event) {
    m_dragOffset.reset();
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    QWindow* handle = window()->windowHandle();
    if (handle == nullptr || !handle->startSystemMove()) {
        // A press at (500, 300) on a window at (450, 290) stores (50, 10); moving to (520, 310)
        // then puts the window at (470, 300).
        m_dragOffset = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
    }
    event->accept();
}

void SettingsTitlebar::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragOffset && (event->buttons() & Qt::LeftButton)) {
        window()->move(event->globalPosition().toPoint() - *m_dragOffset);
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

} // namespace tembrel
