#pragma once

#include "design/LucideGlyph.h"
#include "model/RawValueEnum.h"

#include <QMetaType>

namespace tembrel {

struct SettingsTabCases {
    enum Value { general, appearance, about };
    static constexpr std::array<QStringView, 3> rawValues{u"通用", u"外观", u"关于"};
};

// The tabs of the settings window, in the order of the tab bar.
class SettingsTab : public RawValueEnum<SettingsTab, SettingsTabCases> {
public:
    using RawValueEnum::RawValueEnum;

    QString title() const { return rawValue(); }
    LucideGlyph glyph() const;
};

} // namespace tembrel

Q_DECLARE_METATYPE(tembrel::SettingsTab)
