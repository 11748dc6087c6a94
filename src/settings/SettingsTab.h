#pragma once

#include "design/LucideGlyph.h"
#include "model/RawValueEnum.h"

#include <QMetaType>
#include <QObject>

namespace tembrel {

struct SettingsTabCases {
    enum Value { general, appearance, anniversaries, calendars, about };
    static constexpr std::array<QStringView, 5> rawValues{u"通用", u"外观", u"纪念日", u"日程", u"关于"};
};

// The tabs of the settings window, in the order of the tab bar.
class SettingsTab : public RawValueEnum<SettingsTab, SettingsTabCases> {
public:
    using RawValueEnum::RawValueEnum;

    QString title() const { return rawValue(); }
    LucideGlyph glyph() const;
};

// Which tab the settings window shows. Not kept across runs; every assignment is
// announced, also of the tab already shown.
class SettingsTabState : public QObject {
    Q_OBJECT
    Q_PROPERTY(tembrel::SettingsTab selection READ selection WRITE setSelection NOTIFY selectionChanged)

public:
    static SettingsTabState& shared();

    SettingsTab selection() const { return m_selection; }
    void setSelection(SettingsTab tab);

Q_SIGNALS:
    void selectionChanged(tembrel::SettingsTab tab);

private:
    SettingsTab m_selection = SettingsTab::general;
};

} // namespace tembrel

Q_DECLARE_METATYPE(tembrel::SettingsTab)
