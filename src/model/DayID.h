#pragma once

#include "model/Date.h"

#include <QHashFunctions>
#include <cstddef>

namespace tembrel {

// The identity of a month-grid cell: a real day by its day start, or a blank cell by its grid
// index. Blank identities are unique only within one month's grid.
class DayID {
public:
    static DayID day(Date dayStart) { return DayID(Kind::day, dayStart.msecsSinceEpoch()); }
    static DayID placeholder(int gridIndex) { return DayID(Kind::placeholder, gridIndex); }

    friend bool operator==(const DayID&, const DayID&) = default;
    // The kind (0 for a day, 1 for a blank), then the payload.
    friend std::size_t qHash(const DayID& id, std::size_t seed = 0) noexcept {
        return qHashMulti(seed, int(id.m_kind), id.m_payload);
    }

private:
    enum class Kind { day = 0, placeholder = 1 };
    DayID(Kind kind, qint64 payload) : m_kind(kind), m_payload(payload) {}

    Kind m_kind;
    qint64 m_payload;
};

} // namespace tembrel
