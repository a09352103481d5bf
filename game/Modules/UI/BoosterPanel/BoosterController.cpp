/*
 * Links the booster buttons with the code that plays boosters, through one shared State. Buttons
 * register under their type, the used event tells them to pay and start playing, and each state
 * change comes back through the changed event, from which the active type is derived. Blocks and
 * availability conditions are rules set from outside that the buttons read on a click or refresh.
 */
#include "game/Modules/UI/BoosterPanel/BoosterController.h"

#include "engine/Object.h"
#include "engine/Statics.h"
#include "game/Modules/UI/BoosterPanel/BoosterButton.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"

namespace quorlin {
namespace {

struct State {
    // Tracked entries can turn null when a button is destroyed, so readers check them.
    std::map<BoosterType, engine::Tracked<BoosterButton>> buttons;
    std::map<BoosterType, std::vector<BoosterType>> blocks;
    std::map<BoosterType, std::function<bool()>> availability;
    BoosterType active = BoosterType::None;
    engine::Event<BoosterType, BoosterController::StateChange> onBoosterStateChanged;
    engine::Event<BoosterType> onBoosterUsed;
    engine::Event<SceneType>::Handle sceneLoad;
    engine::Event<BoosterType, BoosterController::StateChange>::Handle ownStateChange;

    State() {
        sceneLoad = SceneHandler::OnSceneLoad().Subscribe([this](SceneType) {
            // Blocks and the active type last for one scene and must be added again after a load;
            // availability conditions and buttons are not touched here.
            blocks.clear();
            active = BoosterType::None;
        });
        // Whichever button changed: a selected state makes its type the active
        // one, any other state clears it.
        ownStateChange = onBoosterStateChanged.Subscribe([this](BoosterType type, BoosterController::StateChange c) {
            active = BoosterButtonStateExtensions::IsSelected(c.second) ? type : BoosterType::None;
        });
    }
};
State& S() { return engine::StaticState<State>::Get(); }

}  // namespace

// One button per type: a later registration replaces the earlier one.
void BoosterController::RegisterBoosterButton(BoosterType type, BoosterButton* button) { S().buttons[type] = button; }

void BoosterController::UnregisterBoosterButton(BoosterType type, const BoosterButton* button) {
    auto it = S().buttons.find(type);
    // Erases only a dead entry or the caller's own. If a new button of the same type registers
    // before the old one is destroyed, the old one's OnDestroy leaves the new entry in place.
    if (it != S().buttons.end() && (!it->second || it->second.Get() == button)) S().buttons.erase(it);
}

void BoosterController::UnregisterBoosterButton(BoosterType type) { S().buttons.erase(type); }

BoosterButton* BoosterController::GetBoosterButton(BoosterType type) {
    auto it = S().buttons.find(type);
    return it == S().buttons.end() ? nullptr : it->second.Get();
}

std::vector<BoosterButton*> BoosterController::BoosterButtons() {
    std::vector<BoosterButton*> out;
    for (const auto& [type, button] : S().buttons)
        if (BoosterButton* b = button.Get()) out.push_back(b);
    return out;
}

void BoosterController::AddBoosterBlock(BoosterType type, BoosterType blockingType) {
    S().blocks[type].push_back(blockingType);
}

const std::vector<BoosterType>& BoosterController::BoosterBlocks(BoosterType type) {
    // Static, so the returned reference stays valid for types without blocks. A reference into the
    // map does not outlive the clear at a scene load.
    static const std::vector<BoosterType> kNone;
    auto it = S().blocks.find(type);
    return it == S().blocks.end() ? kNone : it->second;
}

void BoosterController::SetAvailabilityCondition(BoosterType type, std::function<bool()> condition) {
    // An empty function removes the condition; storing it would make the button's call throw.
    if (condition)
        S().availability[type] = std::move(condition);
    else
        S().availability.erase(type);
}

const std::function<bool()>* BoosterController::AvailabilityCondition(BoosterType type) {
    auto it = S().availability.find(type);
    return it == S().availability.end() ? nullptr : &it->second;
}

BoosterType BoosterController::ActiveBoosterType() { return S().active; }

void BoosterController::TriggerOnBoosterUsed(BoosterType type) { S().onBoosterUsed.Invoke(type); }

void BoosterController::TriggerOnBoosterStateChanged(BoosterType type, BoosterButtonState oldState,
                                                     BoosterButtonState newState) {
    S().onBoosterStateChanged.Invoke(type, {oldState, newState});
}

void BoosterController::PlayFinished(BoosterType type) {
    // The true flag lets the button leave Playing; without a registered button nothing happens.
    if (BoosterButton* button = GetBoosterButton(type)) button->RefreshState(false, true);
}

engine::Sink<BoosterType, BoosterController::StateChange> BoosterController::OnBoosterStateChanged() {
    return S().onBoosterStateChanged;
}

engine::Sink<BoosterType> BoosterController::OnBoosterUsed() { return S().onBoosterUsed; }

}  // namespace quorlin
