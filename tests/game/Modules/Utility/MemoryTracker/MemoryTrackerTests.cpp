/*
 * Exercises the memory and frame rate figures sent with scene load analytics, and the handling of
 * low memory warnings. The fixture adds a recording analytics platform before it loads a quiet
 * first scene; the tests then switch scenes and read the parameters of the latest "scene_load"
 * event. Previous figures read -1 until a scene has been left. The low memory test raises the
 * warning before and after initialisation and again once the setting has changed, so its steps
 * depend on their order.
 */
#include <gtest/gtest.h>

#include <charconv>

#include "engine/Application.h"
#include "engine/Device.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/MemoryTracker/MemoryTracker.h"
#include "game/Modules/Utility/MemoryTracker/SceneMemoryTracker.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "sdk/CrashReporter/CrashReporter.h"
#include "tests/support/AppFixture.h"
#include "tests/support/QuietFirstScene.h"
#include "tests/support/RecordingAnalyticsPlatform.h"

namespace quorlin {
namespace {

class MemoryTrackerTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        StartupHookRunner::RunBeforeFirstScene({test::kStartupRoadHook});
        analytics = test::AddRecordingPlatform();
        test::LoadQuietFirstScene();
        TickFrames(1);
    }
    // Steps frames until the load ends, 600 at most, so a load that hangs fails the assertion
    // instead of blocking the run. ASSERT returns from this helper only; the calling test goes on
    // after a failure.
    void SwitchTo(SceneType type, double frame = 1.0 / 60) {
        SceneHandler::LoadScene(type, "test", false);
        for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1, frame);
        ASSERT_FALSE(SceneHandler::IsSceneLoadInProgress());
    }
    // Needs a recorded "scene_load" event, so call SwitchTo first: the result of Last is
    // dereferenced unchecked.
    const ParameterDictionary& SceneLoad() const { return analytics->Last("scene_load")->parameters; }
    std::string Text(const char* key) const { return SceneLoad().TryGet(key)->ToString(); }

    std::shared_ptr<test::RecordingAnalyticsPlatform> analytics;
};

// Three figures joined with commas, each a whole number of at least 0.
bool ThreeCounts(const std::string& text) {
    int parts = 0;
    // With <= a trailing comma still yields an empty last part, which from_chars rejects: "1,2,"
    // reaches start 4, equal to the size, and returns false. Empty text fails the same way.
    for (size_t start = 0; start <= text.size(); ++parts) {
        const size_t comma = std::min(text.find(',', start), text.size());
        long long value = -1;
        const auto [end, ec] = std::from_chars(text.data() + start, text.data() + comma, value);
        if (ec != std::errc() || end != text.data() + comma || value < 0) return false;
        start = comma + 1;
    }
    return parts == 3;
}

TEST_F(MemoryTrackerTest, SceneLoadsCarryTheLastSnapshotTheFiguresOfNowAndTheLeftScenesFrameRate) {
    // Before any scene was left there is nothing to compare with.
    ParameterDictionary before;
    MemoryTracker::GetMemoryData(before);
    EXPECT_EQ(before.TryGet("prev_heap_size")->ToString(), "-1,-1,-1");
    EXPECT_EQ(before.TryGet("prev_total_memory")->ToString(), "-1,-1,-1");
    EXPECT_EQ(before.TryGet("prev_active_screen_count")->ToString(), "-1");
    SceneMemoryTracker::GetSceneMemoryData(before);
    EXPECT_EQ(*before.TryGet("average_fps")->TryGet<int>(), -1);
    EXPECT_EQ(*before.TryGet("minimum_fps")->TryGet<int>(), -1);

    SwitchTo(SceneType::Menu);
    std::vector<std::string> keys;
    for (const auto& [key, value] : SceneLoad()) keys.push_back(key);
    // Only the first 11 keys and their order are compared. A shorter list would be padded with
    // empty strings and fail the comparison.
    keys.resize(11);
    EXPECT_EQ(keys, (std::vector<std::string>{"prev_heap_size", "prev_total_memory", "prev_active_screen_count",
                                              "cur_heap_size", "cur_total_memory", "cur_memory_size",
                                              "cur_active_screen_count", "prev_scene", "cur_scene", "average_fps",
                                              "minimum_fps"}));
    for (const char* key : {"prev_heap_size", "prev_total_memory", "cur_heap_size", "cur_total_memory"})
        EXPECT_TRUE(ThreeCounts(Text(key))) << key << " " << Text(key);
    EXPECT_EQ(Text("cur_memory_size"), "0," + std::to_string(engine::Device::Info().systemMemorySize));
    EXPECT_GT(engine::Device::Info().systemMemorySize, 0);

    // One slow frame of half a second among 60 fps frames sets the minimum.
    Tick(1);
    TickFrames(1, 0.5);
    Tick(1);
    SwitchTo(SceneType::Game);
    // A count of 0 comes from a real snapshot; -1 would mean that none was taken.
    EXPECT_EQ(Text("prev_active_screen_count"), "0");
    // The slow frame gives 1 / 0.5 = 2. At 60 fps the whole stay is about 121 frames in 2.5 s, an
    // average near 48, so the bound of 40 leaves some room.
    EXPECT_EQ(*SceneLoad().TryGet("minimum_fps")->TryGet<int>(), 2);
    EXPECT_GT(*SceneLoad().TryGet("average_fps")->TryGet<int>(), 40);
    EXPECT_EQ(Text("prev_scene"), "Menu");
}

TEST_F(MemoryTrackerTest, LowMemoryReachesTheCrashReporterOnceReadyAndAnalyticsOnlyWhenEnabled) {
    engine::Application::RaiseLowMemory();
    // The empty check must come first, since back() on an empty list is undefined.
    EXPECT_TRUE(sdk::CrashReporter::LogLines().empty() ||
                sdk::CrashReporter::LogLines().back() != "Low memory warning");
    Initializer::Initialize([] {});
    for (int i = 0; i < 10 && !Initializer::IsInitCompleted(InitializableType::Firebase); ++i) TickFrames(1);
    ASSERT_TRUE(Initializer::IsInitCompleted(InitializableType::Firebase));
    engine::Application::RaiseLowMemory();
    EXPECT_EQ(sdk::CrashReporter::LogLines().back(), "Low memory warning");
    EXPECT_TRUE(analytics->Named("low_memory").empty());
    // The setting is read when the item runs; the shipped one is off.
    bool done = false;
    // The item is a temporary and completes within the call, so done can be checked on the next
    // line.
    MemoryTracker().Initialize([&](InitializableType) { done = true; });
    EXPECT_TRUE(done);
    engine::Application::RaiseLowMemory();
    EXPECT_TRUE(analytics->Named("low_memory").empty());
    ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
        if (key == ConfigKey::MemoryAnalyticsEnabled) return "true";
        return std::nullopt;
    });
    SwitchTo(SceneType::Menu);  // values are stable within a scene
    // Running the item again picks up the provider's "true". The single event expected below comes
    // from the last warning, as the list was still empty after the earlier ones.
    MemoryTracker().Initialize([](InitializableType) {});
    engine::Application::RaiseLowMemory();
    EXPECT_EQ(analytics->Named("low_memory").size(), 1u);
}

}  // namespace
}  // namespace quorlin
