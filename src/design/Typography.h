#pragma once

#include "design/CJKFamily.h"
#include "design/CJKWeight.h"
#include "design/FontWeight.h"

#include <QFont>

namespace tembrel {

// A typography scheme: which Chinese family mixed text cascades to and plain Chinese
// labels use. The panel is set in a Song-style serif, the settings window and the menu
// bar in a sans-serif.
class Typography {
public:
    constexpr explicit Typography(CJKFamily cjk) : m_cjk(cjk) {}

    static const Typography panel;
    static const Typography global;
    // The size of the default font a scheme installs for text that names none.
    static constexpr double fallbackSize = 17;

    constexpr CJKFamily cjk() const { return m_cjk; }

    // Mixed text: Barlow with this scheme's Chinese face behind it.
    QFont nsApp(double size) const;
    QFont app(double size) const { return nsApp(size); }
    // Purely Chinese labels.
    QFont nsCJK(double size, CJKWeight weight) const;
    QFont cjk(double size, CJKWeight weight) const { return nsCJK(size, weight); }

private:
    CJKFamily m_cjk;
};

inline constexpr Typography Typography::panel{CJKFamily::songti};
inline constexpr Typography Typography::global{CJKFamily::pingFang};

// The application font outside any scheme: the tray item and its menu.
QFont appFont(double size, FontWeight weight = FontWeight::regular);

} // namespace tembrel
