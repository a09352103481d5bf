#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "game/Modules/Utility/Level/LevelsInfoData.h"
#include "game/Modules/Utility/SceneHandler/SceneType.h"

namespace quorlin {

// Loads, before every switch to the menu or the game scene, the levels index
// of the configured level folder and, for the game scene, the text of the
// level to be played; the switch waits for both through a load blocker.
//
// A load that fails keeps the last good levels index, leaves no level text
// of another level behind, and is tried again at the next switch.
class LevelAddressableHelper {
public:
    // Start-up hook: loads at every BeforeSceneLoad.
    static void AddToInitializer();
    static void BeforeSceneLoad(SceneType sceneType);

    // The last levels index loaded; none before the first good one.
    static const std::optional<LevelsInfoData>& LevelsInfo();
    static void SetLevelsInfo(std::optional<LevelsInfoData> levelsInfo);
    // The text of the last level file loaded; empty when the last load failed.
    static const std::string& LevelDataString();
    // Puts a level text in place of the loaded one (a debug level, a test fixture).
    static void SetLevelDataString(std::string levelDataString);
    static const std::string& LevelDataKey();
    static std::string GetLevelFolderPathAnalytics();

    // Hooks that nothing in this game sets: another folder for the game scene,
    // and the files of a game scene whose kind is not Normal.
    using LevelFolderDecider = std::function<bool(int levelIndex, int& folder)>;
    using CustomLevelLoader = std::function<bool(std::vector<std::string>& keys)>;
    static void SetLevelFolderDeciderDelegate(LevelFolderDecider decider);
    static void SetCustomLevelLoaderDelegate(CustomLevelLoader loader);
    static const std::map<std::string, std::string>& CustomLevelDataStrings();

    // Loads one text asset by key; the completion gets the text, or none when
    // the load failed (logged "Failed to load addressable: " and the key).
    static void LoadAddressable(const std::string& fileKey, std::function<void(std::optional<std::string>)> onComplete);
    // The routine that BeforeSceneLoad starts; tests may run it themselves.
    static engine::Routine LoadAssets(SceneType sceneType);
};

}  // namespace quorlin
