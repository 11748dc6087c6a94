/*
 * Stacks a title over a caption. The caption widget is there from the start and is only shown or
 * hidden, so its hidden flag alone records whether there is a caption.
 */
#include "settings/SettingsLabel.h"

#include "design/SettingsChrome.h"
#include "design/Typography.h"
#include "settings/SettingsText.h"

#include <QVBoxLayout>

namespace tembrel {

namespace Chrome = Constants::SettingsChrome;

namespace {

constexpr int titleCaptionSpacing = 3;

} // namespace

SettingsLabel::SettingsLabel(const QString& title, const std::optional<QString>& caption, QWidget* parent)
    : QWidget(parent),
      m_title(new SettingsText(title, Typography::global.cjk(Chrome::labelSize, CJKWeight::regular),
                               &SettingsColors::textPrimary, SettingsText::Lines::wrap, this)),
      m_caption(new SettingsText(caption.value_or(QString()),
                                 Typography::global.cjk(Chrome::captionSize, CJKWeight::regular),
                                 &SettingsColors::textSecondary, SettingsText::Lines::wrap, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(titleCaptionSpacing);
    layout->addWidget(m_title);
    layout->addWidget(m_caption);
    // A hidden widget takes no room in the layout, nor the spacing above it, so a title without a
    // caption stands alone.
    m_caption->setVisible(caption.has_value());
}

QString SettingsLabel::title() const {
    return m_title->text();
}

std::optional<QString> SettingsLabel::caption() const {
    // isHidden() rather than !isVisible(): the latter is also true while the window has not been
    // shown yet, which would lose a caption that was set. An empty string counts as a caption;
    // only nullopt hides it.
    if (m_caption->isHidden()) {
        return std::nullopt;
    }
    return m_caption->text();
}

void SettingsLabel::setCaption(const std::optional<QString>& caption) {
    m_caption->setText(caption.value_or(QString()));
    m_caption->setVisible(caption.has_value());
}

} // namespace tembrel
