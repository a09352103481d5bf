#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "sdk/Attribution/AttributionSdk.h"
#include "tests/support/AppFixture.h"
#include "tests/support/RealTime.h"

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

// The items the program registers, with the shipped "Configs" and the store
// and ad stand-ins answering within a second: the loading screen is released
// once the remote configuration's fetch has failed (no backend listens here);
// a new player's attribution item, which does not hold it, completes with the
// first conversion data.
TEST_F(StartupHookRunnerTest, ShippedItemsCompleteTheStartUp) {
    StartupHookRunner::RunBeforeFirstScene();
    std::vector<std::string> completions;
    Initializer::RegisterHolderInitializationComplete([&] { completions.push_back("holders"); });
    Initializer::Initialize([&] { completions.push_back("all"); });
    // The refused fetch is reported from the HTTP worker's thread: on a loaded
    // machine that takes longer than any fixed number of frames.
    EXPECT_TRUE(test::TickUntil([&] { return !completions.empty(); })) << Logs().AllText();
    EXPECT_TRUE(Initializer::IsInitCompleted(InitializableType::AnalyticsCore));
    EXPECT_TRUE(Initializer::IsInitCompleted(InitializableType::Config)) << Logs().AllText();
    EXPECT_EQ(completions, (std::vector<std::string>{"holders"}));
    EXPECT_EQ(Initializer::GetInitializationStatus(InitializableType::Attribution), InitializationStatus::InProgress);
    sdk::AttributionSdk::FireConversionDataSuccess(R"({"campaign":"spring","media_source":"ads"})");
    for (int i = 0; i < 120 && completions.size() < 2; ++i) TickFrames(1);
    EXPECT_TRUE(Initializer::IsInitCompleted(InitializableType::InAppPurchasing));
    EXPECT_TRUE(Initializer::IsInitCompleted(InitializableType::InAppAdvertisement));
    EXPECT_TRUE(Initializer::IsInitCompleted(InitializableType::AdManagerExternalNetworksAdapter));
    EXPECT_EQ(completions, (std::vector<std::string>{"holders", "all"}));
}

}  // namespace
}  // namespace quorlin
