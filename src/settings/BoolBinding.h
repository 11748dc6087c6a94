#pragma once

#include <functional>

namespace tembrel {

// A two-way binding to a Boolean that lives in a store: controls read it when they draw
// and write it when the user acts, and keep no copy of their own.
struct BoolBinding {
    std::function<bool()> get;
    std::function<void(bool)> set;
};

} // namespace tembrel
