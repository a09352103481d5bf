/*
 * Brings the seasonal mechanic into a level and later lets it play its ending before the flow goes
 * on. Start picks a template by the configured form, creates it under this object and keeps its
 * component in _activeObj. ShowCompleteAnimationIfNeeded hands the follow-up action to that
 * component, or runs it at once when there is none or the event is over.
 */
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventGamePlayManager.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Templates.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventGamePlayBase.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventHelper.h"

namespace quorlin {
namespace {

struct State {
    engine::Tracked<SeasonalEventGamePlayManager> instance;
};
State& S() { return engine::StaticState<State>::Get(); }

// Gives the suffix of the template name, so Combo loads "SeasonalEventGamePlayCombo". The type is
// cast from a configured number without a range check, so a value the switch does not list ends in
// nullptr, which Start logs and skips.
const char* TypeName(SeasonalEventGamePlayType type) {
    switch (type) {
        case SeasonalEventGamePlayType::TimeLimited: return "TimeLimited";
        case SeasonalEventGamePlayType::Combo: return "Combo";
    }
    return nullptr;
}

}  // namespace

SeasonalEventGamePlayManager* SeasonalEventGamePlayManager::Instance() { return S().instance.Get(); }

void SeasonalEventGamePlayManager::Awake() { S().instance = this; }

void SeasonalEventGamePlayManager::Start() {
    if (SeasonalEventHelper::IsEventCompleted() || SeasonalEventHelper::IsEventTimeEnded()) return;
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetSortingLayerName("Screens");
    const SeasonalEventGamePlayType type = SeasonalEventHelper::GetActiveEventType();
    const char* name = TypeName(type);
    if (!name) {
        engine::Log::Error("SeasonalEventGamePlayManager: the configured event type has no level mechanic");
        return;
    }
    engine::GameObject* created =
        engine::Templates::Instantiate(std::string("SeasonalEventGamePlay") + name, GetTransform());
    SeasonalEventGamePlayBase* gamePlay = created ? created->GetComponent<SeasonalEventGamePlayBase>() : nullptr;
    if (!gamePlay) {
        engine::Log::Error(std::string("SeasonalEventGamePlayManager: no event object in SeasonalEventGamePlay") +
                           name);
        return;
    }
    _activeObj = gamePlay;
    gamePlay->Prepare(type);
}

void SeasonalEventGamePlayManager::ShowCompleteAnimationIfNeeded(ParameterDictionary& parameters,
                                                                 std::function<void()> action) {
    SeasonalEventGamePlayBase* gamePlay = _activeObj.Get();
    // Bought and ended are checked again here, as either can change after Start created the
    // object.
    if (!gamePlay || SeasonalEventHelper::IsEventCompleted() || SeasonalEventHelper::IsEventTimeEnded()) {
        if (action) action();
        return;
    }
    // Stored before the call, so the action is in place even if the object finishes inside it.
    gamePlay->onComplete = std::move(action);
    gamePlay->ShowCompleteAnimationIfNeeded(parameters);
}

}  // namespace quorlin
