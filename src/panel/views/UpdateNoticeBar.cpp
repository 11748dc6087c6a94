/*
 * Lays out and paints one line of text with two text keys at its right. layOut() is the centre:
 * setVersion() and resizeEvent() run it, and it moves the keys, cuts m_shownText to the room left
 * and sets the tooltip. paintEvent() draws that stored text over the veil and measures nothing.
 * The keys' clicks go to the callbacks given at construction.
 */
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
// The small × keeps its size; the area that takes the click is larger.
constexpr int dismissHitSide = 24;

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
    // Overrides the glyph-tight size the key gave itself; layOut() makes up for the added width.
    m_dismiss->setFixedSize(std::max(dismissHitSide, m_dismiss->width()),
                            std::max(dismissHitSide, m_dismiss->height()));
    // The tooltip says where the button goes; a screen reader says what it does.
    m_download->setAccessibleName(QStringLiteral("下载新版 tembrel"));
    // The callbacks are moved into the connections and called without a check, so both must hold a
    // target.
    connect(m_download, &TextKey::clicked, this, [action = std::move(onDownload)] { action(); });
    connect(m_dismiss, &TextKey::clicked, this, [action = std::move(onDismiss)] { action(); });
    repaintOnSchemeChange(*this);
    // Comes last, because layOut() reads the keys and their final sizes.
    setVersion(version);
}

void UpdateNoticeBar::setVersion(const QString& version) {
    m_version = version;
    layOut();
    update();
}

QSize UpdateNoticeBar::sizeHint() const {
    return QSizeF(Constants::panelWidth, Constants::updateNoticeHeight).toSize();
}

void UpdateNoticeBar::layOut() {
    // The × stands at the right edge with its glyph where a glyph-sized key would put it.
    const double padding = Constants::contentPaddingH;
    const double dismissGlyph =
        QFontMetricsF(noticeFont(1)).horizontalAdvance(m_dismiss->text()) + 2 * dismissPadding;
    // Centres the wide key on the glyph's place: with a bar of 300, padding 16, key 24 and glyph
    // 14, it starts at 300 - 16 - 19 = 265 and its centre is 277, as for a 14-wide key at 270.
    const double dismissLeft = width() - padding - (m_dismiss->width() + dismissGlyph) / 2;
    const double downloadLeft = width() - padding - dismissGlyph - itemSpacing - m_download->width();
    const auto centredY = [this](const QWidget* w) { return (height() - w->height()) / 2; };
    m_download->move(int(std::round(downloadLeft)), centredY(m_download));
    m_dismiss->move(int(std::round(dismissLeft)), centredY(m_dismiss));

    const QFontMetricsF metrics(noticeFont());
    const double room = downloadLeft - itemSpacing - padding;
    const QString whole = text();
    if (metrics.horizontalAdvance(whole) <= room) {
        m_shownText = whole;
    } else {
        // Only the version is shortened. With room 208 and 60 for prefix and suffix it gets 148; a
        // negative rest counts as 0.
        const double versionRoom = room - metrics.horizontalAdvance(m_prefix + m_suffix);
        m_shownText =
            m_prefix + metrics.elidedText(m_version, Qt::ElideRight, std::max(0.0, versionRoom)) + m_suffix;
    }
    // An empty string clears the tooltip again once the whole text fits.
    setToolTip(m_shownText == whole ? QString() : whole);
}

void UpdateNoticeBar::resizeEvent(QResizeEvent*) {
    layOut();
}

void UpdateNoticeBar::paintEvent(QPaintEvent*) {
    const OptionalColorScheme scheme = panelColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    ZoneVeil{Constants::zoneTintHeader, scheme}.paint(painter, rect());
    painter.setFont(noticeFont());
    painter.setPen(Constants::Tone::muted.color(scheme));
    // The box runs past the right edge: layOut() is what limits the text, not this width.
    painter.drawText(QRectF(Constants::contentPaddingH, 0, width(), height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_shownText);
}

} // namespace tembrel
