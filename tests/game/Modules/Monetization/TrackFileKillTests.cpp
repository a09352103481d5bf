#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Random.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPTrackSaveSystem.h"
#include "tests/support/AppFixture.h"
#include "tests/support/KilledChild.h"

namespace quorlin {
namespace {

class TrackFileKillTest : public test::AppFixture {};

// A child saves purchase attempts as fast as it can and is killed at random
// moments: whatever moment it dies, the track file is a whole earlier
// version, never a torn one. The kill moments come from the test's seed.
TEST_F(TrackFileKillTest, RandomKillsOfAPurchasingChildNeverTearTheTrackFile) {
    constexpr int kKills = 20;
    const auto file = IAPTrackSaveSystem::FilePath();
    int lastRound = -1;
    for (int kill = 0; kill < kKills; ++kill) {
        const auto delay = static_cast<unsigned>(engine::Random::Range(0, 20000));
        ASSERT_TRUE(test::RunUntilKilled(
            [kill](const std::function<void()>& ready) {
                for (int round = 0;; ++round) {
                    IAPTrack track;
                    track.CurrentPurchaseUuid = engine::Random::NewGuid();
                    // Long and changing entries, so a torn write would show.
                    track.PurchaseSource = std::string(static_cast<size_t>(200 + round % 300), 'a' + kill % 26);
                    track.AdditionalParameters.Set("round", round);
                    track.AdditionalParameters.Set("kill", kill);
                    IAPTrackSaveSystem::SaveIAPTrack("product_" + std::to_string(round % 7), track);
                    if (round == 0) ready();
                }
            },
            delay));

        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const auto json = nlohmann::json::parse(text.str(), nullptr, false);
        ASSERT_TRUE(json.is_object() && json.contains("savedList") && json["savedList"].is_array())
            << "kill " << kill << " left: " << text.str().substr(0, 200);
        ASSERT_GE(json["savedList"].size(), 1u);
        ASSERT_LE(json["savedList"].size(), 7u);
        // Products this child had not reached yet keep the entries of earlier children.
        bool ownEntry = false;
        for (const auto& entry : json["savedList"]) {
            const auto parameters = nlohmann::json::parse(entry["additionalParametersJson"].get<std::string>());
            EXPECT_LE(parameters["kill"].get<int>(), kill);
            EXPECT_EQ(entry["currentPurchaseUuid"].get<std::string>().size(), 36u);
            EXPECT_EQ(entry["purchaseSource"].get<std::string>().size(),
                      200u + parameters["round"].get<size_t>() % 300);
            if (parameters["kill"] == kill) {
                ownEntry = true;
                lastRound = std::max(lastRound, parameters["round"].get<int>());
            }
        }
        EXPECT_TRUE(ownEntry) << "the child's first save is in the file";
    }
    EXPECT_GE(lastRound, 0);
}

}  // namespace
}  // namespace quorlin
