#pragma once

namespace tembrel {

// A closed range of month indexes, lower ... upper, both included.
struct IndexRange {
    int lower = 0;
    int upper = 0;

    constexpr bool contains(int index) const { return index >= lower && index <= upper; }
    friend constexpr bool operator==(IndexRange, IndexRange) = default;
};

} // namespace tembrel
