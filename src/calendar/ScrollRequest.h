#pragma once

namespace tembrel {

enum class ScrollStyle { instant, animated };

// An order for the month list: centre a month, go back to today, or page by months.
class ScrollRequest {
public:
    enum class Kind { scroll, today, page };

    static constexpr ScrollRequest scroll(int to, ScrollStyle style) { return {Kind::scroll, to, style}; }
    // Like scroll, but the list shows that it is heading back to today while it runs animated.
    static constexpr ScrollRequest today(int to, ScrollStyle style) { return {Kind::today, to, style}; }
    static constexpr ScrollRequest page(int delta) { return {Kind::page, delta, ScrollStyle::animated}; }

    constexpr Kind kind() const { return m_kind; }
    // The month index of scroll and today.
    constexpr int to() const { return m_value; }
    constexpr ScrollStyle style() const { return m_style; }
    // The month delta of page.
    constexpr int delta() const { return m_value; }

    // A page request always carries the same style, so equal payloads mean equal requests.
    friend constexpr bool operator==(const ScrollRequest&, const ScrollRequest&) = default;

private:
    constexpr ScrollRequest(Kind kind, int value, ScrollStyle style)
        : m_kind(kind), m_value(value), m_style(style) {}

    Kind m_kind;
    int m_value;
    ScrollStyle m_style;
};

} // namespace tembrel
