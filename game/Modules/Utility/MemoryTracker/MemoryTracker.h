#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/Utility/Initializer/IInitializable.h"

namespace quorlin {

// Memory figures for analytics: a snapshot at every scene unload, handed to
// the next "scene_load" with the figures of that moment, and the platform's
// low-memory warning, for the crash reporter always and as the event
// "low_memory" when MemoryAnalyticsEnabled is on.
class MemoryTracker : public IInitializable {
public:
    // The snapshot: six byte counts of the process and the open screens.
    struct MemoryData {
        int64_t UsedHeapSize = 0;
        int64_t HeapSize = 0;
        int64_t HeapUsedSize = 0;
        int64_t TotalAllocatedMemory = 0;
        int64_t TotalReservedMemory = 0;
        int64_t TotalUnusedReservedMemory = 0;
        int ActiveScreenCount = 0;

        static MemoryData Now();
    };

    // Start-up hook before the first scene: subscribes the crash-reporter
    // warning and the snapshot, and registers the item MemoryTracker (awaits
    // RemoteConfig, does not hold the loading screen).
    static void Init();
    // Subscribes the analytics warning when MemoryAnalyticsEnabled is on.
    void Initialize(std::function<void(InitializableType)> callback) override;
    // A new map with "prev_heap_size", "prev_total_memory",
    // "prev_active_screen_count", "cur_heap_size", "cur_total_memory",
    // "cur_memory_size" and "cur_active_screen_count", all texts; the prev_
    // figures are -1 before the first unload.
    static void GetMemoryData(ParameterDictionary& data);
    static std::optional<MemoryData> CachedData();
};

}  // namespace quorlin
