#pragma once

#include <QString>
#include <QStringList>

namespace tembrel {

// The Chinese family a typography scheme uses.
class CJKFamily {
public:
    enum Value { songti, pingFang };

    constexpr CJKFamily(Value value) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    QString id() const;
    // Tried in order. The Linux names follow the macOS ones, so that a machine that has
    // both faces keeps the look the design was made with.
    const QStringList& candidateFamilies() const;

private:
    Value m_value;
};

} // namespace tembrel
