/*
 * Lays out the card's texts and icon once in the constructor and paints only the frame behind
 * them. The constructor nests a horizontal row, icon beside a stack of name and version, in a
 * vertical layout with the description below it. Text colours are passed as pointers to
 * SettingsColors members, while both paintEvent methods look up the palette on each paint instead
 * of storing a colour.
 */
#include "settings/AboutIdentityCard.h"

#include "design/LucideImage.h"
#include "design/SettingsChrome.h"
#include "design/Typography.h"
#include "settings/SettingsGroup.h"
#include "settings/SettingsText.h"
#include "update/AppVersion.h"

#include <QBoxLayout>
#include <QPainter>
#include <cmath>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

namespace {

constexpr qreal iconSize = 24;
constexpr qreal nameSize = 16;
constexpr qreal iconSpacing = 12;
constexpr qreal nameVersionSpacing = 2;

// The calendar icon in the accent colour, at a fixed size in the layout.
class AppIcon : public QWidget {
public:
    AppIcon() {
        // Rounded up so that a fractional icon size would still fit: 24 gives 24, 24.5 would give
        // 25.
        const int side = static_cast<int>(std::ceil(iconSize));
        setFixedSize(side, side);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        LucideImage(LucideGlyph::calendar, iconSize, settingsColors(this).accent)
            .paint(painter, QRectF(rect()));
    }
};

} // namespace

AboutIdentityCard::AboutIdentityCard(QWidget* parent) : QWidget(parent) {
    auto* name = new SettingsText(QStringLiteral("tembrel"), Typography::global.app(nameSize),
                                  &SettingsColors::textPrimary, SettingsText::Lines::single);
    auto* version = new SettingsText(versionText(), Typography::global.app(Chrome::captionSize),
                                     &SettingsColors::textSecondary, SettingsText::Lines::single);
    auto* identity = new QHBoxLayout;
    identity->setSpacing(qRound(iconSpacing));
    identity->addWidget(new AppIcon, 0, Qt::AlignVCenter);
    // Stretch 1 against the icon's 0 hands all the spare width to the texts, so the icon stays at
    // the leading edge.
    identity->addWidget(makeStack(Qt::Vertical, nameVersionSpacing, {name, version}), 1, Qt::AlignVCenter);

    auto* layout = new QVBoxLayout(this);
    const int padding = qRound(Chrome::cardPadding);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(qRound(Chrome::componentSpacing));
    layout->addLayout(identity);
    layout->addWidget(new SettingsText(descriptionText(),
                                       Typography::global.cjk(Chrome::labelSize, CJKWeight::regular),
                                       &SettingsColors::textSecondary));
}

QString AboutIdentityCard::versionText() {
    return AppVersion::shortVersion() + QStringLiteral(" (") + AppVersion::build() + QStringLiteral(")");
}

QString AboutIdentityCard::descriptionText() {
    return QStringLiteral("轻量、常驻系统托盘的日历应用。");
}

void AboutIdentityCard::paintEvent(QPaintEvent*) {
    const SettingsColors colors = settingsColors(this);
    const qreal line = Chrome::dividerThickness;
    // A pen stroke is centred on its path, so the rectangle is drawn in by half the line. With a
    // line of 1 and a card 200 wide, the path runs from 0.5 to 199.5 and the outer half of the
    // stroke is not clipped at the widget's edge.
    const QRectF edge = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors.border, line));
    painter.setBrush(colors.surfacePaper);
    painter.drawRoundedRect(edge, Chrome::cardCornerRadius, Chrome::cardCornerRadius);
}

} // namespace tembrel
