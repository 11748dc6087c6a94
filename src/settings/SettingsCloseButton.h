#pragma once

#include "settings/SettingsButton.h"

namespace tembrel {

// The title area's close control: a small cross that gets a grey disc under the pointer.
class SettingsCloseButton : public SettingsButton {
    Q_OBJECT

public:
    explicit SettingsCloseButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

} // namespace tembrel
