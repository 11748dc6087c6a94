/*
 * Shows the selected day as a card with a title, rows of text and a pill, and an optional agenda
 * below them. The setters store their input, fit the rows into a fixed number of lines and ask for
 * a repaint; paintEvent() then draws the rows already chosen. Subtitle rows come first,
 * anniversaries take the lines left over, and the holiday notice gets a line if one is still free.
 * A temporary notice covers all of these rows until its timer or a hide clears it. The card also
 * keeps an application-wide hand cursor while the pointer is on it, outside the agenda.
 */
#include "panel/views/HeroView.h"

#include "design/Constants.h"
#include "design/ContinuousCorners.h"
#include "design/NaturalShadow.h"
#include "design/Typography.h"
#include "model/SystemLog.h"
#include "panel/views/AgendaView.h"
#include "panel/views/HeroSubtitlePacker.h"
#include "panel/views/PanelAccessible.h"
#include "panel/views/PanelColorScheme.h"
#include "panel/views/SchemeRepaint.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace tembrel {

namespace {

QFont titleFont() {
    return Typography::panel.app(Constants::heroTitleFontSize);
}

QFont subtitleFont() {
    return Typography::panel.cjk(Constants::heroSubtitleFontSize, CJKWeight::regular);
}

QFont pillFont() {
    return Typography::panel.app(Constants::heroPillFontSize);
}

QPainterPath capsule(const QRectF& rect) {
    QPainterPath path;
    const double radius = rect.height() / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

HeroView::HeroView(QWidget* parent)
    : QWidget(parent), m_noticeTimer(new QTimer(this)), m_agenda(new AgendaView(this)) {
    m_noticeTimer->setSingleShot(true);
    m_noticeTimer->setInterval(noticeDurationMs);
    // The timer ends a notice by showing an empty one, which also announces the change and
    // repaints.
    connect(m_noticeTimer, &QTimer::timeout, this, [this] { showNotice(QString()); });
    setAttribute(Qt::WA_NoSystemBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(qRound(Constants::heroHeight));
    installPanelAccessibility();
    repaintOnSchemeChange(*this);
    m_agenda->hide();
    connect(m_agenda, &AgendaView::linkClicked, this, &HeroView::linkClicked);
    // The agenda's rows are no way to the system calendar.
    connect(m_agenda, &AgendaView::pointerInside, this, [this](bool inside) {
        // Going from the agenda back to the card brings the hand back; leaving both at once does
        // not, as the card is then no longer under the mouse.
        if (inside)
            popPointingHand();
        else if (underMouse())
            pushPointingHand();
    });
}

HeroView::~HeroView() {
    // The override cursor belongs to the application and would outlast the card.
    popPointingHand();
}

void HeroView::setContent(const QString& title, const QStringList& subtitleItems, const QString& ganZhiLabel,
                          const QString& zodiacLabel) {
    m_title = title;
    m_subtitleRows = subtitleRows(subtitleItems);
    m_ganZhiLabel = ganZhiLabel;
    m_zodiacLabel = zodiacLabel;
    // Must follow the new subtitle rows, whose number decides how many lines the anniversaries
    // get.
    packAnniversaries();
    update();
}

void HeroView::setAnniversaryLines(const QStringList& lines) {
    m_anniversaryLines = lines;
    packAnniversaries();
    update();
}

// An empty text clears the notice and stops the timer. A new text while another is showing
// restarts the timer, so it gets its full time.
void HeroView::showNotice(const QString& text) {
    m_notice = text;
    if (text.isEmpty())
        m_noticeTimer->stop();
    else
        m_noticeTimer->start();
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    update();
}

void HeroView::setHolidayNotice(const QString& notice) {
    m_holidayNotice = notice;
    packAnniversaries();
    update();
}

// Shares out the lines below the title and must run again whenever the subtitle rows, the
// anniversaries or the holiday notice change. If there were 4 lines, 2 subtitle rows and 1
// anniversary would leave one for the holiday notice; 2 anniversaries would leave none.
void HeroView::packAnniversaries() {
    m_anniversaryRows =
        anniversaryRows(m_anniversaryLines, Constants::heroMaxSubtitleLines - m_subtitleRows.size());
    const bool lineFree = m_subtitleRows.size() + m_anniversaryRows.size() < Constants::heroMaxSubtitleLines;
    m_holidayNoticeRow = lineFree ? m_holidayNotice : QString();
}

// When the lines do not all fit, the last free row becomes a count of those left out. Five lines
// in three rows give the first two and "还有 3 个纪念日"; in a single row nothing else is shown, so the
// wording changes to "这天有 5 个纪念日".
QStringList HeroView::anniversaryRows(const QStringList& lines, qsizetype freeRows) {
    if (lines.size() <= freeRows)
        return lines;
    if (freeRows <= 0)
        return {};
    QStringList rows = lines.first(freeRows - 1);
    const qsizetype rest = lines.size() - rows.size();
    rows.append(rows.isEmpty() ? QStringLiteral("这天有 %1 个纪念日").arg(rest)
                               : QStringLiteral("还有 %1 个纪念日").arg(rest));
    return rows;
}

QString HeroView::pillText() const {
    return m_ganZhiLabel + u' ' + m_zodiacLabel;
}

// Packs the items by width in the font they are painted with, then logs and drops the rows beyond
// the capacity. This keeps the free-line count in packAnniversaries() from going below zero.
QStringList HeroView::subtitleRows(const QStringList& items) {
    QStringList lines = HeroSubtitlePacker::pack(items, Constants::heroSubtitleSeparator,
                                                 Constants::heroSubtitleMaxWidth, subtitleFont());
    const qsizetype capacity = Constants::heroMaxSubtitleLines;
    if (lines.size() > capacity) {
        systemLog(QStringLiteral("[HeroView] 次标题装箱后有 %1 行，超过槽位容量（%2），已截断")
                      .arg(lines.size())
                      .arg(capacity));
        lines.resize(capacity);
    }
    return lines;
}

void HeroView::setAgenda(std::optional<std::vector<AgendaItem>> items) {
    using namespace Constants;
    // No value means no agenda and the plain card height. An empty list is a different case: the
    // agenda is still shown, at the height AgendaView gives for zero items.
    if (!items) {
        m_agenda->hide();
        m_agenda->setItems({});
        setFixedHeight(qRound(heroHeight));
        return;
    }
    // Into the lines' bottom padding, which the agenda's own padding takes over.
    const int top = qRound(heroHeight - heroVerticalPadding / 2);
    // Read before the list is moved into the agenda on the next line, after which its size can no
    // longer be relied on.
    const int agendaHeight = AgendaView::heightFor(items->size());
    m_agenda->setItems(std::move(*items));
    setFixedHeight(top + agendaHeight);
    m_agenda->setGeometry(0, top, width(), agendaHeight);
    m_agenda->show();
}

void HeroView::resizeEvent(QResizeEvent*) {
    // Only the width follows the card; the agenda's height is set by setAgenda() from its items.
    m_agenda->resize(width(), m_agenda->height());
}

QPainterPath HeroView::cardShape(const QRectF& heroRect) {
    return continuousRoundedRect(heroRect, Constants::heroCardCornerRadius);
}

void HeroView::paintCardShadow(QPainter& painter, const QRectF& heroRect) {
    NaturalShadow{cardShape(heroRect), Constants::heroCardShadow}.paint(painter);
}

QSize HeroView::sizeHint() const {
    return QSize(qRound(Constants::panelWidth), height());
}

// Sized from the text plus padding on both sides: a text 60 wide with a padding of 10 gives a pill
// 80 wide. It is centred in heroHeight and not in height(), so it stays put when an agenda makes
// the card taller.
QRectF HeroView::pillRect() const {
    using namespace Constants;
    const QFontMetricsF metrics(pillFont());
    const QSizeF size(metrics.horizontalAdvance(pillText()) + 2 * heroPillHorizontalPadding,
                      metrics.height() + 2 * heroPillVerticalPadding);
    // Beside the lines, above any agenda.
    const QRectF content =
        QRectF(0, 0, width(), heroHeight)
            .adjusted(contentPaddingH, heroVerticalPadding, -contentPaddingH, -heroVerticalPadding);
    return QRectF(QPointF(content.right() - size.width(), content.center().y() - size.height() / 2), size);
}

// Draws from back to front: shadow, card, pill, then the text column. The pill comes first because
// its left edge sets the column's width.
void HeroView::paintEvent(QPaintEvent*) {
    using namespace Constants;
    const OptionalColorScheme scheme = panelColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // The card's bottom corners are the panel's: nothing, not even the shadow, goes past them.
    painter.setClipPath(continuousRoundedRect(
        QRectF(0, -heroCardCornerRadius, width(), height() + heroCardCornerRadius), heroCardCornerRadius));
    paintCardShadow(painter, rect());
    painter.fillPath(cardShape(rect()), zoneTintHero.veilColor(scheme));

    const QRectF pill = pillRect();
    const QPainterPath pillShape = capsule(pill);
    NaturalShadow{pillShape, heroPillShadow}.paint(painter);
    painter.fillPath(pillShape, Tone::well.color(scheme));
    // A stroke is centred on its path, so moving the path in by half the border width keeps the
    // border inside the pill; a border of 1 needs 0.5.
    const double inset = heroPillBorderWidth / 2;
    painter.setPen(QPen(Tone::track.color(scheme), heroPillBorderWidth));
    painter.drawPath(capsule(pill.adjusted(inset, inset, -inset, -inset)));
    painter.setFont(pillFont());
    painter.setPen(Tone::ink.color(scheme));
    painter.drawText(pill, Qt::AlignCenter | Qt::TextSingleLine, pillText());

    // The text column takes what the pill leaves; its lines are never cut.
    const double left = contentPaddingH;
    const double columnWidth = pill.left() - heroColumnSpacing - left;
    double y = heroVerticalPadding;
    painter.setFont(titleFont());
    painter.setPen(Tone::ink.color(scheme));
    painter.drawText(QRectF(left, y, columnWidth, heroTitleLineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, m_title);
    y += heroTitleLineHeight + heroLineSpacing;
    painter.setFont(subtitleFont());
    // The notice takes the first line under the title, and the early return leaves out the
    // subtitle, anniversary and holiday rows.
    if (!m_notice.isEmpty()) {
        painter.setPen(Tone::ink.color(scheme));
        painter.drawText(QRectF(left, y, columnWidth, heroSubtitleLineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_notice);
        return;
    }
    painter.setPen(Tone::weekday.color(scheme));
    for (const QString& line : m_subtitleRows) {
        painter.drawText(QRectF(left, y, columnWidth, heroSubtitleLineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, line);
        y += heroSubtitleLineHeight;
    }
    // Marked with the grid's dot and cut to their room: the column beside the pill, or the card's
    // width once a line is clear of the pill.
    const QFontMetricsF metrics(subtitleFont());
    const double textLeft = left + anniversaryMarkDiameter + heroAnniversaryMarkGap;
    for (const QString& line : m_anniversaryRows) {
        const QRectF row(left, y, columnWidth, heroSubtitleLineHeight);
        // With a pill bottom at 60 and a clearance of 4, a row starting at 56 may run to the
        // pill's right edge, while one at 50 stops at the column's.
        const double right = row.top() + heroPillClearance >= pill.bottom() ? pill.right() : row.right();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Tone::anniversary.color(scheme));
        painter.drawEllipse(QRectF(left, row.center().y() - anniversaryMarkDiameter / 2,
                                   anniversaryMarkDiameter, anniversaryMarkDiameter));
        painter.setPen(Tone::ink.color(scheme));
        painter.drawText(QRectF(textLeft, y, right - textLeft, row.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         metrics.elidedText(line, Qt::ElideRight, right - textLeft));
        y += heroSubtitleLineHeight;
    }
    if (!m_holidayNoticeRow.isEmpty()) {
        painter.setPen(Tone::muted.color(scheme));
        // Starts at y as the rows above left it, so it takes the next line down.
        // packAnniversaries() empties this row when no line is free.
        painter.drawText(QRectF(left, y, columnWidth, heroSubtitleLineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         metrics.elidedText(m_holidayNoticeRow, Qt::ElideRight, columnWidth));
    }
}

// Qt keeps override cursors on a stack, so each push needs exactly one pop. The flag makes
// repeated calls harmless: entering the card and then coming back from the agenda cannot push
// twice.
void HeroView::pushPointingHand() {
    if (m_isPointingHandPushed)
        return;
    QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
    m_isPointingHandPushed = true;
}

void HeroView::popPointingHand() {
    // Without this check a second pop, say a leave followed by a hide, could remove an override
    // cursor set elsewhere in the application.
    if (!m_isPointingHandPushed)
        return;
    QGuiApplication::restoreOverrideCursor();
    m_isPointingHandPushed = false;
}

void HeroView::enterEvent(QEnterEvent* event) {
    pushPointingHand();
    QWidget::enterEvent(event);
}

void HeroView::leaveEvent(QEvent* event) {
    popPointingHand();
    QWidget::leaveEvent(event);
}

void HeroView::hideEvent(QHideEvent* event) {
    // Closing the panel under the pointer brings no leave event.
    popPointingHand();
    // A notice belongs to the opening that caused it.
    if (!m_notice.isEmpty())
        showNotice(QString());
    QWidget::hideEvent(event);
}

void HeroView::mousePressEvent(QMouseEvent* event) {
    // Accepting the left press makes the card receive the matching release; other buttons are left
    // to the parent.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void HeroView::mouseReleaseEvent(QMouseEvent* event) {
    // The release arrives here even when the pointer has left the card, so dragging off before
    // letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

} // namespace tembrel
