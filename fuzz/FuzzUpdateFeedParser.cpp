// Any bytes from the network go through the feed parser: it must not crash, hang or grow
// without bound, and what it returns must keep the promises the view model relies on.
#include "update/UpdateFeedParser.h"
#include "update/UpdateVersion.h"

#include <cstdint>
#include <cstdlib>

using namespace tembrel;

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const UpdateFeedParser::Result result = UpdateFeedParser::parse(bytes);
    if (const auto* error = std::get_if<UpdateFeedError>(&result)) {
        require(error->kind() == UpdateFeedError::Kind::malformed && !error->description().isEmpty());
        return 0;
    }
    for (const UpdateFeedItem& item : std::get<UpdateFeedItems>(result)) {
        require(!item.version.isEmpty() && item.downloadURL.isValid() && !item.downloadURL.isEmpty());
        require(!item.build || !item.build->isEmpty());
        for (const QString& note : item.releaseNotes)
            require(!note.isEmpty() && note == note.trimmed());
        require(!item.publishedAt || item.publishedAt->isValid());
        require(UpdateVersion::compare(item.version, item.version) == 0);
    }
    return 0;
}
