/*
 * Picks the pin icon's colour from the theme tones.
 */
#include "panel/views/PinIconColor.h"

#include "design/Tone.h"

namespace tembrel::PinIconColor {

QColor resolve(bool pinned, bool hovering, OptionalColorScheme scheme) {
    namespace Tone = Constants::Tone;
    // Tested first, so hovering makes no difference while pinned.
    if (pinned)
        return Tone::accent.color(scheme);
    return (hovering ? Tone::ink : Tone::muted).color(scheme);
}

} // namespace tembrel::PinIconColor
