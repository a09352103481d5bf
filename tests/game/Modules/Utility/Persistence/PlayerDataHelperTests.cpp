/*
 * Checks what happens to the player's data, and what the player is told, when the preference store
 * is damaged or cannot be written. The fixture spoils the files in the data folder, starts the
 * program again through its startup hook and a quiet first scene, then loads real scenes and reads
 * the warning toast. The second test raises scene unloads directly to find out which one writes
 * the backup copy. The store has to be closed before its file is altered, and the next read opens
 * it again.
 */
#include "game/Modules/Utility/Persistence/PlayerDataHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/UI/OverlayWarning.h"
#include "game/Modules/UI/OverlayWarningHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "tests/support/AppFixture.h"
#include "tests/support/QuietFirstScene.h"
#include "tests/support/ReadOnlyFolder.h"

namespace quorlin {
namespace {
namespace fs = std::filesystem;
using engine::PlayerPrefs;

class PlayerDataHelperTest : public test::AppFixture {
protected:
    // The next start of the program on the same data folder, up to its first scene.
    void StartAgain() {
        // The order follows a real start: the hook runs before the first scene exists, and one
        // frame then lets that scene run.
        Restart();
        StartupHookRunner::RunBeforeFirstScene({test::kStartupRoadHook});
        test::LoadQuietFirstScene();
        TickFrames(1);
    }
    void Load(SceneType scene) {
        SceneHandler::LoadScene(scene, "test", false);
        // Waits at most 120 frames, so a load that never ends fails the check below instead of
        // hanging. That ASSERT leaves only this helper; the calling test carries on.
        for (int i = 0; i < 120 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
        ASSERT_EQ(SceneHandler::GetCurrentScene(), scene);
    }
    // The text of the toast while it shows.
    std::string Toast() {
        OverlayWarning* toast = OverlayWarningHelper::GetOverlayWarning();
        // An existing toast object is not enough: an inactive one counts as no toast and gives "".
        return toast && toast->GetGameObject()->ActiveInHierarchy() ? toast->GetText() : "";
    }
    void BreakTheStore() {
        // Closed first so that the store does not hold the file open while its content is
        // replaced.
        PlayerPrefs::Close();
        std::ofstream(DataDir() / "prefs.sqlite", std::ios::binary | std::ios::trunc) << "these bytes are no database";
    }
};

// Level 6 is saved and backed up before each case. A broken store with a backup gives 6 again, a
// broken store without one falls back to the caller's default 1, and a read-only folder still
// reads 6 because its store is left intact.
TEST_F(PlayerDataHelperTest, ThePlayerIsToldOnceInTheFirstSceneThatCanShowIt) {
    enum class Store { Restored, Unreadable, ReadOnly };
    const struct {
        Store store;
        const char* toast;
    } cases[] = {
        {Store::Restored, PlayerDataHelper::RestoredText},
        {Store::Unreadable, PlayerDataHelper::UnreadableText},
        {Store::ReadOnly, PlayerDataHelper::CannotSaveText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        PlayerPrefs::SetInt("MainLevelIndex", 6);
        PlayerPrefs::Backup();
        PlayerPrefs::Close();
        fs::remove_all(DataDir() / "caches");
        if (c.store == Store::Unreadable) fs::remove(DataDir() / "prefs.backup.sqlite");
        if (c.store != Store::ReadOnly) BreakTheStore();
        std::unique_ptr<test::ReadOnlyFolder> readOnly;
        if (c.store == Store::ReadOnly) readOnly = std::make_unique<test::ReadOnlyFolder>(DataDir());

        StartAgain();
        EXPECT_EQ(Toast(), "") << "the first scene's toast would go with it";
        Load(SceneType::Menu);
        EXPECT_EQ(Toast(), c.toast);
        EXPECT_EQ(PlayerPrefs::GetInt("MainLevelIndex", 1), c.store == Store::Unreadable ? 1 : 6);
        Tick(2.5);
        EXPECT_EQ(Toast(), "");
        Load(SceneType::Menu);
        EXPECT_EQ(Toast(), "") << "once per run";

        // Write access has to come back before the folder is emptied, or the next case would start
        // with this one's files.
        readOnly.reset();
        Restart();
        for (const auto& entry : fs::directory_iterator(DataDir())) fs::remove_all(entry.path());
    }
}

TEST_F(PlayerDataHelperTest, LeavingTheGameSceneWritesTheBackupCopy) {
    StartAgain();
    PlayerPrefs::SetInt("MainLevelIndex", 4);
    SceneHandler::TestSeam::RaiseSceneUnload(SceneType::Menu);
    PlayerPrefs::Close();
    EXPECT_FALSE(fs::exists(DataDir() / "prefs.backup.sqlite")) << "only a level's end is a quiet moment";
    PlayerPrefs::SetInt("MainLevelIndex", 5);
    SceneHandler::TestSeam::RaiseSceneUnload(SceneType::Game);
    PlayerPrefs::Close();
    // With the main store broken, the 5 read next can only come from the copy made when the Game
    // scene was unloaded.
    BreakTheStore();
    EXPECT_EQ(PlayerPrefs::GetInt("MainLevelIndex"), 5);
    EXPECT_EQ(PlayerPrefs::GetHealth().opening, PlayerPrefs::Opening::RestoredFromBackup);
}

}  // namespace
}  // namespace quorlin
