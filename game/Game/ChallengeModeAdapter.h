#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/Game/LevelCategory.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// Starts per challenge level index, stored as {"Data":{"4":2}}.
struct ChallengeModeAttemptData {
    std::map<int, int> Data;
    std::string ToJson() const;
    // An unreadable text gives an empty record (logged).
    static ChallengeModeAttemptData FromJson(const std::string& text);
};

struct ChallengeModeAnalyticsKeys {
    static constexpr const char* ChallengeLevelIndex = "challenge_level_index";
};

// The line of levels the current game scene plays: the main line or one of
// the two challenge lines of 75 files each. The level controller takes the
// line and the challenge level index from the scene-load parameters when it
// wakes; each start of a challenge level is counted (and stored, so counts
// survive a restart); every analytics event of a challenge level carries
// "challenge_level_index". The menu scene returns to the main line.
class ChallengeModeAdapter {
public:
    static constexpr int LEVEL_COUNT = 75;
    struct PersistedTypes {
        static inline const PersistedItem<std::string> ChallengeAttemptData{"ChallengeAttemptData", "{\"Data\":{}}"};
        static inline const PersistedItem<std::string> ChallengeSuperHardAttemptData{"ChallengeSuperHardAttemptData",
                                                                                     "{\"Data\":{}}"};
    };

    // Start-up hook: the level-start gather and the scene hooks.
    static void Initialize();

    static bool IsChallengeMode();
    static bool IsEnable();
    static quorlin::LevelCategory LevelCategory();
    static void LevelCategory(quorlin::LevelCategory category);
    static int ChallengeLevelIndex();
    static void ChallengeLevelIndex(int index);
    // 1000000 for Challenge, 2000000 for ChallengeSuperHard, 0 for Main.
    static int LevelIndexOffset();
    // The level-file number of a challenge level of a line (its files cycle).
    static int LevelFileNumber(quorlin::LevelCategory category, int challengeLevelIndex);

    // The level controller wakes: the line and index of this scene, and one start more.
    static void OnGameControllerAwake();
    // Starts of the current challenge level; 1 when none is recorded.
    static int GetCurrentAttemptNumber();
    static std::vector<std::string> GetAnalyticsKeys();
    static void ResetAttemptData();
    // Asks the next scene to play the current challenge level again (retry, restart).
    static void CarryToNextScene();
};

}  // namespace quorlin
