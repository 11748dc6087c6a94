/*
 * Turns a day count into a fading line of three text parts. setDayCount() keeps two numbers:
 * m_count follows the caller at once and feeds text() and the accessible name, while m_shownCount
 * holds the last count of at least 1 and feeds paintEvent(). The animated opacity requests a
 * repaint as it moves, and painting stops once it reaches 0.
 */
#include "panel/views/RangeReadout.h"

#include "design/Constants.h"
#include "design/Motion.h"
#include "design/Typography.h"
#include "panel/views/PanelAccessible.h"
#include "panel/views/PanelColorScheme.h"
#include "panel/views/SchemeRepaint.h"

#include <QFontMetricsF>
#include <QPainter>

namespace tembrel {

namespace {

constexpr double wordSize = 12;
constexpr double countSize = 14;

struct Part {
    QString text;
    double size;
};

std::array<Part, 3> parts(int count) {
    return {Part{QStringLiteral("已选择"), wordSize}, Part{QString::number(count), countSize},
            Part{QStringLiteral("天"), wordSize}};
}

} // namespace

RangeReadout::RangeReadout(QWidget* parent) : QWidget(parent), m_opacity(0, [this] { update(); }) {
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    installPanelAccessibility();
    repaintOnSchemeChange(*this);
}

void RangeReadout::setDayCount(int count) {
    m_count = std::max(0, count);
    // Zero leaves m_shownCount alone: after 5 and then 0, text() is empty at once but 5 is still
    // drawn until the opacity reaches 0.
    if (m_count >= 1)
        m_shownCount = m_count;
    m_opacity.setTarget(m_count >= 1 ? 1 : 0, Motion::standard());
    setAccessibleName(text());
    update();
}

QString RangeReadout::text() const {
    if (m_count < 1)
        return {};
    QStringList words;
    for (const Part& part : parts(m_count))
        words.append(part.text);
    return words.join(u' ');
}

void RangeReadout::paintEvent(QPaintEvent*) {
    if (m_opacity.value() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setOpacity(m_opacity.value());
    painter.setPen(Constants::Tone::ink.color(panelColorScheme()));
    double x = 0;
    for (const Part& part : parts(m_shownCount)) {
        const QFont font = Typography::panel.app(part.size);
        const double width = QFontMetricsF(font).horizontalAdvance(part.text);
        painter.setFont(font);
        // The box is 1 wider than the measured text, but x advances by the measured width alone,
        // so the gap stays partSpacing.
        painter.drawText(QRectF(x, 0, width + 1, height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, part.text);
        x += width + partSpacing;
    }
}

} // namespace tembrel
