#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <optional>

namespace tembrel {

// An enumeration whose cases are known by a stored string, its raw value. `Cases`
// declares `enum Value` (numbered from 0 in the order of iteration) and `rawValues`
// in the same order; the enumerators are reachable through the derived type.
template <typename Derived, typename Cases> class RawValueEnum : public Cases {
public:
    using Value = typename Cases::Value;
    static constexpr std::size_t caseCount = Cases::rawValues.size();

    constexpr RawValueEnum(Value value) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    QString rawValue() const { return Cases::rawValues[std::size_t(m_value)].toString(); }
    QString id() const { return rawValue(); }

    // Exactly a raw value: case-sensitive, no trimming.
    static std::optional<Derived> fromRawValue(QStringView text) {
        for (std::size_t index = 0; index < caseCount; ++index) {
            if (Cases::rawValues[index] == text)
                return Derived(Value(index));
        }
        return std::nullopt;
    }

    static std::array<Derived, caseCount> allCases() {
        return makeAllCases(std::make_index_sequence<caseCount>{});
    }

private:
    template <std::size_t... index>
    static std::array<Derived, caseCount> makeAllCases(std::index_sequence<index...>) {
        return {Derived(Value(index))...};
    }

    Value m_value;
};

} // namespace tembrel
