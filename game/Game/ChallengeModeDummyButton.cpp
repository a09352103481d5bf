/*
 * Holds a level number in static state and, on a press, hands it over with the Challenge line as
 * scene-load parameters before loading the game scene, where ChallengeModeAdapter picks both up.
 */
#include "game/Game/ChallengeModeDummyButton.h"

#include "engine/Statics.h"
#include "game/Game/ChallengeModeAdapter.h"
#include "game/Game/LevelCategory.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"

namespace quorlin {
namespace {
struct State {
    int levelInputField = 1;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

int ChallengeModeDummyButton::LevelInputField() { return S().levelInputField; }
void ChallengeModeDummyButton::LevelInputField(int index) { S().levelInputField = index; }

void ChallengeModeDummyButton::OnClick() {
    SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelCategory, LevelCategory::Challenge);
    // No range is applied here; ChallengeModeAdapter::LevelFileNumber raises values below 1 to 1
    // and wraps those above 75.
    SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::ChallengeLevelIndex, S().levelInputField);
    SceneHandler::LoadScene(SceneType::Game, "ChallengeModeDummyButton", true);
}

void ChallengeModeDummyButton::ResetAttemptData() { ChallengeModeAdapter::ResetAttemptData(); }

}  // namespace quorlin
