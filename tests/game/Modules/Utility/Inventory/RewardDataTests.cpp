/*
 * Checks the small value type for a reward and the helpers around it: display texts, merging of
 * reward lists, the comma-separated reward string, reading and writing JSON, and the underscore
 * names. The tests are independent and mostly compare a fixed input with a fixed result; the JSON
 * test also reads the log, where refused records leave an error.
 */
#include <gtest/gtest.h>

#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Inventory/RewardDataExtensions.h"
#include "game/Modules/Utils/StringExtensions.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {
using T = InventoryItemType;

class RewardDataTest : public test::AppFixture {};

TEST_F(RewardDataTest, Texts) {
    struct Case {
        RewardData reward;
        const char* text;
        const char* amount;
    };
    // GetText adds an x for some types only, and turns seconds into a duration: 90 becomes 1m 30s.
    // GetAmountString has no x and keeps 90 for the timed booster, yet gives 1h for unlimited
    // life.
    const Case cases[] = {
        {{T::Booster3, 2}, "2", "2"},
        {{T::Booster1, 2}, "x2", "2"},
        {{T::Booster2, 1}, "x1", "1"},
        {{T::SkipAdTicket, 3}, "x3", "3"},
        {{T::WheelSpinTicket, 1}, "x1", "1"},
        {{T::Currency1, 250}, "250", "250"},
        {{T::Booster1Timed, 90}, "1m 30s", "90"},
        {{T::UnlimitedLifeTimed, 3600}, "1h", "1h"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RewardDataExtensions::GetText(c.reward), c.text) << InventoryItemTypes::Name(c.reward.Type);
        EXPECT_EQ(InventoryHelper::GetAmountString(c.reward), c.amount);
    }
}

TEST_F(RewardDataTest, SimplifyAddsUpPerTypeCoinsFirst) {
    const std::vector<RewardData> input{{T::Booster1, 1}, {T::Currency1, 50}, {T::Booster1, 2}, {T::Currency1, 25}};
    const auto copy = input;
    // Sums are 50 + 25 = 75 and 1 + 2 = 3. Coins move to the front although a booster came first
    // in the input.
    EXPECT_EQ(RewardDataExtensions::Simplify(input), (std::vector<RewardData>{{T::Currency1, 75}, {T::Booster1, 3}}));
    EXPECT_EQ(input, copy);
    // Apart from coins, types keep the order in which they first appear, so Life stays ahead of
    // Booster2 and collects its later 2 in that place.
    const std::vector<RewardData> several{{T::Life, 1}, {T::Booster2, 1}, {T::Currency1, 5}, {T::Life, 2}};
    EXPECT_EQ(RewardDataExtensions::Simplify(several),
              (std::vector<RewardData>{{T::Currency1, 5}, {T::Life, 3}, {T::Booster2, 1}}));
}

TEST_F(RewardDataTest, RewardStrings) {
    // The string has 21 fields, one per type value, so Booster4Timed fills the last one.
    EXPECT_EQ(RewardDataExtensions::EmptyRewardString(), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(RewardDataExtensions::AsRewardString(RewardData(T::Booster4Timed, 7)),
              "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,7");
    const RewardData rewards[] = {{T::Currency1, 10}, {T::Booster1, 1}, {T::Currency1, 5}};
    // Repeated types are added up here, 10 + 5 = 15, unlike the gain_amount slots of an analytics
    // event.
    EXPECT_EQ(RewardDataExtensions::AsRewardString(rewards), "15,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
}

TEST_F(RewardDataTest, JsonRecords) {
    // Type may be given as the enum value or as its name; both forms must give the same kind of
    // reward.
    EXPECT_EQ(RewardData::FromJson({{"Type", 3}, {"Amount", 2}}), RewardData(T::Booster2, 2));
    EXPECT_EQ(RewardData::FromJson({{"Type", "Life"}, {"Amount", 1}}), RewardData(T::Life, 1));
    EXPECT_EQ(RewardData::FromJson(RewardData(T::NoAds, 1).ToJson()), RewardData(T::NoAds, 1));
    // Valid type values end at 20, so 21 is the first one past the range.
    EXPECT_FALSE(RewardData::FromJson({{"Type", 21}, {"Amount", 1}}).has_value());
    EXPECT_FALSE(RewardData::FromJson({{"Type", "Gems"}}).has_value());
    EXPECT_FALSE(RewardData::FromJson({{"Type", 0}, {"Amount", "many"}}).has_value());
    EXPECT_FALSE(RewardData::FromJson(nlohmann::json::array()).has_value());
    EXPECT_TRUE(Logs().Contains("Reward has no valid", engine::LogLevel::Error));
}

TEST_F(RewardDataTest, BoosterTypesAndUnderscoreNames) {
    int boosters = 0;
    // Each bool adds 0 or 1, so the sum is the number of booster types.
    for (int v = 0; v < InventoryItemTypeCount; ++v) boosters += InventoryHelper::IsBoosterType(static_cast<T>(v));
    EXPECT_EQ(boosters, 14);
    EXPECT_FALSE(InventoryHelper::IsBoosterType(T::X2Multiplier));
    EXPECT_TRUE(InventoryHelper::IsBoosterType(T::Booster4Timed));
    const std::pair<const char*, const char*> names[] = {{"Currency1", "currency_1"},
                                                         {"X2Multiplier", "x_2_multiplier"},
                                                         {"UnlimitedLifeTimed", "unlimited_life_timed"},
                                                         {"Booster1Timed", "booster_1_timed"},
                                                         {"Level12Index", "level_12_index"},
                                                         {"a", "a"}};
    // An underscore goes before a later capital and between letters and digits, while a run of
    // digits stays whole: Level12Index gives level_12_index. Analytics keys such as
    // x_2_multiplier_gain build on these names.
    for (const auto& [in, out] : names) EXPECT_EQ(StringExtensions::ToUnderscoreCase(in), out);
}

}  // namespace
}  // namespace quorlin
