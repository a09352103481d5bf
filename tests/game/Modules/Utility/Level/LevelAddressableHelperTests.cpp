/*
 * Checks which levels index and level file a scene switch loads, and what remains when a load
 * fails. Load runs the loader's coroutine and steps frames until the scene load blockers are gone;
 * the tests then read the helper's current index, level key and level text. The success test uses
 * the regular content, while the failure tests write a small bundle and catalog of their own and
 * count the error messages in the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Addressables.h"
#include "engine/ContentBundle.h"
#include "engine/ContentCatalogData.h"
#include "game/Game/Level.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelAddressableHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utils/GeneralCoroutineRunner.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {
namespace fs = std::filesystem;

class LevelAddressableHelperTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // With folder 1 configured, content keys start with MainLevels1/. Returning nullopt leaves
        // the other keys to whoever else answers them.
        ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
            if (key == ConfigKey::LevelFolder) return "1";
            return std::nullopt;
        });
    }

    // Runs the loader of one scene switch; false when it left a load blocker behind.
    bool Load(SceneType scene) {
        GeneralCoroutineRunner::Run(LevelAddressableHelper::LoadAssets(scene));
        // The limit of 20 frames makes a blocker that is never released fail the test instead of
        // hanging it. If nothing is blocked, no frame is run.
        for (int i = 0; i < 20 && SceneHandler::GetSceneLoadBlockerCount() > 0; ++i) TickFrames(1);
        return SceneHandler::GetSceneLoadBlockerCount() == 0;
    }
    // Counts log entries containing the text since the log was last cleared, so a second failure
    // in the same test brings the result to 2.
    size_t Mentions(const std::string& text) const {
        size_t n = 0;
        for (const auto& e : const_cast<LevelAddressableHelperTest*>(this)->Logs().Entries())
            n += e.message.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    // A built-in content folder of its own: folder 1 has two levels of which
    // only the first exists, folder 2 a levels index that is not JSON.
    void UseOwnContent() {
        const fs::path dir = DataDir() / "builtin";
        fs::create_directories(dir);
        engine::ContentBundle bundle;
        bundle.Assets["MainLevels1/LevelsInfo.json"] = R"({"LoopStartLevel": 1, "LevelCount": 2, "LevelsInfo": [
            {"level_index": 1, "level_type": 0, "reward_data": [{"Type": 0, "Amount": 10}]},
            {"level_index": 2, "level_type": 1, "reward_data": [{"Type": 0, "Amount": 15}]}]})";
        bundle.Assets["MainLevels1/level1.txt"] = "level one";
        bundle.Assets["MainLevels2/LevelsInfo.json"] = "{\"LoopStartLevel\": ";
        // The temporary stream is closed at the end of the statement, so the bundle is complete on
        // disk before anything reads it. The catalog below is written the same way, and the
        // content folder is set after both.
        std::ofstream(dir / "levels.bundle") << bundle.Serialize();
        engine::ContentCatalogData catalog;
        catalog.LocatorId = engine::Addressables::kMainCatalogLocatorId;
        catalog.Bundles.push_back({"levels.bundle", "levels.bundle"});
        for (const auto& [key, text] : bundle.Assets) catalog.Assets.push_back({key, "levels.bundle", key});
        std::ofstream(dir / "catalog.json") << catalog.Serialize();
        engine::Addressables::SetBuiltInContentFolder(dir);
    }

    // Stores the debug choice of folder, which takes precedence over the configured value from
    // SetUp.
    static void UseFolder(int folder) {
        PersistenceManager::Set(LevelHelper::PersistedTypes::LevelFolderSROverride, folder);
    }
};

TEST_F(LevelAddressableHelperTest, GameSceneLoadsTheIndexAndTheLevelFileOfTheLoopedIndex) {
    ASSERT_TRUE(Load(SceneType::Game));
    ASSERT_TRUE(LevelAddressableHelper::LevelsInfo().has_value());
    const int count = LevelAddressableHelper::LevelsInfo()->LevelCount;
    EXPECT_EQ(LevelAddressableHelper::LevelDataKey(), "MainLevels1/level1.txt");
    std::string error;
    EXPECT_TRUE(Level::Parse(LevelAddressableHelper::LevelDataString(), error).has_value()) << error;

    LevelHelper::SetLevelIndex(count + 1);  // past the last file: the loop start
    ASSERT_TRUE(Load(SceneType::Game));
    EXPECT_EQ(LevelAddressableHelper::LevelDataKey(),
              "MainLevels1/level" + std::to_string(LevelAddressableHelper::LevelsInfo()->LoopStartLevel) + ".txt");

    // A restart of the same level finds everything loaded and holds the switch not even a frame.
    GeneralCoroutineRunner::Run(LevelAddressableHelper::LoadAssets(SceneType::Game));
    EXPECT_EQ(SceneHandler::GetSceneLoadBlockerCount(), 0);
    // The first scene loads nothing.
    GeneralCoroutineRunner::Run(LevelAddressableHelper::LoadAssets(SceneType::Initial));
    EXPECT_EQ(SceneHandler::GetSceneLoadBlockerCount(), 0);
}

TEST_F(LevelAddressableHelperTest, AMissingLevelFileLeavesNoOtherLevelBehindAndIsTriedAgain) {
    UseOwnContent();
    ASSERT_TRUE(Load(SceneType::Game));
    EXPECT_EQ(LevelAddressableHelper::LevelDataString(), "level one");

    // Index 2 lies within LevelCount, so it does not loop back to 1 and its absent file is really
    // requested.
    LevelHelper::SetLevelIndex(2);
    // Load returning true shows that a failed load still releases its blocker; otherwise the scene
    // switch would never finish.
    ASSERT_TRUE(Load(SceneType::Game));
    EXPECT_EQ(Mentions("Failed to load addressable: MainLevels1/level2.txt"), 1u);
    // The old text has to go: keeping "level one" would let level 1 be played under index 2.
    EXPECT_EQ(LevelAddressableHelper::LevelDataString(), "");
    ASSERT_TRUE(Load(SceneType::Game));
    EXPECT_EQ(Mentions("Failed to load addressable: MainLevels1/level2.txt"), 2u) << "the failed key is asked again";
}

TEST_F(LevelAddressableHelperTest, ABrokenOrMissingIndexKeepsTheLastGoodOneAndReleasesTheSwitch) {
    UseOwnContent();
    ASSERT_TRUE(Load(SceneType::Menu));
    ASSERT_EQ(LevelAddressableHelper::LevelsInfo()->LevelCount, 2);

    // Configuration values hold still within a scene; the debug choice does not.
    UseFolder(2);  // an index that is not JSON
    ASSERT_TRUE(Load(SceneType::Menu));
    EXPECT_EQ(Mentions("Rejected the levels index MainLevels2/LevelsInfo.json"), 1u);
    // The count of 2 comes from folder 1, so a rejected index has not replaced the one in use.
    EXPECT_EQ(LevelAddressableHelper::LevelsInfo()->LevelCount, 2);
    // The rejected index is requested and parsed again on the next switch, which is why the
    // message count rises to 2.
    ASSERT_TRUE(Load(SceneType::Game));
    EXPECT_EQ(Mentions("Rejected the levels index MainLevels2/LevelsInfo.json"), 2u);

    // Here the load itself fails, before any parsing, so a different message is expected, but the
    // last good index survives in the same way.
    UseFolder(7);  // a folder the content does not have
    ASSERT_TRUE(Load(SceneType::Game));
    EXPECT_EQ(Mentions("Failed to load addressable: MainLevels7/LevelsInfo.json"), 1u);
    EXPECT_EQ(LevelAddressableHelper::LevelsInfo()->LevelCount, 2);
}

}  // namespace
}  // namespace quorlin
