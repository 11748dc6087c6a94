#include "settings/SettingsView.h"

#include "design/SettingsChrome.h"
#include "design/Typography.h"
#include "preferences/AppSettings.h"
#include "settings/AboutPaneView.h"
#include "settings/AnniversaryPaneView.h"
#include "settings/AppearancePaneView.h"
#include "settings/CalendarPaneView.h"
#include "settings/GeneralPaneView.h"
#include "settings/SettingsColors.h"
#include "settings/SettingsHairline.h"
#include "settings/SettingsOverlayScrollBar.h"
#include "settings/SettingsTabBar.h"
#include "settings/SettingsText.h"
#include "settings/SettingsTitlebar.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

namespace {

// Above every pane while the settings file cannot keep changes.
SettingsText* makeSaveNotice() {
    const AppSettings& settings = AppSettings::shared();
    auto* notice = new SettingsText(settings.cannotSaveNotice(),
                                    Typography::global.cjk(Chrome::captionSize, CJKWeight::regular),
                                    &SettingsColors::textSecondary);
    notice->setVisible(!settings.canSave());
    QObject::connect(&settings, &AppSettings::canSaveChanged, notice, [notice, &settings](bool canSave) {
        notice->setText(settings.cannotSaveNotice());
        notice->setVisible(!canSave);
    });
    return notice;
}

// A pane at its natural height under the body's padding, with the save notice above it,
// scrolling with a thin bar of our own when it is taller than the window. The page itself takes
// no focus: Tab goes from control to control. The view paints the background under everything.
QScrollArea* makePage(QWidget* pane) {
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    const int horizontal = qRound(Chrome::windowHorizontal);
    layout->setContentsMargins(horizontal, qRound(Chrome::bodyTopPadding), horizontal,
                               qRound(Chrome::bodyBottomPadding));
    layout->setSpacing(0);
    layout->addWidget(makeSaveNotice());
    layout->addWidget(pane);
    layout->addStretch(1);
    body->setAutoFillBackground(false);

    auto* page = new QScrollArea;
    page->setFrameShape(QFrame::NoFrame);
    page->setFocusPolicy(Qt::NoFocus);
    page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->setWidgetResizable(true);
    page->setWidget(body);
    page->setAutoFillBackground(false);
    page->viewport()->setAutoFillBackground(false);
    new SettingsOverlayScrollBar(page);
    return page;
}

} // namespace

SettingsView::SettingsView(QWidget* parent)
    : QWidget(parent), m_tabState(SettingsTabState::shared()), m_titlebar(new SettingsTitlebar(m_tabState)),
      m_tabBar(new SettingsTabBar(m_tabState)), m_pages(new QStackedWidget) {
    m_panes = {new GeneralPaneView, new AppearancePaneView, new AnniversaryPaneView, new CalendarPaneView,
               new AboutPaneView};
    for (QWidget* pane : m_panes) {
        m_pages->addWidget(makePage(pane));
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabBar);
    layout->addWidget(new SettingsHairline(0));
    layout->addWidget(m_pages, 1);
    // Tab goes as one reads: the tabs, the shown pane's controls, the close control last. Qt's
    // order is the order in which the widgets join the view, so the title area, on top, joins last.
    layout->insertWidget(0, m_titlebar);

    connect(&m_tabState, &SettingsTabState::selectionChanged, this, &SettingsView::showPane);
    connect(&AppSettings::shared(), &AppSettings::themeModeChanged, this, &SettingsView::applyTheme);
    showPane(m_tabState.selection());
    applyTheme();
}

void SettingsView::applyTheme() {
    m_scheme = AppSettings::shared().themeMode().resolvedColorScheme();
    setSettingsColors(this, m_scheme);
}

void SettingsView::showPane(SettingsTab tab) {
    const int next = static_cast<int>(index(tab));
    if (next == m_pages->currentIndex()) {
        return;
    }
    // Another pane starts at its top, not at the offset the last one was left at.
    static_cast<QScrollArea*>(m_pages->widget(next))->verticalScrollBar()->setValue(0);
    m_pages->setCurrentIndex(next);
}

void SettingsView::changeEvent(QEvent* event) {
    // With the system theme, follow the desktop when its palette changes.
    if (event->type() == QEvent::ApplicationPaletteChange) {
        applyTheme();
    }
    QWidget::changeEvent(event);
}

void SettingsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), settingsColors(this).background);
}

} // namespace tembrel
