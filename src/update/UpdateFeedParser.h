#pragma once

#include "update/UpdateFeedError.h"
#include "update/UpdateFeedItem.h"

#include <QByteArray>
#include <variant>

namespace tembrel {

// Reads an RSS appcast: one release per <item>, version data from the enclosure's
// prefixed attributes. An item without a version or without an http or https download
// address with a host is dropped. Prefixes are matched literally, so a feed that never declares
// its namespace still reads.
class UpdateFeedParser {
public:
    using Result = std::variant<UpdateFeedItems, UpdateFeedError>;

    UpdateFeedParser() = delete;

    // The items in document order (possibly none), or UpdateFeedError::malformed when the
    // document is not well-formed XML.
    static Result parse(const QByteArray& data);
};

} // namespace tembrel
