/*
 * Fills one shared state with the parsed levels index and the level texts that the next scene
 * needs. BeforeSceneLoad starts LoadAssets, which raises the scene-load blocker, awaits the loads
 * for the scene type and lowers the blocker again. Each load goes through LoadText to
 * AwaitTextAsset, which hands over the text and releases the handle. Remembered keys keep a file
 * from being loaded twice in a row. The index has to come before the main level file, because the
 * file's number is worked out from it.
 */
#include "game/Modules/Utility/Level/LevelAddressableHelper.h"

#include <fmt/format.h>

#include <memory>

#include "engine/Addressables.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Game/ChallengeModeAdapter.h"
#include "game/Game/GameType.h"
#include "game/Game/LevelCategory.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utils/GeneralCoroutineRunner.h"

namespace quorlin {
namespace {
struct State {
    std::optional<LevelsInfoData> levelsInfo;
    std::string levelDataString;
    // This key and the next are set before their load starts and cleared when it fails, so an
    // empty key makes the next switch load again.
    std::string cachedLevelsInfoKey;
    std::string cachedLevelDataKey;
    LevelAddressableHelper::LevelFolderDecider levelFolderDecider;
    LevelAddressableHelper::CustomLevelLoader customLevelLoader;
    std::map<std::string, std::string> customLevelDataStrings;
    std::vector<std::string> customLevelPaths;
    engine::Event<SceneType>::Handle beforeSceneLoad;
    // The kind of the last game scene prepared; it decides which path analytics gets.
    GameType lastGameType = GameType::Normal;
};
State& S() { return engine::StaticState<State>::Get(); }

// Conditions of co_await capture by reference: the compiler destroys a
// by-value capture of a co_await operand twice.
engine::Routine AwaitTextAsset(engine::AsyncOperationHandle handle, std::string key,
                               std::function<void(std::optional<std::string>)> onComplete) {
    // An invalid handle ends the wait too; the status check below then decides between text and
    // error.
    co_await engine::WaitUntil([&handle] { return !handle.IsValid() || handle.IsDone(); });
    std::optional<std::string> text;
    if (handle.Status() == engine::AsyncOperationStatus::Succeeded) {
        text = handle.Text();
    } else {
        engine::Log::Error("Failed to load addressable: " + key +
                           (handle.OperationException().empty() ? "" : " (" + handle.OperationException() + ")"));
    }
    // Released on success and failure alike. The text is already held in a string of its own, so
    // the completion does not depend on the handle.
    engine::Addressables::Release(handle);
    onComplete(std::move(text));
}

// One load of LoadAddressable awaited as a part of the calling routine, so
// that the caller goes on in the frame in which the load ends instead of
// finding it ended one frame later. (The routine is made before it is
// awaited: the compiler destroys temporaries of a co_await operand twice.)
engine::Routine LoadText(std::string key, std::shared_ptr<std::optional<std::string>> out) {
    // The result is shared between the callback and the caller, so it stays alive whichever of
    // them finishes last.
    engine::Routine load = AwaitTextAsset(engine::Addressables::LoadTextAssetAsync(key), key,
                                          [out](std::optional<std::string> text) { *out = std::move(text); });
    co_await std::move(load);
}

// Replaces the shared index only after the new text has been parsed successfully.
engine::Routine LoadLevelsInfo(int folder) {
    const std::string key = LevelHelper::GetLevelPath(folder) + "LevelsInfo.json";
    if (key == S().cachedLevelsInfoKey) co_return;
    // Set before the wait, so another run asking for the same file meanwhile does not start a
    // second load.
    S().cachedLevelsInfoKey = key;
    auto text = std::make_shared<std::optional<std::string>>();
    co_await LoadText(key, text);
    std::string error;
    auto parsed = *text ? LevelsInfoData::Parse(**text, error) : std::nullopt;
    if (!parsed) {
        // Only a rejected text is logged here; a failed load was already logged by AwaitTextAsset.
        if (*text) engine::Log::Error("Rejected the levels index " + key + ": " + error);
        // Not remembered, so the next switch asks again; the last good index stays.
        if (S().cachedLevelsInfoKey == key) S().cachedLevelsInfoKey.clear();
        co_return;
    }
    S().levelsInfo = std::move(*parsed);
}

// Works out the file number for the scene's level line, then loads that file into the shared level
// text. Run it after LoadLevelsInfo: without an index, GetRealLevelIndex returns the level index
// without looping it.
engine::Routine LoadLevelFile(int folder) {
    // The scene being loaded names its line: a challenge level plays its
    // line's file, every other scene the main line's.
    const auto category =
        SceneHandler::GetSceneLoadParameter<LevelCategory>(SceneLoadParametersKeys::LevelCategory, LevelCategory::Main);
    const int file =
        category == LevelCategory::Main
            ? LevelHelper::GetRealLevelIndex(LevelHelper::GetLevelIndex())
            : ChallengeModeAdapter::LevelFileNumber(
                  category, SceneHandler::GetSceneLoadParameter<int>(SceneLoadParametersKeys::ChallengeLevelIndex, 1));
    // Folder 2 and file 15 give "MainLevels2/level15.txt".
    const std::string key = fmt::format("{0}level{1}.txt", LevelHelper::GetLevelPath(folder), file);
    if (key == S().cachedLevelDataKey) co_return;
    S().cachedLevelDataKey = key;
    auto text = std::make_shared<std::optional<std::string>>();
    co_await LoadText(key, text);
    if (!*text) {
        // Another level's text under this index would be a wrong level; the
        // controller builds nothing from an empty text and says so.
        S().levelDataString.clear();
        // Clears only its own key: another run may have put a different one there during the wait.
        if (S().cachedLevelDataKey == key) S().cachedLevelDataKey.clear();
        co_return;
    }
    S().levelDataString = std::move(**text);
}

// Loads the custom files one after another. A failed file is logged and skipped, and any text
// stored earlier under its key stays in the map. Without a loader the list is empty and nothing is
// loaded.
engine::Routine LoadCustomLevels() {
    std::vector<std::string> keys;
    if (S().customLevelLoader) S().customLevelLoader(keys);
    // The loop below goes over the local list, so a change to the shared one during a wait cannot
    // disturb it.
    S().customLevelPaths = keys;
    for (const std::string& key : keys) {
        auto text = std::make_shared<std::optional<std::string>>();
        co_await LoadText(key, text);
        if (*text) {
            S().customLevelDataStrings[key] = std::move(**text);
        } else {
            engine::Log::Error("Failed to load custom level addressable: " + key);
        }
    }
}
}  // namespace

void LevelAddressableHelper::AddToInitializer() {
    S().beforeSceneLoad = SceneHandler::BeforeSceneLoad().Subscribe(&LevelAddressableHelper::BeforeSceneLoad);
}

void LevelAddressableHelper::BeforeSceneLoad(SceneType sceneType) {
    // The handler returns without waiting for the loads; the blocker raised in LoadAssets is what
    // holds the switch back.
    GeneralCoroutineRunner::Run(LoadAssets(sceneType));
}

engine::Routine LevelAddressableHelper::LoadAssets(SceneType sceneType) {
    // Must be matched by the decrease at the end. A co_return in one of the load routines ends
    // only that routine, so a failed file still leads there.
    SceneHandler::IncreaseSceneLoadBlockerCount();
    if (sceneType == SceneType::Menu) {
        co_await LoadLevelsInfo(LevelHelper::GetLevelFolderValue());
    } else if (sceneType == SceneType::Game) {
        const auto gameType =
            SceneHandler::GetSceneLoadParameter<GameType>(SceneLoadParametersKeys::GameStartType, GameType::Normal);
        S().lastGameType = gameType;
        if (gameType != GameType::Normal) {
            co_await LoadCustomLevels();
        } else {
            int folder = LevelHelper::GetLevelFolderValue();
            // The configured folder's index is loaded before the decider is asked. If the decider
            // names another folder, that folder's index is loaded as well before the level file,
            // since its level count and loop start determine the file number. If it returns false,
            // whatever it wrote to decided is ignored.
            co_await LoadLevelsInfo(folder);
            int decided = folder;
            if (S().levelFolderDecider && S().levelFolderDecider(LevelHelper::GetLevelIndex(), decided)) {
                folder = decided;
                co_await LoadLevelsInfo(folder);
            }
            co_await LoadLevelFile(folder);
        }
    }
    SceneHandler::DecreaseSceneLoadBlockerCount();
}

void LevelAddressableHelper::LoadAddressable(const std::string& fileKey,
                                             std::function<void(std::optional<std::string>)> onComplete) {
    // The routine keeps its own copy of the key and owns the completion, so the caller's string
    // need not outlive this call.
    GeneralCoroutineRunner::Run(
        AwaitTextAsset(engine::Addressables::LoadTextAssetAsync(fileKey), fileKey, std::move(onComplete)));
}

const std::optional<LevelsInfoData>& LevelAddressableHelper::LevelsInfo() { return S().levelsInfo; }
void LevelAddressableHelper::SetLevelsInfo(std::optional<LevelsInfoData> levelsInfo) {
    S().levelsInfo = std::move(levelsInfo);
}
const std::string& LevelAddressableHelper::LevelDataString() { return S().levelDataString; }
// Leaves the remembered key alone, so a later switch that asks for the same file keeps the text
// set here.
void LevelAddressableHelper::SetLevelDataString(std::string levelDataString) {
    S().levelDataString = std::move(levelDataString);
}
const std::string& LevelAddressableHelper::LevelDataKey() { return S().cachedLevelDataKey; }

// A Normal game reports the key of its level file, which is empty after a failed load; other kinds
// report the first custom path, or nothing when there is none.
std::string LevelAddressableHelper::GetLevelFolderPathAnalytics() {
    if (S().lastGameType == GameType::Normal) return S().cachedLevelDataKey;
    return S().customLevelPaths.empty() ? std::string() : S().customLevelPaths.front();
}

void LevelAddressableHelper::SetLevelFolderDeciderDelegate(LevelFolderDecider decider) {
    S().levelFolderDecider = std::move(decider);
}
void LevelAddressableHelper::SetCustomLevelLoaderDelegate(CustomLevelLoader loader) {
    S().customLevelLoader = std::move(loader);
}
const std::map<std::string, std::string>& LevelAddressableHelper::CustomLevelDataStrings() {
    return S().customLevelDataStrings;
}

}  // namespace quorlin
