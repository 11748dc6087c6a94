#pragma once

#include "settings/SettingsText.h"

namespace tembrel {

// A key of a keyboard shortcut, shown on a small grey chip. It only displays the key.
class SettingsShortcutChip : public SettingsText {
    Q_OBJECT

public:
    explicit SettingsShortcutChip(const QString& key, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tembrel
