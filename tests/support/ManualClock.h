#pragma once

#include "model/Clock.h"

#include <atomic>

namespace tembrel::test {

// A clock that stands still until told otherwise; installed for as long as it lives.
class ManualClock final : public Clock {
public:
    explicit ManualClock(Date start);
    ~ManualClock() override;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    Date now() const override;
    void set(Date date);
    void advance(double seconds);

private:
    std::atomic<qint64> m_msecs;
};

} // namespace tembrel::test
