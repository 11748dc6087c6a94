#pragma once

#include "model/RawValueEnum.h"

#include <QMetaType>

namespace tembrel {

struct MenuBarStyleCases {
    enum Value { plain, filled, outlined };
    static constexpr std::array<QStringView, 3> rawValues{u"plain", u"filled", u"outlined"};
};

// The look of the tray item: plain text, or the text in a filled or outlined chip.
class MenuBarStyle : public RawValueEnum<MenuBarStyle, MenuBarStyleCases> {
public:
    using RawValueEnum::RawValueEnum;
    constexpr MenuBarStyle() : RawValueEnum(plain) {}

    constexpr bool drawsChip() const { return *this != plain; }
};

} // namespace tembrel

Q_DECLARE_METATYPE(tembrel::MenuBarStyle)
