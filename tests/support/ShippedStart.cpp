#include "tests/support/ShippedStart.h"

#include <chrono>
#include <thread>

#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "tests/support/QuietFirstScene.h"
#include "tests/support/RealTime.h"

namespace quorlin::test {

std::shared_ptr<RecordingAnalyticsPlatform> StartWithShippedConfiguration(const std::function<void()>& tickFrame) {
    StartupHookRunner::RunBeforeFirstScene({kStartupRoadHook});
    Initializer::Initialize([] {});
    for (int i = 0; i < 30 && !Initializer::IsInitCompleted(InitializableType::Config); ++i) tickFrame();
    if (!Initializer::IsInitCompleted(InitializableType::Config)) return nullptr;
    // The report of a level killed in the last run waits for the remote
    // configuration (an answer from another thread, or its failure): on the
    // phone it comes before the loading screen lets a level start, so it
    // must here too, or a level started by the test would count as killed.
    const auto deadline = std::chrono::steady_clock::now() + ScaledWallTime(std::chrono::seconds(10));
    while (!Initializer::IsInitCompleted(InitializableType::InGameAppKillChecker)) {
        if (std::chrono::steady_clock::now() > deadline) return nullptr;
        tickFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    auto analytics = AddRecordingPlatform();
    LoadQuietFirstScene();
    tickFrame();
    StartupHookRunner::RunAfterFirstScene();
    return analytics;
}

}  // namespace quorlin::test
