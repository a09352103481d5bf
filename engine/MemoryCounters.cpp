/*
 * Gathers memory figures from /proc/self/status, the C library's allocator and sysconf. Read
 * samples the status file first and the allocator after it, so the two sets of figures describe
 * slightly different moments. Nothing is cached between calls.
 */
#include "engine/MemoryCounters.h"

#include <malloc.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <string>

namespace engine {
namespace {

// "VmRSS:     1234 kB" lines of /proc/self/status, in bytes.
struct StatusFigures {
    int64_t rss = 0, anonymous = 0, size = 0;
};

// "VmRSS:     1234 kB" gives 1234 * 1024 = 1263616; parsing stops at the first character after the
// digits.
int64_t KilobytesOf(const std::string& line) {
    const size_t digits = line.find_first_of("0123456789");
    if (digits == std::string::npos) return 0;
    int64_t kb = 0;
    std::from_chars(line.data() + digits, line.data() + line.size(), kb);
    return kb * 1024;
}

StatusFigures ReadStatus() {
    StatusFigures figures;
    // If the file cannot be opened, the loop does not run and the figures stay 0.
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        // Searching backwards from position 0 can only match there, which makes this a starts-with
        // test.
        if (line.rfind("VmRSS:", 0) == 0)
            figures.rss = KilobytesOf(line);
        else if (line.rfind("RssAnon:", 0) == 0)
            figures.anonymous = KilobytesOf(line);
        else if (line.rfind("VmSize:", 0) == 0)
            figures.size = KilobytesOf(line);
    }
    return figures;
}

}  // namespace

MemoryCounters MemoryCounters::Read() {
    MemoryCounters counters;
    const StatusFigures status = ReadStatus();
    counters.ResidentBytes = status.rss;
    counters.AllocatedBytes = status.anonymous;
    counters.ReservedBytes = status.size;
    counters.ReservedUnusedBytes = status.size > status.rss ? status.size - status.rss : 0;
    // Large blocks are mapped on their own and counted apart from the arenas.
    const struct mallinfo2 heap = mallinfo2();
    // With 10 MB of arenas, 4 MB of them in use, and 6 MB mapped apart, the heap is 16 MB and the
    // used part 10 MB.
    counters.HeapBytes = static_cast<int64_t>(heap.arena + heap.hblkhd);
    counters.HeapUsedBytes = static_cast<int64_t>(heap.uordblks + heap.hblkhd);
    return counters;
}

int MemoryCounters::SystemMemoryMegabytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf answers -1 for a value it cannot give.
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<int>(static_cast<int64_t>(pages) * pageSize / (1024 * 1024));
}

}  // namespace engine
