/*
 * Collects memory figures for analytics and reports low-memory warnings. Init subscribes the
 * scene-unload snapshot and the crash-reporter warning, and registers the item whose Initialize
 * later adds the analytics warning if configuration allows it. GetMemoryData then sets the cached
 * snapshot beside a fresh one. The snapshot and the subscriptions share one static state.
 */
#include "game/Modules/Utility/MemoryTracker/MemoryTracker.h"

#include <fmt/format.h>

#include <memory>

#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/MemoryCounters.h"
#include "engine/Statics.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "sdk/CrashReporter/CrashReporter.h"

namespace quorlin {
namespace {
struct State {
    // Empty until the first scene unload; each later unload overwrites it.
    std::optional<MemoryTracker::MemoryData> cachedData;
    engine::Subscriptions subscriptions;
    // Kept apart from the other subscriptions because it is made later, in Initialize, and only
    // when the configuration switch is on.
    engine::Event<>::Handle analyticsWarning;
};
State& S() { return engine::StaticState<State>::Get(); }

void OnLowMemoryCrashReporter() {
    // Before Firebase has finished initializing, the warning is dropped and not sent later.
    if (Initializer::IsInitCompleted(InitializableType::Firebase)) sdk::CrashReporter::Log("Low memory warning");
}

void OnLowMemoryAnalytics() { AnalyticsManager::SendEvent("low_memory"); }

// Joins three figures in a fixed order into one text, for example "300,200,150". The "-1,-1,-1" in
// GetMemoryData keeps the same three-part shape.
std::string Heap(const MemoryTracker::MemoryData& d) {
    return fmt::format("{},{},{}", d.UsedHeapSize, d.HeapSize, d.HeapUsedSize);
}
std::string Total(const MemoryTracker::MemoryData& d) {
    return fmt::format("{},{},{}", d.TotalAllocatedMemory, d.TotalReservedMemory, d.TotalUnusedReservedMemory);
}
}  // namespace

MemoryTracker::MemoryData MemoryTracker::MemoryData::Now() {
    const engine::MemoryCounters counters = engine::MemoryCounters::Read();
    // The values are matched by position, so their order must follow the fields of MemoryData. Six
    // of them are int64_t in a row, and the compiler would not notice two being swapped.
    // UsedHeapSize receives the resident bytes, not a heap counter.
    return MemoryData{counters.ResidentBytes,
                      counters.HeapBytes,
                      counters.HeapUsedBytes,
                      counters.AllocatedBytes,
                      counters.ReservedBytes,
                      counters.ReservedUnusedBytes,
                      ScreenManager::GetActiveScreenCount()};
}

void MemoryTracker::Init() {
    State& s = S();
    // Dropping the earlier subscriptions first keeps a repeated Init from handling each event
    // twice.
    s.subscriptions.Clear();
    s.subscriptions.Add(engine::Application::OnLowMemory().Subscribe(&OnLowMemoryCrashReporter));
    s.subscriptions.Add(SceneHandler::OnSceneUnload().Subscribe([](SceneType) { S().cachedData = MemoryData::Now(); }));
    Initializer::AddToInitializables(
        InitializableItem(InitializableType::MemoryTracker, InitializableType::RemoteConfig,
                          std::make_shared<MemoryTracker>(), InitializationMode::UnHoldLoadingScreen));
}

void MemoryTracker::Initialize(std::function<void(InitializableType)> callback) {
    // The switch is read once, here, which is why the item waits for RemoteConfig. A later change
    // of the value has no effect until Initialize runs again.
    if (ConfigSystem::GetBool(ConfigKey::MemoryAnalyticsEnabled))
        S().analyticsWarning = engine::Application::OnLowMemory().Subscribe(&OnLowMemoryAnalytics);
    // Completion is reported whether or not the switch is on, so the disabled feature does not
    // keep the initializer waiting.
    if (callback) callback(InitializableType::MemoryTracker);
}

void MemoryTracker::GetMemoryData(ParameterDictionary& data) {
    // Whatever the caller had put in the map is discarded, so add other parameters after this
    // call.
    data = ParameterDictionary();
    const MemoryData now = MemoryData::Now();
    const std::optional<MemoryData>& previous = S().cachedData;
    data.Set("prev_heap_size", previous ? Heap(*previous) : "-1,-1,-1");
    data.Set("prev_total_memory", previous ? Total(*previous) : "-1,-1,-1");
    data.Set("prev_active_screen_count", previous ? std::to_string(previous->ActiveScreenCount) : "-1");
    data.Set("cur_heap_size", Heap(now));
    data.Set("cur_total_memory", Total(now));
    const engine::DeviceInfo& device = engine::Device::Info();
    data.Set("cur_memory_size", fmt::format("{},{}", device.graphicsMemorySize, device.systemMemorySize));
    data.Set("cur_active_screen_count", std::to_string(now.ActiveScreenCount));
}

std::optional<MemoryTracker::MemoryData> MemoryTracker::CachedData() { return S().cachedData; }

}  // namespace quorlin
