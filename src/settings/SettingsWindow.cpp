/*
 * Assembles a frameless window of fixed size from one view that fills it, an overlay that can draw
 * a border, and two shortcuts connected to close. The overlay is outside the layout, so showEvent
 * has to size it, decide whether it is visible and raise it above the view's other children at
 * each show.
 */
#include "settings/SettingsWindow.h"

#include "design/SettingsChrome.h"
#include "platform/WindowBackdrop.h"
#include "settings/SettingsColors.h"
#include "settings/SettingsTab.h"
#include "settings/SettingsView.h"

#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

namespace {

// The 1 px edge, above everything the content draws and transparent to the mouse.
class WindowEdge : public QWidget {
public:
    explicit WindowEdge(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(settingsColors(this).windowEdge, 0));
        painter.setBrush(Qt::NoBrush);
        // The outline reaches one pixel beyond the rectangle's width and height, so 400 × 540 is
        // drawn as 399 × 539 to keep the right and bottom sides inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

SettingsWindow::SettingsWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_view(new SettingsView), m_edge(nullptr) {
    setObjectName(QStringLiteral("tembrel.Settings"));
    setWindowTitle(titleFor(SettingsTab::general));
    setFixedSize(QSizeF(Chrome::windowWidth, Chrome::windowHeight).toSize());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_edge = new WindowEdge(m_view);
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)}) {
        auto* close = new QShortcut(key, this);
        close->setContext(Qt::WindowShortcut);
        connect(close, &QShortcut::activated, this, &QWidget::close);
    }
}

QString SettingsWindow::titleFor(SettingsTab tab) {
    return tab.title() + QStringLiteral(" — tembrel 设置");
}

// False also while the window is hidden, since isVisible() depends on the ancestors being shown.
bool SettingsWindow::drawsEdge() const {
    return m_edge->isVisible();
}

void SettingsWindow::showEvent(QShowEvent* event) {
    // A compositor may have started or stopped since the window was last shown.
    m_edge->setGeometry(rect()); // the view fills the window
    // Decided before the base handler runs and repeated at each show; a compositor that starts or
    // stops while the window stays open has no effect until the next one.
    m_edge->setVisible(!WindowBackdrop::shared().isCompositing());
    m_edge->raise();
    QWidget::showEvent(event);
}

} // namespace tembrel
