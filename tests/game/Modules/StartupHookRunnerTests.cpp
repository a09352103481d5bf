#include <gtest/gtest.h>

#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {

class StartupHookRunnerTest : public test::AppFixture {};

TEST_F(StartupHookRunnerTest, BeforeFirstSceneRegistersItemsAndSceneSubscribers) {
    EXPECT_EQ(SceneHandler::OnSceneUnload().Count(), 0u);
    StartupHookRunner::RunBeforeFirstScene();
    EXPECT_GE(SceneHandler::OnSceneUnload().Count(), 1u);  // the configuration caches reset there
    Initializer::Initialize([] {});
    EXPECT_NE(Initializer::GetInitializationStatus(InitializableType::Config), InitializationStatus::NotStarted);
    StartupHookRunner::RunAfterFirstScene();
}

}  // namespace
}  // namespace quorlin
