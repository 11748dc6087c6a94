#include "settings/SettingsView.h"

#include "design/SettingsChrome.h"
#include "design/Typography.h"
#include "preferences/AppSettings.h"
#include "settings/AboutPaneView.h"
#include "settings/AppearancePaneView.h"
#include "settings/GeneralPaneView.h"
#include "settings/SettingsColors.h"
#include "settings/SettingsHairline.h"
#include "settings/SettingsTabBar.h"
#include "settings/SettingsText.h"
#include "settings/SettingsTitlebar.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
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

QWidget* makeBody(const std::array<QWidget*, SettingsTab::caseCount>& panes) {
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    const int horizontal = qRound(Chrome::windowHorizontal);
    layout->setContentsMargins(horizontal, qRound(Chrome::bodyTopPadding), horizontal,
                               qRound(Chrome::bodyBottomPadding));
    layout->setSpacing(0);
    layout->addWidget(makeSaveNotice());
    for (QWidget* pane : panes) {
        layout->addWidget(pane);
    }
    layout->addStretch(1);
    return body;
}

} // namespace

SettingsView::SettingsView(QWidget* parent)
    : QWidget(parent), m_tabState(SettingsTabState::shared()), m_titlebar(new SettingsTitlebar(m_tabState)),
      m_tabBar(new SettingsTabBar(m_tabState)), m_scrollArea(new QScrollArea) {
    m_panes = {new GeneralPaneView, new AppearancePaneView, new AboutPaneView};
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setWidget(makeBody(m_panes));
    // The view paints the background under everything.
    m_scrollArea->setAutoFillBackground(false);
    m_scrollArea->viewport()->setAutoFillBackground(false);
    m_scrollArea->widget()->setAutoFillBackground(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titlebar);
    layout->addWidget(m_tabBar);
    layout->addWidget(new SettingsHairline(0));
    layout->addWidget(m_scrollArea, 1);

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
    for (const SettingsTab each : SettingsTab::allCases()) {
        pane(each)->setVisible(each == tab);
    }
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
