#include "panel/views/UpdateNoticeBar.h"

#include "design/Constants.h"
#include "design/Typography.h"
#include "design/ZoneVeil.h"
#include "panel/views/PanelColorScheme.h"
#include "panel/views/SchemeRepaint.h"
#include "panel/views/TextKey.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace tembrel {

namespace {

constexpr double itemSpacing = 8;
constexpr double dismissPadding = 2;
constexpr double downloadPressedScale = 0.94;
constexpr double dismissPressedScale = 0.9;

QFont noticeFont(double extra = 0) {
    return Typography::panel.app(Constants::updateNoticeFontSize + extra);
}

} // namespace

UpdateNoticeBar::UpdateNoticeBar(const QString& version, std::function<void()> onDownload,
                                 std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent), m_download(new TextKey(QStringLiteral("下载"), noticeFont(), Constants::Tone::ink, 0,
                                              downloadPressedScale, QStringLiteral("打开下载页"), this)),
      m_dismiss(new TextKey(QStringLiteral("×"), noticeFont(1), Constants::Tone::muted, dismissPadding,
                            dismissPressedScale, QStringLiteral("忽略这个版本"), this)) {
    setAttribute(Qt::WA_NoSystemBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(qRound(Constants::updateNoticeHeight));
    // The tooltip says where the button goes; a screen reader says what it does.
    m_download->setAccessibleName(QStringLiteral("下载新版 tembrel"));
    connect(m_download, &TextKey::clicked, this, [action = std::move(onDownload)] { action(); });
    connect(m_dismiss, &TextKey::clicked, this, [action = std::move(onDismiss)] { action(); });
    repaintOnSchemeChange(*this);
    setVersion(version);
}

void UpdateNoticeBar::setVersion(const QString& version) {
    m_text = QStringLiteral("新版 ") + version + QStringLiteral(" 可用");
    layOutButtons();
    update();
}

QSize UpdateNoticeBar::sizeHint() const {
    return QSizeF(Constants::panelWidth, Constants::updateNoticeHeight).toSize();
}

double UpdateNoticeBar::textWidth() const {
    return QFontMetricsF(noticeFont()).horizontalAdvance(m_text);
}

void UpdateNoticeBar::layOutButtons() {
    // The buttons keep to the right edge until the text, which is never cut, pushes them on.
    const double padding = Constants::contentPaddingH;
    const double buttons = m_download->width() + itemSpacing + m_dismiss->width();
    const double left = std::max(padding + textWidth() + itemSpacing, width() - padding - buttons);
    const auto centredY = [this](const QWidget* w) { return (height() - w->height()) / 2; };
    m_download->move(int(std::round(left)), centredY(m_download));
    m_dismiss->move(int(std::round(left + m_download->width() + itemSpacing)), centredY(m_dismiss));
}

void UpdateNoticeBar::resizeEvent(QResizeEvent*) {
    layOutButtons();
}

void UpdateNoticeBar::paintEvent(QPaintEvent*) {
    const OptionalColorScheme scheme = panelColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    ZoneVeil{Constants::zoneTintHeader, scheme}.paint(painter, rect());
    painter.setFont(noticeFont());
    painter.setPen(Constants::Tone::muted.color(scheme));
    painter.drawText(QRectF(Constants::contentPaddingH, 0, textWidth() + 1, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
}

} // namespace tembrel
