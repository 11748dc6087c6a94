#pragma once

#include "model/Date.h"
#include "model/RawValueEnum.h"

#include <QMetaType>

namespace tembrel {

struct MenuBarDateFormatCases {
    enum Value { monthDay, yearMonthDay, dash, slash, ddmmyyyy, sep82026, eightSep2026, sep8 };
    static constexpr std::array<QStringView, 8> rawValues{
        u"monthDay", u"yearMonthDay", u"dash", u"slash", u"ddmmyyyy", u"sep82026", u"eightSep2026", u"sep8",
    };
};

// The eight date formats of the tray item, in the order of the settings' format grid.
class MenuBarDateFormat : public RawValueEnum<MenuBarDateFormat, MenuBarDateFormatCases> {
public:
    using RawValueEnum::RawValueEnum;
    constexpr MenuBarDateFormat() : RawValueEnum(monthDay) {}

    // The date pattern, in the Unicode (UTS #35) pattern syntax.
    QString dateFormat() const;
    // en_US for the last three formats, zh_CN for the others.
    constexpr bool usesEnglishLocale() const { return *this >= sep82026; }

    // The text of a date in a format, read in China's time zone whatever the machine's.
    static QString string(Date from, MenuBarDateFormat format);
    // This format's text for the current moment.
    QString sampleText() const;
};

} // namespace tembrel

Q_DECLARE_METATYPE(tembrel::MenuBarDateFormat)
