#pragma once

namespace tembrel {

// Work left for the moment the running exit animation completes.
enum class PendingAfterExit {
    none,
    unpin, // turn pinning off once the panel has gone
};

} // namespace tembrel
