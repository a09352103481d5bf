#pragma once
#include <cstdint>

namespace engine {

// The process's memory figures in bytes, read from the operating system and
// the allocator at the moment of the call. A figure the platform does not
// give reads 0.
struct MemoryCounters {
    int64_t ResidentBytes = 0;        // pages of the process held in memory
    int64_t HeapBytes = 0;            // what the allocator has taken from the system
    int64_t HeapUsedBytes = 0;        // the part of it handed out and not freed
    int64_t AllocatedBytes = 0;       // anonymous memory the process has touched
    int64_t ReservedBytes = 0;        // the whole address space the process holds
    int64_t ReservedUnusedBytes = 0;  // reserved and not resident

    static MemoryCounters Read();
    // The machine's memory in megabytes.
    static int SystemMemoryMegabytes();
};

}  // namespace engine
