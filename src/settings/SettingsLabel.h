#pragma once

#include <QWidget>
#include <optional>

namespace tembrel {

class SettingsText;

// A row's title with an optional caption under it; both wrap instead of truncating.
class SettingsLabel : public QWidget {
    Q_OBJECT

public:
    explicit SettingsLabel(const QString& title, const std::optional<QString>& caption = std::nullopt,
                           QWidget* parent = nullptr);

    QString title() const;
    std::optional<QString> caption() const;
    void setCaption(const std::optional<QString>& caption);

private:
    SettingsText* m_title;
    SettingsText* m_caption;
};

} // namespace tembrel
