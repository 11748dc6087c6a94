#include "settings/SettingsTab.h"

namespace tembrel {

LucideGlyph SettingsTab::glyph() const {
    switch (*this) {
    case general:
        return LucideGlyph::slidersHorizontal;
    case appearance:
        return LucideGlyph::brush;
    case about:
        return LucideGlyph::info;
    }
    Q_UNREACHABLE();
}

} // namespace tembrel
