/*
 * Walks the start-up in order: early hooks, initializer, frames until Config completes, recording
 * platform, scene, one frame, late hooks.
 */
#include "tests/support/ShippedStart.h"

#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "tests/support/QuietFirstScene.h"

namespace quorlin::test {

std::shared_ptr<RecordingAnalyticsPlatform> StartWithShippedConfiguration(const std::function<void()>& tickFrame) {
    StartupHookRunner::RunBeforeFirstScene({kStartupRoadHook});
    Initializer::Initialize([] {});
    for (int i = 0; i < 30 && !Initializer::IsInitCompleted(InitializableType::Config); ++i) tickFrame();
    // The loop also ends when its 30 frames run out, so completion is asked again here.
    if (!Initializer::IsInitCompleted(InitializableType::Config)) return nullptr;
    auto analytics = AddRecordingPlatform();
    LoadQuietFirstScene();
    tickFrame();
    StartupHookRunner::RunAfterFirstScene();
    return analytics;
}

}  // namespace quorlin::test
