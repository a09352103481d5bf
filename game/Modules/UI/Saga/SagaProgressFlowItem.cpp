/*
 * Runs the saga's progress animation as a step of the menu flow, passing the completion on to it.
 */
#include "game/Modules/UI/Saga/SagaProgressFlowItem.h"

#include <utility>

#include "game/Modules/UI/Saga/SagaController.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"

namespace quorlin {

// With no controller or no win it completes at once, so the flow does not stall.
void SagaProgressFlowItem::Process(Completion onComplete) {
    SagaController* saga = SagaController::Instance();
    if (saga && SceneHandler::GetSceneLoadParameter<bool>(SceneLoadParametersKeys::AfterWin, false)) {
        saga->PlayProgressAnimation(std::move(onComplete));
        return;
    }
    if (onComplete) onComplete();
}

}  // namespace quorlin
