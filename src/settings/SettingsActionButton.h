#pragma once

#include "settings/SettingsButton.h"

namespace tembrel {

// A small text button of a row; the prominent one is tinted with the accent.
class SettingsActionButton : public SettingsButton {
    Q_OBJECT

public:
    explicit SettingsActionButton(const QString& title, bool isProminent = false, QWidget* parent = nullptr);

    QString title() const { return text(); }
    void setTitle(const QString& title);
    bool isProminent() const { return m_isProminent; }
    void setProminent(bool isProminent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_isProminent;
};

} // namespace tembrel
