/*
 * Checks typed persisted items and the older named accessors against the PlayerPrefs store that
 * both write to. Tests often write through one side and read through another, item against raw key
 * or accessor against item, so key names and stored encodings are pinned along with the returned
 * values. Defaults are checked on a store that lacks the key, since an item's default answers only
 * while nothing is stored. Two tests also call Restart between writing and reading, so the outcome
 * has to outlast the running program.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/Persistence/PersistenceManagerOld.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {
using engine::PlayerPrefs;

class PersistenceManagerTest : public test::AppFixture {};

// Two modules that declare the same key address one stored value.
struct FirstModuleTypes {
    // The two modules give this key different defaults, 5 and 99, so reading it while absent shows
    // whose default answered, and reading 40 through both shows that the store did.
    static inline const PersistedItem<int> Coins{"SharedCoins", 5};
    static inline const PersistedItem<bool> Sound{"SoundOn", true};
};
struct SecondModuleTypes {
    static inline const PersistedItem<int> Coins{"SharedCoins", 99};
};

// A stored number decodes to true only when it is exactly 1. The default matters only while the
// key is absent: with default true, a stored 2 or -1 still reads as false.
TEST_F(PersistenceManagerTest, BoolItemReadsExactlyOneAsTrue) {
    struct Case {
        bool defaultValue;
        // An empty optional leaves the key out of the store, which differs from a stored 0: with
        // default true the first reads as true and the second as false.
        std::optional<int> stored;
        bool expected;
    };
    const Case cases[] = {
        {true, std::nullopt, true},
        {false, std::nullopt, false},
        {true, 1, true},
        {true, 0, false},
        {true, 2, false},
        {true, -1, false},
        {false, 1, true},
        {false, 2, false},
    };
    for (const Case& c : cases) {
        // The rows share one key, so a row that stores nothing would read an earlier row's number
        // if the store were not emptied first.
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetInt("flag", *c.stored);
        const PersistedItem<bool> item("flag", c.defaultValue);
        EXPECT_EQ(PersistenceManager::Get(item), c.expected)
            << "default " << c.defaultValue << " stored " << (c.stored ? std::to_string(*c.stored) : "absent");
        // Reading never writes.
        EXPECT_EQ(PlayerPrefs::HasKey("flag"), c.stored.has_value());
    }
}

TEST_F(PersistenceManagerTest, BoolSetStoresOneOrZero) {
    const PersistedItem<bool> item("flag", true);
    PersistenceManager::Set(item, false);
    EXPECT_FALSE(PersistenceManager::Get(item));
    // The fallback 7 is neither of the two stored forms, so a missing or differently named key
    // shows up as 7 instead of passing for a stored false.
    EXPECT_EQ(PlayerPrefs::GetInt("flag", 7), 0);
    PersistenceManager::Set(item, true);
    EXPECT_EQ(PlayerPrefs::GetInt("flag", 7), 1);
}

TEST_F(PersistenceManagerTest, TypedItemsRoundTripAndAnswerTheirDefaults) {
    const PersistedItem<int> level("level", 1);
    const PersistedItem<float> volume("volume", 0.5f);
    const PersistedItem<std::string> name("name", "Player");
    EXPECT_EQ(PersistenceManager::Get(level), 1);
    EXPECT_FLOAT_EQ(PersistenceManager::Get(volume), 0.5f);
    EXPECT_EQ(PersistenceManager::Get(name), "Player");
    PersistenceManager::Set(level, 12);
    PersistenceManager::Set(volume, 0.25f);
    // An empty text is a stored value, not an absence: the read after the restart must give "" and
    // not the default "Player".
    PersistenceManager::Set(name, "");
    Restart();
    EXPECT_EQ(PersistenceManager::Get(level), 12);
    EXPECT_FLOAT_EQ(PersistenceManager::Get(volume), 0.25f);
    EXPECT_EQ(PersistenceManager::Get(name), "");
}

// With an optional text the caller can tell "never stored" from "stored as empty", which a plain
// string item with an empty default could not show.
TEST_F(PersistenceManagerTest, StringWithNullDefaultIsNullWhileAbsent) {
    const PersistedItem<std::optional<std::string>> record("record", std::nullopt);
    EXPECT_FALSE(PersistenceManager::Get(record).has_value());
    PersistenceManager::Set(record, "");
    // Asserted rather than expected, because the next check dereferences the optional.
    ASSERT_TRUE(PersistenceManager::Get(record).has_value());
    EXPECT_EQ(*PersistenceManager::Get(record), "");
}

TEST_F(PersistenceManagerTest, ItemsSharingAKeySeeEachOthersWrites) {
    EXPECT_EQ(PersistenceManager::Get(FirstModuleTypes::Coins), 5);
    // Answering 99 here also shows that the read above did not store its default of 5 under the
    // shared key.
    EXPECT_EQ(PersistenceManager::Get(SecondModuleTypes::Coins), 99);
    PersistenceManager::Set(FirstModuleTypes::Coins, 40);
    EXPECT_EQ(PersistenceManager::Get(SecondModuleTypes::Coins), 40);
    // A legacy accessor and a module item over the same key.
    PersistenceManagerOld::SetSoundOn(false);
    // This item's default is true, so false can only come from the legacy accessor's write.
    EXPECT_FALSE(PersistenceManager::Get(FirstModuleTypes::Sound));
    PersistenceManager::Set(FirstModuleTypes::Sound, true);
    EXPECT_TRUE(PersistenceManagerOld::GetSoundOn());
}

TEST_F(PersistenceManagerTest, ResetAllDataWipesTheStoreAndQuits) {
    PersistenceManager::Set(FirstModuleTypes::Coins, 40);
    // Written by raw key with no item behind it, so the wipe has to cover the whole store and not
    // just keys known through items.
    PlayerPrefs::SetString("LeaguePersistedData", "{}");
    // The quit flag must be clear beforehand, or finding it set afterwards would prove nothing
    // about ResetAllData.
    ASSERT_FALSE(engine::Application::QuitRequested());
    PersistenceManager::ResetAllData();
    EXPECT_TRUE(engine::Application::QuitRequested());
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("SharedCoins"));
    EXPECT_FALSE(PlayerPrefs::HasKey("LeaguePersistedData"));
    EXPECT_EQ(PersistenceManager::Get(FirstModuleTypes::Coins), 5);
}

TEST_F(PersistenceManagerTest, FortuneWheelTutorialShownReadsTheLegacyKey) {
    EXPECT_FALSE(PersistenceManager::GetFortuneWheelTutorialShown());
    PlayerPrefs::SetInt("FortuneWheelTutorialShown", 1);
    EXPECT_TRUE(PersistenceManager::GetFortuneWheelTutorialShown());
}

class PersistenceManagerOldTest : public test::AppFixture {};

// Reads each accessor with nothing stored. Changing one of these values changes what a player
// without that key gets. Note the two kinds of missing text: the level name answers "", while the
// special offer steps answer an empty optional.
TEST_F(PersistenceManagerOldTest, DefaultsAreThoseEarlierBuildsUsed) {
    EXPECT_TRUE(PersistenceManagerOld::GetLetterFirst());
    EXPECT_TRUE(PersistenceManagerOld::GetHapticsEnabled());
    EXPECT_TRUE(PersistenceManagerOld::GetFirstAppLaunch());
    EXPECT_TRUE(PersistenceManagerOld::GetLevelRaceSownAfterEnd());
    EXPECT_FALSE(PersistenceManagerOld::GetIsInGameplay());
    EXPECT_EQ(PersistenceManagerOld::GetDailyRewardLastClaimed(), -1);
    EXPECT_EQ(PersistenceManagerOld::GetLastFreeChestIndex(), -1);
    EXPECT_EQ(PersistenceManagerOld::GetLevelRaceNextDifficulty(), 1);
    EXPECT_EQ(PersistenceManagerOld::GetEquippedAvatar(), 6);
    EXPECT_EQ(PersistenceManagerOld::GetEquippedFrame(), 2);
    EXPECT_EQ(PersistenceManagerOld::GetLevelName(), "");
    EXPECT_FALSE(PersistenceManagerOld::GetSpecialOfferSteps().has_value());
}

// Writes through the accessors and reads mostly by raw key, because the key text is the contract
// with data already stored: a renamed key would make existing values look absent.
TEST_F(PersistenceManagerOldTest, AccessorsWriteTheStoredKeys) {
    PersistenceManagerOld::SetIsInGameplay(true);
    EXPECT_EQ(PlayerPrefs::GetInt("IsInGameplay"), 1);
    PersistenceManagerOld::SetLevelName("Level 7");
    EXPECT_EQ(PlayerPrefs::GetString("LevelName"), "Level 7");
    PersistenceManagerOld::SetVersion(12);
    EXPECT_EQ(PlayerPrefs::GetInt("Version"), 12);
    // The tutorial setters take no argument and their getters answer the number 1, not a bool.
    PersistenceManagerOld::SetSwapTutorialShown();
    PersistenceManagerOld::SetTeleportTutorialShown();
    EXPECT_EQ(PersistenceManagerOld::GetSwapTutorialShown(), 1);
    EXPECT_EQ(PersistenceManagerOld::GetTeleportTutorialShown(), 1);
    PersistenceManagerOld::SetIsRated();
    EXPECT_EQ(PlayerPrefs::GetInt("IsRated"), 1);
    PersistenceManagerOld::SetConsestAccepted(true);
    EXPECT_EQ(PlayerPrefs::GetInt("ConsestAccepted"), 1);
    // This key is not the accessor's name without its prefix, unlike the others in this test, so
    // it cannot be derived from the method name.
    PersistenceManagerOld::SetIsOldPayerUser(true);
    EXPECT_EQ(PlayerPrefs::GetInt("is_old_payer_user"), 1);
    PersistenceManagerOld::SetInstallDayUTC(20458);
    EXPECT_EQ(PlayerPrefs::GetInt("InstallDayUTC"), 20458);
}

// The flag selects one of two separate keys, so storing 5 for false leaves the 3 stored for true
// untouched.
TEST_F(PersistenceManagerOldTest, FortuneWheelIndexKeyFollowsTheRewardedFlag) {
    PersistenceManagerOld::SetFortuneWheelResultIndex(true, 3);
    PersistenceManagerOld::SetFortuneWheelResultIndex(false, 5);
    EXPECT_EQ(PlayerPrefs::GetInt("FortuneWheelRewardedResultIndex"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("FortuneWheelTicketResultIndex"), 5);
    EXPECT_EQ(PersistenceManagerOld::GetFortuneWheelResultIndex(true), 3);
}

// Counting starts from 0 when the key is absent, so two increments store 2. The resets remove
// their keys altogether instead of storing false or an empty text, which HasKey would still
// report.
TEST_F(PersistenceManagerOldTest, IncrementAndResetOperations) {
    PersistenceManagerOld::IncrementLevelRaceEnterCount();
    PersistenceManagerOld::IncrementLevelRaceEnterCount();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelRaceEnterCount"), 2);
    PersistenceManagerOld::SetDailyQuestTutorialShown(true);
    PersistenceManagerOld::SetDailyQuestPersistedDataString("{\"q\":1}");
    PersistenceManagerOld::ResetDailyQuestTutorialShown();
    PersistenceManagerOld::ResetDailyQuestPersistedDataString();
    EXPECT_FALSE(PlayerPrefs::HasKey("DailyQuestTutorialShown"));
    EXPECT_FALSE(PlayerPrefs::HasKey("DailyQuestPersistedData"));
}

}  // namespace
}  // namespace quorlin
