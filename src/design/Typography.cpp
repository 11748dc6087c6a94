#include "design/Typography.h"

#include "design/CJKResolver.h"
#include "design/FontSize.h"
#include "design/LatinFont.h"

namespace tembrel {

QFont Typography::nsApp(double size) const {
    return LatinFont::font(size, m_cjk, FontWeight::regular);
}

QFont Typography::nsCJK(double size, CJKWeight weight) const {
    // The sans-serif scheme leaves Chinese to the system font, which carries the
    // platform's own Chinese fallback.
    if (m_cjk == CJKFamily::songti) {
        if (auto songti = CJKResolver::font(CJKFamily::songti, weight, size))
            return *songti;
    }
    return systemFont(size, weight.systemWeight());
}

QFont appFont(double size, FontWeight weight) {
    return LatinFont::font(size, CJKFamily::pingFang, weight);
}

} // namespace tembrel
