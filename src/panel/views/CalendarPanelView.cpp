#include "panel/views/CalendarPanelView.h"

#include "calendar/CalendarKeyboardNavigation.h"
#include "calendar/CalendarViewModel.h"
#include "design/Constants.h"
#include "design/ContinuousCorners.h"
#include "design/Motion.h"
#include "design/MotionPreferences.h"
#include "design/NaturalShadow.h"
#include "design/ShadowRaster.h"
#include "design/TranslucentBackground.h"
#include "design/Typography.h"
#include "design/ZoneVeil.h"
#include "panel/views/HeaderView.h"
#include "panel/views/HeroView.h"
#include "panel/views/InterruptibleScrollView.h"
#include "panel/views/MonthListView.h"
#include "panel/views/SchemeRepaint.h"
#include "panel/views/UpdateNoticeBar.h"
#include "preferences/AppSettings.h"
#include "update/UpdateViewModel.h"

#include <QGraphicsOpacityEffect>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPathStroker>
#include <cmath>

namespace tembrel {

namespace {

int px(double v) {
    return int(std::lround(v));
}

QPainterPath cardOutline(const QRectF& card) {
    return continuousRoundedRect(card, Constants::cornerRadius);
}

// Clips to the card's rounded outline. Where the exposed area lies between the rounded corners
// and the straight stretches of the left and right edges fall on whole device pixels, a
// rectangle cuts exactly as the outline would, without the outline rasterized for every frame.
void clipToCard(QPainter& painter, const QRectF& card, const QPainterPath& outline, const QRect& exposed) {
    const double corner = continuousCornerExtent(Constants::cornerRadius);
    const QTransform toDevice = painter.combinedTransform();
    const QRectF onDevice = toDevice.mapRect(card);
    const auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    if (card.adjusted(0, corner, 0, -corner).contains(QRectF(exposed)) &&
        toDevice.type() <= QTransform::TxScale && whole(onDevice.left()) && whole(onDevice.right()))
        painter.setClipRect(card);
    else
        painter.setClipPath(outline);
}

double shadowOpacityFor(bool pinned) {
    return (pinned ? Constants::shadowPinned : Constants::shadowUnpinned).opacity;
}

// The dragged rectangle's outline: a wide, blurred, translucent stroke in the glow colour
// under a thin stroke of `line`.
void paintGlowingOutline(QPainter& painter, const QPainterPath& shape, QColor line) {
    constexpr double lineWidth = 2;
    constexpr double glowSpread = 20;
    constexpr double glowBlur = 15;
    constexpr double glowStrength = 0.35;
    const QColor glowColor = QColor::fromRgbF(0.502f, 0.565f, 1.0f, 1.0f);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The glow: the wide stroke as a filled shape, blurred in device pixels.
    QPainterPathStroker stroker;
    stroker.setWidth(glowSpread);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    const QTransform toDevice = painter.combinedTransform();
    const QPainterPath glow = toDevice.map(stroker.createStroke(shape));
    const QRectF bounds = glow.boundingRect();
    const double scale = std::sqrt(std::abs(toDevice.determinant()));
    const DeviceShadowLayer layer{glowBlur * scale, QPointF(0, 0), 1};
    ShadowImage blurred = renderShadow(glow.translated(-bounds.topLeft()), {&layer, 1}, glowColor.rgb());
    // Drawn pixel for pixel: with the transform reset, the painter still counts in points.
    const qreal ratio = painter.device()->devicePixelRatio();
    blurred.image.setDevicePixelRatio(ratio);
    painter.resetTransform();
    painter.setOpacity(painter.opacity() * glowStrength * glowColor.alphaF());
    painter.drawImage(QPointF(bounds.topLeft().toPoint() - blurred.shapeOrigin) / ratio, blurred.image);
    painter.restore();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(line, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    painter.restore();
}

} // namespace

// Laid over the month list: the glowing outline of the rectangle being dragged, changed
// without animation, or nothing while no rectangle is dragged. Takes no pointer input.
class CalendarPanelView::DragOverlay : public QWidget {
public:
    DragOverlay(DragSelectionModel& model, QWidget* parent) : QWidget(parent), m_model(&model) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        // Hidden while there is nothing to outline: a shown overlay takes a paint event for
        // every frame of the list under it.
        hide();
        connect(&model, &DragSelectionModel::rectChanged, this, [this] {
            setVisible(m_model && m_model->rect());
            update();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const std::optional<QRectF> rect = m_model ? m_model->rect() : std::nullopt;
        if (!rect)
            return;
        QPainter painter(this);
        // A rectangle of no width or height still draws, as a dot or a line at its place.
        const auto* view = static_cast<const CalendarPanelView*>(parentWidget());
        paintGlowingOutline(painter, continuousRoundedRect(*rect, Constants::dragRectCornerRadius),
                            view->dragOutlineColor());
    }

private:
    QPointer<DragSelectionModel> m_model;
};

// Drawn over everything in the card, taking no pointer input: the hero's shadow where it rises
// above the hero into the month list, and the card's outline.
class CalendarPanelView::CardOverlay : public QWidget {
public:
    explicit CardOverlay(CalendarPanelView& view) : QWidget(&view), m_view(view) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    // Masked to what it draws, so that the month list's frames, which change nothing of it, do
    // not repaint it: the outline along the edges with the corners, and the band above the hero
    // that its shadow reaches. To be called once the card and the hero are laid out.
    void followLayout() {
        using namespace Constants;
        const QRect card = rect();
        const int edge = int(std::ceil(panelEdgeWidth)) + 1; // and the antialiased fringe
        const int corner = int(std::ceil(continuousCornerExtent(cornerRadius))) + edge;
        QRegion drawn = QRegion(card) - QRegion(card.adjusted(edge, edge, -edge, -edge));
        for (const QPoint at :
             {card.topLeft(), card.topRight() - QPoint(corner - 1, 0),
              card.bottomLeft() - QPoint(0, corner - 1), card.bottomRight() - QPoint(corner - 1, corner - 1)})
            drawn += QRect(at, QSize(corner, corner));
        const int heroTop = heroTopInOverlay();
        const int reach = int(std::ceil(NaturalShadow::reach(heroCardShadow)));
        m_shadowBand = QRect(0, heroTop - reach, card.width(), reach) & card;
        drawn += m_shadowBand;
        m_clearOfOutline = card.adjusted(edge, corner, -edge, -corner);
        m_outline = cardOutline(QRectF(card));
        // Stroked inside the border: the path inset by half the line.
        const double inset = panelEdgeWidth / 2;
        m_edge =
            continuousRoundedRect(QRectF(card).adjusted(inset, inset, -inset, -inset), cornerRadius - inset);
        setMask(drawn);
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        using namespace Constants;
        const QRectF card(QPointF(0, 0), QSizeF(size()));
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);

        if (event->rect().intersects(m_shadowBand)) {
            const QRectF hero = QRectF(m_view.m_hero->geometry()).translated(-QPointF(pos()));
            painter.save();
            clipToCard(painter, card, m_outline, m_shadowBand);
            painter.setClipRect(QRectF(card.topLeft(), QPointF(card.right(), hero.top())), Qt::IntersectClip);
            HeroView::paintCardShadow(painter, hero);
            painter.restore();
        }

        if (m_clearOfOutline.contains(event->rect()))
            return;
        painter.setPen(QPen(panelEdge.color(m_view.scheme()), panelEdgeWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(m_edge);
    }

private:
    int heroTopInOverlay() const { return m_view.m_hero->geometry().top() - pos().y(); }

    CalendarPanelView& m_view;
    QRect m_shadowBand;     // where the hero's shadow may show above it
    QRect m_clearOfOutline; // where the outline draws nothing
    QPainterPath m_outline; // the card's
    QPainterPath m_edge;    // the outline's stroke
};

CalendarPanelView::CalendarPanelView(CalendarViewModel& vm, QWidget* parent)
    : CalendarPanelView(vm, UpdateViewModel::shared(), parent) {}

CalendarPanelView::CalendarPanelView(CalendarViewModel& vm, UpdateViewModel& updates, QWidget* parent)
    : QWidget(parent), m_vm(&vm), m_updates(&updates), m_header(new HeaderView(vm, this)),
      m_monthList(new MonthListView(vm, m_dragSelection, this)),
      m_dragOverlay(new DragOverlay(m_dragSelection, this)), m_hero(new HeroView(this)),
      m_overlay(new CardOverlay(*this)), m_keyboard(new CalendarKeyboardNavigation(vm, this)),
      m_noticeReveal(0, [this] { layOut(); }),
      m_shadowOpacity(shadowOpacityFor(AppSettings::shared().isPinned()), [this] { update(); }) {
    setFont(Typography::panel.app(Typography::fallbackSize));
    repaintOnSchemeChange(*this);

    const AppSettings& settings = AppSettings::shared();
    connect(&settings, &AppSettings::isPinnedChanged, this, [this](bool pinned) {
        m_shadowOpacity.setTarget(shadowOpacityFor(pinned), Motion::pinTransition());
    });
    connect(&MotionPreferences::shared(), &MotionPreferences::reduceTransparencyChanged, this,
            [this] { update(); });

    connect(&vm, &CalendarViewModel::selectedDateChanged, this, &CalendarPanelView::followHero);
    connect(&vm, &CalendarViewModel::selectionRangeChanged, this, &CalendarPanelView::followHero);
    connect(&vm.monthBlocks(), &MonthBlockCache::holidayDataRevisionChanged, this,
            &CalendarPanelView::followHero);
    followHero();
    connect(m_hero, &HeroView::clicked, this, &CalendarPanelView::openCalendarRequested);
    connect(m_hero, &HeroView::linkClicked, this, &CalendarPanelView::openLinkRequested);
    connect(m_header, &HeaderView::pinToggleRequested, this, &CalendarPanelView::pinToggleRequested);
    connect(m_header, &HeaderView::closeRequested, this, &CalendarPanelView::closeRequested);
    connect(m_header, &HeaderView::cursorRefreshRequested, this, &CalendarPanelView::cursorRefreshRequested);

    const InterruptibleScrollView* scroll = m_monthList->scrollView();
    m_keyboard->setViewport([scroll]() -> std::optional<CalendarKeyboardNavigation::CanvasSpan> {
        if (scroll->viewportHeight() <= 0)
            return std::nullopt;
        return CalendarKeyboardNavigation::CanvasSpan{scroll->offsetY(),
                                                      scroll->offsetY() + scroll->viewportHeight()};
    });
    m_keyboard->setOpenSystemCalendar([this] { Q_EMIT openCalendarRequested(); });

    connect(&updates, &UpdateViewModel::statusChanged, this, &CalendarPanelView::followNotice);
    connect(&updates, &UpdateViewModel::isNoticeDismissedChanged, this, &CalendarPanelView::followNotice);
    m_noticeReveal.setOnSettled([this] {
        if (!m_noticeBar)
            return;
        if (m_noticeReveal.value() <= 0) {
            delete std::exchange(m_noticeBar, nullptr);
            layOut();
        } else {
            m_noticeBar->setGraphicsEffect(nullptr); // fully shown: no effect to pay for
        }
    });
    followNotice();
}

CalendarPanelView::~CalendarPanelView() = default;

void CalendarPanelView::followHero() {
    if (!m_vm)
        return;
    m_hero->setContent(m_vm->heroTitleText(), m_vm->heroSubtitleItems(), m_vm->heroGanZhiLabel(),
                       m_vm->heroZodiacLabel());
    m_hero->setAnniversaryLines(m_vm->heroAnniversaryLines());
    m_hero->setHolidayNotice(m_vm->heroHolidayNotice());
    const int heroHeight = m_hero->height();
    m_hero->setAgenda(m_vm->agenda());
    if (m_hero->height() != heroHeight)
        layOut();
}

void CalendarPanelView::followNotice() {
    const std::optional<UpdateFeedItem> item = m_updates ? m_updates->noticeItem() : std::nullopt;
    if (!item) {
        if (m_noticeBar)
            m_noticeReveal.setTarget(0, Motion::standard());
        return;
    }
    if (m_noticeBar) {
        m_noticeBar->setVersion(item->version);
    } else {
        const QPointer<UpdateViewModel> updates = m_updates;
        m_noticeBar = new UpdateNoticeBar(
            item->version,
            [updates] {
                if (const std::optional<UpdateFeedItem> shown =
                        updates ? updates->noticeItem() : std::nullopt)
                    updates->openDownloadPage(*shown);
            },
            [updates] {
                if (updates)
                    updates->dismissNotice();
            },
            this);
        m_noticeBar->setGraphicsEffect(new QGraphicsOpacityEffect(m_noticeBar));
        m_noticeBar->stackUnder(m_dragOverlay);
        m_noticeBar->show();
    }
    m_noticeReveal.setTarget(1, Motion::standard());
    layOut();
}

void CalendarPanelView::setBackdrop(BackdropSupport backdrop) {
    if (backdrop == m_backdrop)
        return;
    m_backdrop = backdrop;
    update();
}

QRectF CalendarPanelView::cardRect() const {
    return Constants::panelContentRectInHostingSize(QSizeF(size()));
}

OptionalColorScheme CalendarPanelView::scheme() const {
    return AppSettings::shared().themeMode().resolvedColorScheme();
}

void CalendarPanelView::resizeEvent(QResizeEvent*) {
    layOut();
}

// Top to bottom: header, notice, divider, month list between its paddings, divider, hero with
// any agenda. The list takes what the others leave.
void CalendarPanelView::layOut() {
    using namespace Constants;
    const QRectF card = cardRect();
    const double reveal = std::clamp(m_noticeReveal.value(), 0.0, 1.0);
    double y = card.top();
    m_header->setGeometry(px(card.left()), px(y), px(card.width()), px(headerHeight));
    y += headerHeight;
    if (m_noticeBar) {
        m_noticeBar->setGeometry(px(card.left()), px(y), px(card.width()), px(updateNoticeHeight));
        if (auto* fade = qobject_cast<QGraphicsOpacityEffect*>(m_noticeBar->graphicsEffect()))
            fade->setOpacity(reveal);
        y += updateNoticeHeight * reveal;
    }
    y += dividerThickness + scrollPaddingTop;
    const double heroNow = m_hero->height(); // taller with an agenda
    const double heroTop = card.bottom() - heroNow;
    const double listBottom = heroTop - dividerThickness - scrollPaddingBottom;
    const QRect list(px(card.left()), px(y), px(card.width()), std::max(0, px(listBottom) - px(y)));
    m_monthList->setGeometry(list);
    m_dragOverlay->setGeometry(list);
    m_hero->setGeometry(px(card.left()), px(heroTop), px(card.width()), px(heroNow));
    m_overlay->setGeometry(card.toRect());
    m_overlay->followLayout();
    m_overlay->raise();
    update();
}

QColor CalendarPanelView::dragOutlineColor() const {
    // White reads on the see-through card and on the dark one; the opaque light card needs ink.
    const OptionalColorScheme colors = scheme();
    const bool opaque =
        TranslucentBackgroundLayer{TranslucentBackgroundStyle::material, colors, m_backdrop}.isOpaque();
    return opaque && !isDark(colors) ? QColor(0x33, 0x47, 0xD1) : QColor(Qt::white);
}

const QPainterPath& CalendarPanelView::cardOutlinePath() {
    const QRectF card = cardRect();
    if (card != m_outlinedCard) {
        m_outlinedCard = card;
        m_cardOutline = cardOutline(card);
    }
    return m_cardOutline;
}

void CalendarPanelView::paintEvent(QPaintEvent* event) {
    using namespace Constants;
    const QRectF card = cardRect();
    const QPainterPath& outline = cardOutlinePath();
    const OptionalColorScheme colors = scheme();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_backdrop != BackdropSupport::opaque) {
        ShadowSpec shadow = shadowPinned;
        shadow.opacity = shadowOpacity();
        NaturalShadow{outline, shadow}.paint(painter);
        // In the narrow margin above the card the shadow fades out instead of ending in an edge.
        QLinearGradient fade(0, 0, 0, shadowMarginTop);
        fade.setColorAt(0, Qt::transparent);
        fade.setColorAt(1, Qt::black);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.fillRect(QRectF(0, 0, width(), card.top()), fade);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    clipToCard(painter, card, outline, event->rect());
    WindowBackgroundStyle::hiddenTitleBar().paintBackground(painter, card, colors, m_backdrop);
    ZoneVeil{zoneTintHeader, colors}.paint(painter, QRectF(m_header->geometry()));
    const QRectF list(m_monthList->geometry());
    const QRectF calendarZone(card.left(), list.top() - scrollPaddingTop, card.width(),
                              list.height() + scrollPaddingTop + scrollPaddingBottom);
    ZoneVeil{zoneTintCalendar, colors}.paint(painter, calendarZone);
    const QColor divider = Tone::divider.color(colors);
    painter.fillRect(
        QRectF(card.left(), calendarZone.top() - dividerThickness, card.width(), dividerThickness), divider);
    painter.fillRect(QRectF(card.left(), calendarZone.bottom(), card.width(), dividerThickness), divider);
}

} // namespace tembrel
