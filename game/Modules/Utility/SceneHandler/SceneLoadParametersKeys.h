#pragma once

namespace quorlin {

// Keys of the parameters one scene hands to the next; each equals its name.
struct SceneLoadParametersKeys {
    static constexpr const char* LevelStartPreBoosters = "LevelStartPreBoosters";
    static constexpr const char* GameStartType = "GameStartType";
    static constexpr const char* LevelIndex = "LevelIndex";
    static constexpr const char* LevelLoadType = "LevelLoadType";
    static constexpr const char* LevelEndType = "LevelEndType";
    static constexpr const char* AfterWin = "AfterWin";
    static constexpr const char* LevelCategory = "LevelCategory";
    static constexpr const char* ChallengeLevelIndex = "ChallengeLevelIndex";
};

}  // namespace quorlin
