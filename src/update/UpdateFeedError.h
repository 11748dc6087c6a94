/*
 * Describes an unusable feed answer as a kind plus the one detail that kind carries. Values are
 * made through the named factories, which leave the other detail at zero or empty.
 */
#pragma once

#include <QString>

namespace tembrel {

// Why a feed that the server did deliver could not be used.
class UpdateFeedError {
public:
    // malformed covers a body over the size cap as well as broken XML; empty means the XML was
    // read but held no usable release.
    enum class Kind { httpStatus, malformed, empty };

    static UpdateFeedError httpStatus(int code) { return UpdateFeedError(Kind::httpStatus, code, {}); }
    static UpdateFeedError malformed(const QString& description) {
        return UpdateFeedError(Kind::malformed, 0, description);
    }
    static UpdateFeedError empty() { return UpdateFeedError(Kind::empty, 0, {}); }

    Kind kind() const { return m_kind; }
    int statusCode() const { return m_statusCode; }       // httpStatus only
    QString description() const { return m_description; } // malformed only

    // Compares the detail too, so two malformed errors with different texts are unequal.
    bool operator==(const UpdateFeedError& other) const = default;

private:
    UpdateFeedError(Kind kind, int statusCode, const QString& description)
        : m_kind(kind), m_statusCode(statusCode), m_description(description) {}

    Kind m_kind;
    int m_statusCode;
    QString m_description;
};

} // namespace tembrel
