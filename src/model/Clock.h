#pragma once

#include "model/Date.h"

namespace tembrel {

// Where "now" comes from. The product uses the system clock; tests install their own.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Date now() const = 0;

    static const Clock& current();
    // nullptr restores the system clock. The clock must outlive its installation.
    static void setCurrent(const Clock* clock);
};

} // namespace tembrel
