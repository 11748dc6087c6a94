/*
 * Returns unused heap memory to the system under glibc and does nothing with other C libraries.
 */
#include "platform/ProcessMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tembrel::ProcessMemory {

void releaseFree() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace tembrel::ProcessMemory
