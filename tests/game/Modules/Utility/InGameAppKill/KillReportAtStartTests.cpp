#include <gtest/gtest.h>

#include "game/Game/GameType.h"
#include "game/Modules/Feature/Hyperstrike/HyperstrikeHelper.h"
#include "game/Modules/Utility/InGameAppKill/InGameAppKillChecker.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "tests/support/AppFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ShippedStart.h"

namespace quorlin {
namespace {

// A start after the application was killed inside a level, with every
// start-up item of the program: the features told of the kill judge it by
// their settings, which are readable by then.
class KillReportAtStartTest : public test::AppFixture {};

TEST_F(KillReportAtStartTest, TheFeaturesToldOfAKillReadTheirSettings) {
    PersistenceManager::Set(LevelHelper::PersistedTypes::MainLevelIndex, 30);
    PersistenceManager::Set(InGameAppKillChecker::PersistedTypes::InGameAppKill, true);
    PersistenceManager::Set(InGameAppKillChecker::PersistedTypes::InGameAppKillGameType,
                            static_cast<int>(GameType::Normal));
    // Hyper Strike's shipped target is 5 wins: three are no activation.
    PersistenceManager::Set(HyperstrikeHelper::PersistedTypes::HyperstrikeCurrentStreak, 3);

    test::LogCapture log;
    ASSERT_NE(test::StartWithShippedConfiguration([this] { TickFrames(1); }), nullptr);

    EXPECT_TRUE(Initializer::IsInitCompleted(InitializableType::InGameAppKillChecker));
    EXPECT_FALSE(PersistenceManager::Get(InGameAppKillChecker::PersistedTypes::InGameAppKill)) << "reported once";
    EXPECT_EQ(HyperstrikeHelper::CurrentStreak(), 3) << "a kill below the target keeps the wins";
    EXPECT_FALSE(log.Contains("not found in config", engine::LogLevel::Error)) << log.AllText();
    EXPECT_FALSE(log.Contains("HyperstrikeTargetStreak", engine::LogLevel::Error)) << log.AllText();
}

}  // namespace
}  // namespace quorlin
