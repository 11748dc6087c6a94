#include "settings/SettingsWindow.h"

#include "design/SettingsChrome.h"
#include "settings/SettingsTab.h"
#include "settings/SettingsView.h"

#include <QShortcut>
#include <QVBoxLayout>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

SettingsWindow::SettingsWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_view(new SettingsView) {
    setObjectName(QStringLiteral("tembrel.Settings"));
    setWindowTitle(SettingsTab(SettingsTab::general).title());
    setFixedSize(QSizeF(Chrome::windowWidth, Chrome::windowHeight).toSize());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    auto* close = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    close->setContext(Qt::WindowShortcut);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

} // namespace tembrel
