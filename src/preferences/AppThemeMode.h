#pragma once

#include "design/ColorScheme.h"
#include "model/RawValueEnum.h"

#include <QMetaType>

namespace tembrel {

struct AppThemeModeCases {
    enum Value { system, light, dark };
    // The names shown to the user, which are also what is stored.
    static constexpr std::array<QStringView, 3> rawValues{u"跟随系统", u"浅色", u"深色"};
};

// The colour theme the user chose.
class AppThemeMode : public RawValueEnum<AppThemeMode, AppThemeModeCases> {
public:
    using RawValueEnum::RawValueEnum;
    constexpr AppThemeMode() : RawValueEnum(light) {}

    // `system` follows the application's current palette; light when there is no
    // application object yet.
    ColorScheme resolvedColorScheme() const;
};

} // namespace tembrel

Q_DECLARE_METATYPE(tembrel::AppThemeMode)
