#pragma once

namespace tembrel::ProcessMemory {

// Gives the memory the allocator holds free back to the system, when much of it was just let
// go (the panel hidden, the month list at rest after a long scroll): without it the process
// stays as large as its busiest moment. Costs a walk over the heap (under a millisecond after
// a long scroll); nothing where the allocator has no such call.
void releaseFree();

} // namespace tembrel::ProcessMemory
