/*
 * Runs a lesson as a chain of steps, one visible at a time. Awake collects the steps, picks the
 * first index for the level and binds the listeners; Start shows the first step. From then on a
 * game event or a timer that fits the active step leads to AdvanceTutorial, which runs the step's
 * end actions and either shows the next step or closes the lesson. The active step, the index and
 * the running flag are shared by all these paths, and the index already points one past the step
 * on show.
 */
#include "game/Game/TutorialController.h"

#include <fmt/format.h>

#include <functional>
#include <map>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/Game/BoosterPanel.h"
#include "game/Game/EventManager.h"
#include "game/Game/EventName.h"
#include "game/Game/TutorialStep.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManagerOld.h"

namespace quorlin {
namespace {

constexpr const char* kBusSource = "TutorialController";
// Where the hand sits beside each booster button, in the button's units.
constexpr engine::Vector3 kSwapHandOffset{1.38f, 0.54f, -0.04f};
constexpr engine::Vector3 kTeleportHandOffset{1.41f, 0.59f, 0.0f};

// The index passed in is that of the step to come, so each limit is the last step of its level.
// Level 1 starts at 19: after step 19 the index is 20 and the lesson goes on, after step 20 it is
// 21 and the lesson ends. Level 12 is handled in AdvanceTutorial because it also stores a flag.
bool LessonEnded(int level, int index) {
    return (level == 1 && index > 20) || (level == 3 && index > 5) || (level == 5 && index > 18) ||
           (level == 10 && index > 9);
}

}  // namespace

// Levels count from 1 and the array from 0: level 10 reads entry 9 and gets 6. Level 0 or 13 is
// outside the table and gives -1, the same as a level without a lesson.
int TutorialController::StartIndexOf(int level) {
    return level >= 1 && level <= static_cast<int>(kStartIndex.size()) ? kStartIndex[static_cast<size_t>(level - 1)]
                                                                       : -1;
}

void TutorialController::Awake() {
    if (engine::Transform* steps = GetTransform()->Find("Steps"))
        for (size_t i = 0; i < steps->ChildCount(); ++i)
            if (auto* step = steps->GetChild(i)->GetGameObject()->GetComponent<TutorialStep>()) {
                // A negative index would turn into a huge position in the cast below, so such a
                // step is skipped; it is not hidden either.
                if (step->index < 0) continue;
                if (_steps.size() <= static_cast<size_t>(step->index))
                    _steps.resize(static_cast<size_t>(step->index) + 1);
                // The index decides the place, not the order of the children. Gaps stay empty and
                // StepAt returns null for them; of two steps with the same index the later child
                // is kept.
                _steps[static_cast<size_t>(step->index)] = step;
                step->GetGameObject()->SetActive(false);
            }
    _tutorialCanvasTransform = GetTransform()->Find("ButtonHolder");
    _boosterInfoContainerTransform = GetTransform()->Find("InfoContainer");

    const int level = LevelHelper::GetLevelIndex();
    index = StartIndexOf(level);
    // The general flag stops the lessons of all levels; the teleport and swap flags stop only
    // level 12 and level 10.
    const bool run = index != -1 && PersistenceManagerOld::GetTutorialShown() != 1 &&
                     !(level == 12 && PersistenceManagerOld::GetTeleportTutorialShown() == 1) &&
                     !(level == 10 && PersistenceManagerOld::GetSwapTutorialShown() == 1);
    if (!run) {
        // Nothing has been bound at this point, so OnDestroy has nothing to unbind either.
        GetGameObject()->SetActive(false);
        return;
    }
    _running = true;
    EventManager::BindListeners(
        kBusSource,
        {{EventName::SeatCheckComplete, this, &TutorialController::OnSeatCheckComplete},
         {EventName::SwapBoosterClicked, this, &TutorialController::OnSwapBoosterClicked},
         {EventName::TeleportBoosterClicked, this, &TutorialController::OnTeleportBoosterClicked},
         {EventName::TeleportBoosterUsed, this, &TutorialController::OnTeleportBoosterUsed}},
        {{EventName::PersonSelected, this, &TutorialController::OnPersonSelected}});
    // Kept apart from _running, which turns false when a lesson closes: the listeners stay bound
    // until OnDestroy, and later events are stopped by the _running checks.
    _listening = true;
}

void TutorialController::Start() {
    if (!_running) return;
    TutorialStep* first = StepAt(index);
    if (!first) {
        engine::Log::Warning("[tutorial] No valid step available. Disabling tutorial.");
        return HideController();
    }
    ShowStep(*first);
}

void TutorialController::OnDestroy() {
    if (_listening) EventManager::UnbindListeners(kBusSource);
}

// Null stands for an index out of range, a gap in the numbering and a step that no longer exists;
// callers treat all three as the end of the lesson.
TutorialStep* TutorialController::StepAt(int i) const {
    return i >= 0 && static_cast<size_t>(i) < _steps.size() ? _steps[static_cast<size_t>(i)].Get() : nullptr;
}

// Searched by name at each call and not stored, so callers must expect null when the HUD or its
// panel is not there.
BoosterPanel* TutorialController::Panel() const {
    engine::GameObject* hud = engine::GameObject::Find("GameHud");
    engine::Transform* panel = hud ? hud->GetTransform()->Find("BoosterPanel") : nullptr;
    return panel ? panel->GetGameObject()->GetComponent<BoosterPanel>() : nullptr;
}

void TutorialController::ShowStep(TutorialStep& step) {
    // Set before the start actions run, because the hand routine they may start finds its hand
    // through the active step.
    _activeStep = &step;
    // From here on the index names the next step. AdvanceTutorial relies on this both for its end
    // limits and for StepAt.
    ++index;
    step.Show();
    if (step.advanceType == TutorialAdvanceType::Auto) {
        engine::Tracked<TutorialController> self(this);
        // The timer remembers which step it was started for. If the lesson has moved on before the
        // time is up, the active step differs and the late call does nothing, so no step is
        // skipped.
        engine::Tracked<TutorialStep> shown(&step);
        // Real time: the lesson does not wait for the game's time scale.
        engine::Tweens::DelayedCall(step.autoAdvanceTime, [self, shown] {
            TutorialController* c = self.Get();
            if (c && shown && c->activeStep() == shown.Get()) c->AdvanceTutorial();
        }).SetTarget(this);
    }
    for (const std::string& action : step.customStartAction) RunAction(action, step);
    // A step that waits for a press the button cannot take would wait for ever.
    const bool swap = step.advanceType == TutorialAdvanceType::SwapBoosterClicked;
    // Tested after the start actions, so whatever they did to the button counts. A missing panel
    // or button is treated like one that cannot be pressed.
    if (swap || step.advanceType == TutorialAdvanceType::TeleportBoosterClicked) {
        BoosterPanel* panel = Panel();
        NuboButton* button = panel ? (swap ? panel->SwapButton() : panel->TeleportButton()) : nullptr;
        if (!button || !button->Interactable()) {
            engine::Log::Warning(
                fmt::format("[tutorial] the {} button cannot be pressed; the lesson ends", swap ? "swap" : "teleport"));
            // HideController runs no end actions, so they are run here first; otherwise what the
            // start actions changed, such as a button moved to another parent, would stay that
            // way.
            for (const std::string& action : step.customEndAction) RunAction(action, step);
            EventManager::TriggerEvent(EventName::EnableAllBoardTiles);
            HideController();
        }
    }
}

// Closes the lesson for good in this scene: the flag goes down first, then the hand stops and the
// steps are hidden. It neither runs end actions nor frees the tiles, so a caller with an active
// step has to do both beforehand.
void TutorialController::HideController() {
    _running = false;
    if (_handRoutine) StopRoutine(_handRoutine);
    for (const auto& s : _steps)
        if (TutorialStep* step = s.Get()) step->Hide();
    _activeStep = {};
    GetGameObject()->SetActive(false);
}

// The order matters: end actions of the old step, then the test for the end, then hiding, then the
// next step. The end actions therefore also run after the last step of a lesson.
void TutorialController::AdvanceTutorial() {
    if (!_running) return;
    if (_steps.empty()) {
        engine::Log::Warning("[tutorial] Steps array is null or empty. Disabling tutorial.");
        return HideController();
    }
    // Tiles are freed before the next step is shown, so a limit that step sets is not undone here.
    EventManager::TriggerEvent(EventName::EnableAllBoardTiles);
    if (TutorialStep* step = activeStep())
        for (const std::string& action : step->customEndAction) RunAction(action, *step);
    const int level = LevelHelper::GetLevelIndex();
    // Level 12 starts at 10 and its last step is 13; once that has been shown the index is 14. The
    // flag stored here keeps Awake from starting a lesson in any level again.
    if (level == 12 && index > 13) {
        engine::Log::Info("[tutorial] tutorial shown set");
        PersistenceManagerOld::SetTutorialShown(1);
        return HideController();
    }
    // No flag is written on this path. Levels 1, 3 and 5 therefore teach again when replayed,
    // until the general flag is set.
    if (LessonEnded(level, index)) return HideController();
    engine::Log::Info("AdvanceTutorial");
    // The hand does not carry over; a step that wants it has to start it again with one of its
    // start actions.
    if (_handRoutine) StopRoutine(_handRoutine);
    for (const auto& s : _steps)
        if (TutorialStep* step = s.Get()) step->Hide();
    TutorialStep* next = StepAt(index);
    if (!next) {
        engine::Log::Warning("[tutorial] No valid step available. Disabling tutorial.");
        return HideController();
    }
    ShowStep(*next);
}

// Lets an event through only if the active step waits for exactly that kind, so the same event can
// be posted at other times without effect. No handler passes Auto, which leaves those steps to
// their timer.
void TutorialController::AdvanceOn(int advanceType) {
    TutorialStep* step = activeStep();
    if (_running && step && static_cast<int>(step->advanceType) == advanceType) AdvanceTutorial();
}

void TutorialController::OnPersonSelected(const Level::GridPos&) {
    // The number logged is one past the step on show: while step 19 is visible it prints 20.
    engine::Log::Info(fmt::format("Tutorial::PersonSelected: {}", index));
    AdvanceOn(static_cast<int>(TutorialAdvanceType::PersonSelected));
}
void TutorialController::OnSeatCheckComplete() {
    engine::Log::Info(fmt::format("Tutorial::SeatCheckComplete: {}", index));
    AdvanceOn(static_cast<int>(TutorialAdvanceType::SeatCheckComplete));
}
void TutorialController::OnSwapBoosterClicked() {
    AdvanceOn(static_cast<int>(TutorialAdvanceType::SwapBoosterClicked));
}
void TutorialController::OnTeleportBoosterClicked() {
    AdvanceOn(static_cast<int>(TutorialAdvanceType::TeleportBoosterClicked));
}
void TutorialController::OnTeleportBoosterUsed() {
    AdvanceOn(static_cast<int>(TutorialAdvanceType::TeleportBoosterUsed));
}

// The names are written in the step templates, so a key renamed here must be renamed there too.
// The step is passed in because two of the actions belong to the step and not to this controller.
void TutorialController::RunAction(const std::string& name, TutorialStep& step) {
    using Op = void (TutorialController::*)();
    // Built once, at the first call, and shared by later ones; it holds member pointers only, no
    // controller.
    static const std::map<std::string, Op> kActions{
        {"SetSwapOverride", &TutorialController::SetSwapOverride},
        {"ResetSwapOverride", &TutorialController::ResetSwapOverride},
        {"SetTeleportOverride", &TutorialController::SetTeleportOverride},
        {"ResetTeleportOverride", &TutorialController::ResetTeleportOverride},
        {"PlaceHandOnSwapBoosterButton", &TutorialController::PlaceHandOnSwapBoosterButton},
        {"PlaceHandOnTeleportBoosterButton", &TutorialController::PlaceHandOnTeleportBoosterButton},
        {"SetSwapTutorialShown", &TutorialController::SetSwapTutorialShown},
        {"SetTeleportTutorialShown", &TutorialController::SetTeleportTutorialShown},
        {"SetSwapButtonHierarchyToTutorial", &TutorialController::SetSwapButtonHierarchyToTutorial},
        {"ResetSwapButtonHierarchy", &TutorialController::ResetSwapButtonHierarchy},
        {"SetTeleportButtonHierarchyToTutorial", &TutorialController::SetTeleportButtonHierarchyToTutorial},
        {"ResetTeleportButtonHierarchy", &TutorialController::ResetTeleportButtonHierarchy},
        {"SetSwapInfoHierarchyToTutorial", &TutorialController::SetSwapInfoHierarchyToTutorial},
        {"ResetSwapInfoHierarchy", &TutorialController::ResetSwapInfoHierarchy},
        {"SetTeleportInfoHierarchyToTutorial", &TutorialController::SetTeleportInfoHierarchyToTutorial},
        {"ResetTeleportInfoHierarchy", &TutorialController::ResetTeleportInfoHierarchy},
        {"DisableSwapBoosterCloseButton", &TutorialController::DisableSwapBoosterCloseButton},
        {"EnableSwapBoosterCloseButton", &TutorialController::EnableSwapBoosterCloseButton},
        {"DisableTeleportBoosterCloseButton", &TutorialController::DisableTeleportBoosterCloseButton},
        {"EnableTeleportBoosterCloseButton", &TutorialController::EnableTeleportBoosterCloseButton},
    };
    if (name == "OpenCorrespondingPanel") return step.OpenCorrespondingPanel();
    if (name == "CloseCorrespondingPanel") return step.CloseCorrespondingPanel();
    auto it = kActions.find(name);
    if (it == kActions.end()) {
        // Only the unknown action is dropped; the caller's loop goes on with the rest of the list.
        engine::Log::Error("[tutorial] unknown step action \"" + name + "\" skipped");
        return;
    }
    (this->*(it->second))();
}

// The override is not lifted by the controller itself. A step that sets it needs the matching
// reset among its own end actions or those of a later step.
void TutorialController::SetSwapOverride() {
    if (BoosterPanel* p = Panel()) p->SetSwapButtonOverride(true);
}
void TutorialController::ResetSwapOverride() {
    if (BoosterPanel* p = Panel()) p->SetSwapButtonOverride(false);
}
void TutorialController::SetTeleportOverride() {
    if (BoosterPanel* p = Panel()) p->SetTeleportButtonOverride(true);
}
void TutorialController::ResetTeleportOverride() {
    if (BoosterPanel* p = Panel()) p->SetTeleportButtonOverride(false);
}
void TutorialController::SetSwapTutorialShown() { PersistenceManagerOld::SetSwapTutorialShown(); }
void TutorialController::SetTeleportTutorialShown() { PersistenceManagerOld::SetTeleportTutorialShown(); }

// Both parameters are taken by value because the routine lives on after its caller returns; a
// reference would dangle at the first resume.
engine::Routine TutorialController::FollowButton(engine::Tracked<engine::Transform> button, engine::Vector3 offset) {
    for (;;) {
        // Read anew in each frame, since the active step can change or go away while the routine
        // runs. A frame without a hand or a button moves nothing and the loop simply tries again.
        TutorialStep* step = activeStep();
        engine::Transform* hand = step ? step->handTransform() : nullptr;
        if (hand && button) hand->SetPosition(button->GetPosition() + offset);
        // The loop has no end of its own: this wait gives the frame back, and StopRoutine is what
        // finishes it.
        co_await engine::NextFrame{};
    }
}

void TutorialController::PlaceHandOnSwapBoosterButton() {
    BoosterPanel* p = Panel();
    if (!p) return;
    // Stopping the earlier routine first leaves one in charge; with two, the hand would be set to
    // both buttons in the same frame.
    if (_handRoutine) StopRoutine(_handRoutine);
    _handRoutine = StartRoutine(
        FollowButton(engine::Tracked<engine::Transform>(p->GetSwapBoosterButtonTransform()), kSwapHandOffset));
}

void TutorialController::PlaceHandOnTeleportBoosterButton() {
    BoosterPanel* p = Panel();
    if (!p) return;
    if (_handRoutine) StopRoutine(_handRoutine);
    _handRoutine = StartRoutine(
        FollowButton(engine::Tracked<engine::Transform>(p->GetTeleportBoosterButtonTransform()), kTeleportHandOffset));
}

// If either side is missing, the object stays under its present parent, so a template without
// "ButtonHolder" or "InfoContainer" leaves the panel intact.
void TutorialController::MoveUnder(engine::Transform* what, engine::Transform* parent) {
    if (what && parent) what->SetParent(parent, true);
}

void TutorialController::SetSwapButtonHierarchyToTutorial() {
    if (BoosterPanel* p = Panel()) MoveUnder(p->GetSwapBoosterButtonTransform(), _tutorialCanvasTransform.Get());
}
// The former parent is not remembered: the button goes directly under the panel's own transform.
// The other resets work the same way, so these objects are expected to be direct children of the
// panel.
void TutorialController::ResetSwapButtonHierarchy() {
    if (BoosterPanel* p = Panel()) MoveUnder(p->GetSwapBoosterButtonTransform(), p->GetTransform());
}
void TutorialController::SetTeleportButtonHierarchyToTutorial() {
    if (BoosterPanel* p = Panel()) MoveUnder(p->GetTeleportBoosterButtonTransform(), _tutorialCanvasTransform.Get());
}
void TutorialController::ResetTeleportButtonHierarchy() {
    if (BoosterPanel* p = Panel()) MoveUnder(p->GetTeleportBoosterButtonTransform(), p->GetTransform());
}
// The popup goes to the info container, not to the holder used for the buttons, so the two can be
// moved and put back independently.
void TutorialController::SetSwapInfoHierarchyToTutorial() {
    if (BoosterPanel* p = Panel()) MoveUnder(p->GetSwapInfoPopupTransform(), _boosterInfoContainerTransform.Get());
}
void TutorialController::ResetSwapInfoHierarchy() {
    if (BoosterPanel* p = Panel()) MoveUnder(p->GetSwapInfoPopupTransform(), p->GetTransform());
}
void TutorialController::SetTeleportInfoHierarchyToTutorial() {
    if (BoosterPanel* p = Panel()) MoveUnder(p->GetTeleportInfoPopupTransform(), _boosterInfoContainerTransform.Get());
}
void TutorialController::ResetTeleportInfoHierarchy() {
    if (BoosterPanel* p = Panel()) MoveUnder(p->GetTeleportInfoPopupTransform(), p->GetTransform());
}
// Stays in force until the matching enable action runs; closing the lesson does not bring the
// close button back by itself.
void TutorialController::DisableSwapBoosterCloseButton() {
    if (BoosterPanel* p = Panel()) p->SetActiveSwapBoosterInfoCloseButton(false);
}
void TutorialController::EnableSwapBoosterCloseButton() {
    if (BoosterPanel* p = Panel()) p->SetActiveSwapBoosterInfoCloseButton(true);
}
void TutorialController::DisableTeleportBoosterCloseButton() {
    if (BoosterPanel* p = Panel()) p->SetActiveTeleportBoosterInfoCloseButton(false);
}
void TutorialController::EnableTeleportBoosterCloseButton() {
    if (BoosterPanel* p = Panel()) p->SetActiveTeleportBoosterInfoCloseButton(true);
}

}  // namespace quorlin
