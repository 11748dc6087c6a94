#include "settings/LicencesWindow.h"

#include "design/Typography.h"
#include "preferences/AppSettings.h"
#include "settings/SettingsColors.h"
#include "settings/SettingsOverlayScrollBar.h"
#include "settings/ThirdPartyCredits.h"

#include <QEvent>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

namespace tembrel {

namespace {

// Wide enough for the notices' lines, which are broken at 95 characters.
constexpr QSize windowSize(640, 600);
constexpr int textMargin = 20;
constexpr double bodySize = 11.5;
constexpr int titleBarAllowance = 32;

// The texts keep their own line breaks and indents, but in the body's face: Qt sets
// preformatted text in a typewriter face.
QString asParagraph(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        qsizetype indent = 0;
        while (indent < line.size() && line[indent] == QLatin1Char(' ')) {
            ++indent;
        }
        lines.append(QStringLiteral("&nbsp;").repeated(indent) + line.mid(indent).toHtmlEscaped());
    }
    return QStringLiteral("<p>") + lines.join(QStringLiteral("<br/>")) + QStringLiteral("</p>");
}

} // namespace

LicencesWindow::LicencesWindow(QWidget* parent) : QWidget(parent, Qt::Window), m_text(new QTextBrowser) {
    setWindowTitle(QStringLiteral("第三方许可证 — tembrel"));
    resize(windowSize);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setOpenLinks(false);
    m_text->setFont(Typography::global.app(bodySize));
    m_text->document()->setDocumentMargin(textMargin);
    m_text->setHtml(documentHtml());
    new SettingsOverlayScrollBar(m_text);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)}) {
        auto* close = new QShortcut(key, this);
        close->setContext(Qt::WindowShortcut);
        connect(close, &QShortcut::activated, this, &QWidget::close);
    }
    connect(&AppSettings::shared(), &AppSettings::themeModeChanged, this, &LicencesWindow::applyTheme);
    applyTheme();
}

QString LicencesWindow::documentHtml() {
    QString html = asParagraph(thirdPartyNotices());
    for (const QList<ThirdPartyCredit>* credits : {&softwareCredits(), &dataCredits()}) {
        for (const ThirdPartyCredit& credit : *credits) {
            for (const QString& file : credit.licenceFiles) {
                html += QStringLiteral("<h3>") + credit.creditText().toHtmlEscaped() +
                        QStringLiteral("</h3>") + asParagraph(licenceText(file));
            }
        }
    }
    return html;
}

void LicencesWindow::showEvent(QShowEvent* event) {
    // The first time over the window it was opened from.
    if (!m_placed && parentWidget() != nullptr) {
        QRect frame = frameGeometry();
        frame.moveCenter(parentWidget()->window()->frameGeometry().center());
        if (const QScreen* screen = parentWidget()->screen()) {
            // On the screen, its title bar (which the frame does not count yet) too.
            const QRect room = screen->availableGeometry().adjusted(0, titleBarAllowance, 0, 0);
            frame.setSize(frame.size().boundedTo(room.size()));
            frame.moveTop(std::max(room.top(), std::min(frame.top(), room.bottom() - frame.height())));
            resize(frame.size());
        }
        move(frame.topLeft());
        m_placed = true;
    }
    QWidget::showEvent(event);
}

void LicencesWindow::applyTheme() {
    setSettingsColors(this, AppSettings::shared().themeMode().resolvedColorScheme());
}

void LicencesWindow::changeEvent(QEvent* event) {
    // With the system theme, follow the desktop when its palette changes.
    if (event->type() == QEvent::ApplicationPaletteChange) {
        applyTheme();
    }
    QWidget::changeEvent(event);
}

} // namespace tembrel
