#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace tembrel {

// The weight of a Chinese face. `latin` is the face that sits behind Barlow in a cascade.
class CJKWeight {
public:
    enum Value { regular, medium, latin };

    constexpr CJKWeight(Value value) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    QString id() const;
    const QStringList& candidateStyleNames() const;
    // The platform weight used when no face of the family exists.
    QFont::Weight systemWeight() const { return m_value == regular ? QFont::Normal : QFont::Medium; }

private:
    Value m_value;
};

} // namespace tembrel
