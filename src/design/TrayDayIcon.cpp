#include "design/TrayDayIcon.h"

#include "design/Typography.h"

#include <QIconEngine>
#include <QPainterPath>
#include <algorithm>

namespace tembrel::TrayDayIcon {

namespace {

// Proportions of the square's side.
constexpr double frameMargin = 0.04;
constexpr double frameCornerRadius = 0.2;
constexpr double outlineWidth = 0.09;
constexpr double framedDigitsHeight = 0.46;
constexpr double framedDigitsWidth = 0.7;
constexpr double plainDigitsHeight = 0.7;
constexpr double plainDigitsWidth = 0.96;
constexpr double smallestOutlineWidth = 1.5;

// Dark digits on a clear ground read less well than a solid square with the number cut out,
// and worse the smaller the icon: at tray sizes (22 pixels and below fully, fading out by 32)
// the outlined and plain numbers grow and their strokes thicken.
constexpr double smallIconSide = 22;
constexpr double largeIconSide = 32;
constexpr double smallFramedDigitsGrowth = 0.12;
constexpr double smallPlainDigitsGrowth = 0.1;
constexpr double smallDigitsStroke = 0.04;
// At tray sizes (24 pixels and below fully) the outlined number also keeps as far inside the
// outline as the filled style's keeps inside its square's edge (there at its widest, a
// two-digit day): the outline thins, the number's stroke is a pixel at least, and a number too
// wide for the room left is narrowed, down to this share of its width, before it is drawn
// smaller.
constexpr double clearIconSide = 24;
constexpr double framedDigitsMargin = (1 - framedDigitsWidth) / 2 - frameMargin;
constexpr double smallOutlineThinning = 0.03;
constexpr double smallOutlinedDigitsStroke = 1;
constexpr double smallOutlinedDigitsNarrowest = 0.8;

// 1 at tray sizes (up to `upTo`), 0 from the large side up.
double smallness(double side, double upTo = smallIconSide) {
    return std::clamp((largeIconSide - side) / (largeIconSide - upTo), 0.0, 1.0);
}

// The digits as an outline, scaled to fill the box (by their ink, not their advance)
// and centred in it, so that "1" and "28" sit alike. A number too wide for the box is drawn
// narrower, down to `narrowest` of its width, before it is drawn smaller.
QPainterPath digitsPath(int day, const QRectF& box, double narrowest = 1) {
    QPainterPath text;
    text.addText(0, 0, appFont(100, FontWeight::medium), QString::number(day));
    const QRectF ink = text.boundingRect();
    if (ink.isEmpty())
        return text;
    const double widthScale = box.width() / ink.width();
    const double scaleY = std::min(box.height() / ink.height(), widthScale / narrowest);
    const double scaleX = std::min(scaleY, widthScale);
    QTransform transform;
    transform.translate(box.center().x(), box.center().y());
    transform.scale(scaleX, scaleY);
    transform.translate(-ink.center().x(), -ink.center().y());
    return transform.map(text);
}

QRectF centredBox(const QRectF& square, double widthRatio, double heightRatio) {
    const QSizeF size(square.width() * widthRatio, square.height() * heightRatio);
    return QRectF(square.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

// The digits in ink, filling `box` with their stroke included, the stroke thickening them by
// `stroke`.
void paintBoldDigits(QPainter& painter, int day, const QRectF& box, double stroke, double narrowest = 1) {
    painter.setBrush(ink);
    if (stroke > 0)
        painter.setPen(QPen(ink, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        painter.setPen(Qt::NoPen);
    painter.drawPath(
        digitsPath(day, box.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2), narrowest));
}

class Engine final : public QIconEngine {
public:
    Engine(int day, MenuBarStyle style) : m_day(day), m_style(style) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const int side = std::min(rect.width(), rect.height());
        const QRectF square(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0,
                            side, side);
        TrayDayIcon::paint(*painter, square, m_day, m_style);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1);
    }

    // Qt hands over the size in device pixels already; it sets the ratio on the result.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal) override {
        return QPixmap::fromImage(image(m_day, m_style, std::min(size.width(), size.height())));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        // Tray hosts that take pixmaps (StatusNotifierItem) pick from these.
        return {QSize(16, 16), QSize(22, 22), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64)};
    }

    QIconEngine* clone() const override { return new Engine(m_day, m_style); }
    QString key() const override { return QStringLiteral("TrayDayIcon"); }

private:
    int m_day;
    MenuBarStyle m_style;
};

} // namespace

void paint(QPainter& painter, const QRectF& square, int day, MenuBarStyle style) {
    const double side = square.width();
    const QRectF frame =
        square.adjusted(side * frameMargin, side * frameMargin, -side * frameMargin, -side * frameMargin);
    const double radius = side * frameCornerRadius;
    const double small = smallness(side);
    const double stroke = side * small * smallDigitsStroke;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    switch (style) {
    case MenuBarStyle::plain:
        paintBoldDigits(
            painter, day,
            centredBox(square, plainDigitsWidth, plainDigitsHeight + small * smallPlainDigitsGrowth), stroke);
        break;
    case MenuBarStyle::filled:
        painter.setBrush(ink);
        painter.drawRoundedRect(frame, radius, radius);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.setBrush(Qt::black);
        painter.drawPath(digitsPath(day, centredBox(square, framedDigitsWidth, framedDigitsHeight)));
        break;
    case MenuBarStyle::outlined: {
        const double clearing = smallness(side, clearIconSide);
        const double width =
            std::max(smallestOutlineWidth, side * (outlineWidth - clearing * smallOutlineThinning));
        const double half = width / 2;
        painter.setPen(QPen(ink, width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame.adjusted(half, half, -half, -half), radius - half, radius - half);
        const double clear = width + clearing * side * framedDigitsMargin;
        const QRectF box =
            centredBox(square, framedDigitsWidth, framedDigitsHeight + small * smallFramedDigitsGrowth)
                .intersected(frame.adjusted(clear, clear, -clear, -clear));
        paintBoldDigits(painter, day, box, std::max(stroke, clearing * smallOutlinedDigitsStroke),
                        1 - clearing * (1 - smallOutlinedDigitsNarrowest));
        break;
    }
    }
    painter.restore();
}

QImage image(int day, MenuBarStyle style, int side, qreal devicePixelRatio) {
    const int pixels = qRound(side * devicePixelRatio);
    QImage icon(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    icon.setDevicePixelRatio(devicePixelRatio);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    paint(painter, QRectF(0, 0, side, side), day, style);
    return icon;
}

QIcon icon(int day, MenuBarStyle style) {
    return QIcon(new Engine(day, style));
}

} // namespace tembrel::TrayDayIcon
