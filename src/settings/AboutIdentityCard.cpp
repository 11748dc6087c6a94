#include "settings/AboutIdentityCard.h"

#include "design/SettingsChrome.h"
#include "design/Typography.h"
#include "settings/SettingsGlyph.h"
#include "settings/SettingsStack.h"
#include "settings/SettingsText.h"
#include "update/AppVersion.h"

#include <QBoxLayout>
#include <QPainter>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

namespace {

constexpr qreal iconSize = 24;
constexpr qreal nameSize = 16;
constexpr qreal iconSpacing = 12;
constexpr qreal nameVersionSpacing = 2;

} // namespace

AboutIdentityCard::AboutIdentityCard(QWidget* parent) : QWidget(parent) {
    auto* name = new SettingsText(QStringLiteral("tembrel"), Typography::global.app(nameSize),
                                  &SettingsColors::textPrimary, SettingsText::Lines::single);
    auto* version = new SettingsText(versionText(), Typography::global.app(Chrome::captionSize),
                                     &SettingsColors::textSecondary, SettingsText::Lines::single);
    auto* identity = new QHBoxLayout;
    identity->setSpacing(qRound(iconSpacing));
    identity->addWidget(new SettingsGlyph(LucideGlyph::calendar, iconSize, &SettingsColors::accent), 0,
                        Qt::AlignVCenter);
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
    return QStringLiteral("轻量、常驻系统托盘与菜单栏的日历应用。");
}

void AboutIdentityCard::paintEvent(QPaintEvent*) {
    const SettingsColors colors = settingsColors(this);
    const qreal line = Chrome::dividerThickness;
    const QRectF edge = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors.border, line));
    painter.setBrush(colors.surfacePaper);
    painter.drawRoundedRect(edge, Chrome::cardCornerRadius, Chrome::cardCornerRadius);
}

} // namespace tembrel
