/*
 * Brings the program to an empty first scene, running the start-up hooks around it except the one
 * that begins the road.
 */
#include "tests/support/QuietFirstScene.h"

#include "engine/SceneManager.h"
#include "game/Modules/StartupHookRunner.h"

namespace quorlin::test {

void LoadQuietFirstScene() {
    engine::SceneManager::RegisterScene("Initial", [] {});
    engine::SceneManager::LoadScene("Initial");
}

void QuietFirstSceneTest::SetUp() {
    AppFixture::SetUp();
    // Uses the default, so the later hooks run too; leaving them out takes a separate StartQuietly
    // call.
    StartQuietly();
}

void QuietFirstSceneTest::StartQuietly(HooksAfterFirstScene after) {
    StartupHookRunner::RunBeforeFirstScene({kStartupRoadHook});
    LoadQuietFirstScene();
    TickFrames(1);
    if (after == HooksAfterFirstScene::Run) StartupHookRunner::RunAfterFirstScene();
}

}  // namespace quorlin::test
