#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/Game/GameType.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeHelper.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeHelper.h"
#include "game/Modules/Utility/InGameAppKill/InGameAppKillChecker.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RemoteConfigFixture.h"

namespace quorlin {
namespace {
using nlohmann::json;

// A start after the application was killed inside a level: the features
// told of the kill judge it by their settings, remote values included.
class KillReportAtStartTest : public test::RemoteConfigFixture {};

TEST_F(KillReportAtStartTest, TheFeaturesToldOfAKillReadTheirSettingsRemoteValuesIncluded) {
    // Hypercharge ships off and is switched on remotely; Hyperstrike's
    // built-in target is 5 wins.
    Publish({{"config_2",
              Config2({Container(json::array(), {{"HyperchargeEnabled", "true"}, {"HyperchargeOpenLevel", "10"}})})}});
    PersistenceManager::Set(LevelHelper::PersistedTypes::MainLevelIndex, 30);
    PersistenceManager::Set(InGameAppKillChecker::PersistedTypes::InGameAppKill, true);
    PersistenceManager::Set(InGameAppKillChecker::PersistedTypes::InGameAppKillGameType,
                            static_cast<int>(GameType::Normal));
    PersistenceManager::Set(HyperChargeHelper::PersistedTypes::HyperChargeWinCount, 12);
    PersistenceManager::Set(HyperstrikeHelper::PersistedTypes::HyperstrikeCurrentStreak, 3);

    test::LogCapture log;
    int reports = 0;
    engine::Event<GameType>::Handle counted;
    Start(
        [&] {
            InGameAppKillChecker::Init();
            HyperChargeHelper::Initialize();
            HyperstrikeHelper::Initialize();
            counted = InGameAppKillChecker::OnGameOpenAfterInGameKill().Subscribe([&](GameType) {
                ++reports;
                EXPECT_TRUE(Initializer::IsInitCompleted(InitializableType::RemoteConfig));
            });
        },
        [] { return Initializer::IsInitCompleted(InitializableType::InGameAppKillChecker); });

    EXPECT_EQ(reports, 1);
    EXPECT_EQ(HyperChargeHelper::CumulativeWinCount(), 0) << "a full charge ends with a kill inside its level";
    EXPECT_EQ(HyperstrikeHelper::CurrentStreak(), 3) << "three wins of five are no activation: a kill keeps them";
    EXPECT_FALSE(log.Contains("not found in config", engine::LogLevel::Error)) << log.AllText();
    EXPECT_FALSE(log.Contains("HyperstrikeTargetStreak", engine::LogLevel::Error)) << log.AllText();
}

}  // namespace
}  // namespace quorlin
