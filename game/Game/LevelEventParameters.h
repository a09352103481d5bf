#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/Game/LevelEventTexts.h"
#include "game/Game/MoveRecord.h"
#include "game/Modules/Analytics/ParameterDictionary.h"

namespace quorlin {

// The seat puzzle's entries of its level events: what LevelStart, LevelSuccess
// and LevelFail carry to the features, and which of them reach analytics.
// The controller gathers the facts; the texts' formats are LevelEventTexts'.
class LevelEventParameters {
public:
    struct Facts {
        int seatCount = 0;
        int moveCount = 0;  // moves left in the level now
        int fileMoveCount = 0;
        int fileLevelTime = 0;
        float levelRemainingTime = -1;
        int movesUsed = 0;
        int correctSeatCount = 0;
        std::vector<MoveEntry> moveSequence;
        LevelEventTexts::UseCounts counts;
        std::array<int, 10> failStageEgoAccepted{};
        float multiplierAmount = 1;
        bool x2Active = false;
        std::string userSegment;
    };

    // The start's entries, then `defaults` (the controller's own standard entries).
    static ParameterDictionary Start(const Facts& facts, const ParameterDictionary& defaults);
    // `defaultKeys` followed by the start's own keys.
    static std::vector<std::string> StartKeys(std::vector<std::string> defaultKeys);

    // The end's entries around `baseEnd` (the base's success or fail dictionary);
    // endType is the fail type ("" for a win).
    static ParameterDictionary End(const Facts& facts, const std::string& endType, const ParameterDictionary& baseEnd);
    static std::vector<std::string> EndKeys(bool isSuccess, std::vector<std::string> defaultKeys);
};

}  // namespace quorlin
