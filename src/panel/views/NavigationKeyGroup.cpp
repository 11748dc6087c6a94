/*
 * Lays three keys in a row and paints the capsule behind them. The constructor and sizeHint() use
 * the same padding, spacing and key size, so a change to one needs the other to follow. The fill
 * runs from the edge tone through the well tone at half height and back.
 */
#include "panel/views/NavigationKeyGroup.h"

#include "design/Constants.h"
#include "design/ContinuousCorners.h"
#include "panel/views/MonthKey.h"
#include "panel/views/PanelColorScheme.h"
#include "panel/views/SchemeRepaint.h"
#include "panel/views/TodayKey.h"

#include <QLinearGradient>
#include <QPainter>

namespace tembrel {

namespace {

constexpr double wellEdgeOpacity = 0.7;

} // namespace

NavigationKeyGroup::NavigationKeyGroup(QWidget* parent)
    : QWidget(parent), m_previous(new MonthKey(-1, this)), m_today(new TodayKey(this)),
      m_next(new MonthKey(1, this)) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFixedSize(sizeHint());
    // With keys 28 wide, spacing 3 and padding 2, the keys start at 2, 33 and 64, and the group is
    // 94 by 32.
    int x = int(padding);
    for (QWidget* key :
         {static_cast<QWidget*>(m_previous), static_cast<QWidget*>(m_today), static_cast<QWidget*>(m_next)}) {
        key->move(x, int(padding));
        x += key->width() + int(keySpacing);
    }
    repaintOnSchemeChange(*this);
}

QSize NavigationKeyGroup::sizeHint() const {
    return QSizeF(3 * Constants::navKeySize + 2 * keySpacing + 2 * padding,
                  Constants::navKeySize + 2 * padding)
        .toSize();
}

void NavigationKeyGroup::paintEvent(QPaintEvent*) {
    namespace Tone = Constants::Tone;
    const OptionalColorScheme scheme = panelColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    QLinearGradient fill(bounds.topLeft(), bounds.bottomLeft());
    fill.setColorAt(0, Tone::wellEdge.color(scheme));
    fill.setColorAt(0.5, Tone::well.color(scheme));
    fill.setColorAt(1, Tone::wellEdge.color(scheme));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // A radius of half the height turns the ends into semicircles.
    painter.drawPath(continuousRoundedRect(bounds, bounds.height() / 2));
    QColor edge = Tone::wellEdge.color(scheme);
    edge.setAlphaF(float(wellEdgeOpacity));
    painter.setPen(QPen(edge, 1));
    painter.setBrush(Qt::NoBrush);
    const QRectF inner = bounds.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawPath(continuousRoundedRect(inner, inner.height() / 2));
}

} // namespace tembrel
