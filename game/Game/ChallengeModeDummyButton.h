#pragma once

namespace quorlin {

// The debug entry to the challenge levels, an option group of the debug
// console ("Challenge"): a number field with the challenge level index, a
// press that plays that level of the line Challenge, and the reset of the
// attempt counts (the Space key of the phone's debug entry).
class ChallengeModeDummyButton {
public:
    static int LevelInputField();
    static void LevelInputField(int index);
    // Sets "LevelCategory" = Challenge and "ChallengeLevelIndex" for the next
    // scene and loads the game scene with the source "ChallengeModeDummyButton".
    static void OnClick();
    static void ResetAttemptData();
};

}  // namespace quorlin
