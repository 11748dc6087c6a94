#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace tembrel {

// One record of a holiday document: a day off, or a working day that belongs to a holiday.
struct HolidayDay {
    QString name;
    QString date; // civil day "yyyy-MM-dd", the lookup key as it stands
    bool isOffDay{};

    friend bool operator==(const HolidayDay&, const HolidayDay&) = default;
};

// One year of the public holiday dataset. The year becomes a cache file name, so a
// document is accepted only for the years the calendar covers.
struct HolidayPayload {
    int year{};
    std::vector<HolidayDay> days;

    // Both top-level keys and all three day keys are required with their JSON types; other
    // keys are ignored. A bad document is rejected whole, with a one-line reason in *error.
    // Names lose their control and bidirectional-formatting characters, so that no output
    // (terminal, JSON or window) ever carries them.
    static std::optional<HolidayPayload> decode(const QByteArray& json, QString* error);
    // The cache form: only the keys above.
    QByteArray encode() const;

    friend bool operator==(const HolidayPayload&, const HolidayPayload&) = default;
};

} // namespace tembrel
