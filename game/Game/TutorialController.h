#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"
#include "game/Game/Level.h"

namespace engine {
class Transform;
}

namespace quorlin {

class BoosterPanel;
class TutorialStep;

// The lessons of the first levels, in the game scene: a run of steps per
// level (1, 3 and 5 teach walking, 10 the swap booster, 12 the teleport
// booster), each shown until the player does what it asks. The steps are the
// template's children under "Steps", placed by their index; what a step does
// at its start and end are action names of this controller (or of the step)
// listed in its template. A step that waits for a booster press that cannot
// come (the button is locked or empty) ends the lesson, as does a step that
// is missing; the level goes on normally.
//
// Stored flags (legacy store): "TutorialShown" (after level 12's lesson, no
// lesson again), "SwapTutorialShown", "TeleportTutorialShown".
class TutorialController : public engine::Component {
public:
    // First step of each level 1 to 12; -1 where a level has no lesson.
    static constexpr std::array<int, 12> kStartIndex{19, -1, 2, -1, 14, -1, -1, -1, -1, 6, -1, 10};
    static int StartIndexOf(int level);

    int index = -1;
    TutorialStep* activeStep() const { return _activeStep.Get(); }
    bool IsRunning() const { return _running; }

    void AdvanceTutorial();
    // Runs a template action by its name; an unknown name is a logged error.
    void RunAction(const std::string& name, TutorialStep& step);

    void SetSwapOverride();
    void ResetSwapOverride();
    void SetTeleportOverride();
    void ResetTeleportOverride();
    void PlaceHandOnSwapBoosterButton();
    void PlaceHandOnTeleportBoosterButton();
    void SetSwapTutorialShown();
    void SetTeleportTutorialShown();
    void SetSwapButtonHierarchyToTutorial();
    void ResetSwapButtonHierarchy();
    void SetTeleportButtonHierarchyToTutorial();
    void ResetTeleportButtonHierarchy();
    void SetSwapInfoHierarchyToTutorial();
    void ResetSwapInfoHierarchy();
    void SetTeleportInfoHierarchyToTutorial();
    void ResetTeleportInfoHierarchy();
    void DisableSwapBoosterCloseButton();
    void EnableSwapBoosterCloseButton();
    void DisableTeleportBoosterCloseButton();
    void EnableTeleportBoosterCloseButton();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowStep(TutorialStep& step);
    void HideController();
    void OnPersonSelected(const Level::GridPos& cell);
    void OnSeatCheckComplete();
    void OnSwapBoosterClicked();
    void OnTeleportBoosterClicked();
    void OnTeleportBoosterUsed();
    void AdvanceOn(int advanceType);
    TutorialStep* StepAt(int i) const;
    BoosterPanel* Panel() const;
    void MoveUnder(engine::Transform* what, engine::Transform* parent);
    engine::Routine FollowButton(engine::Tracked<engine::Transform> button, engine::Vector3 offset);

    std::vector<engine::Tracked<TutorialStep>> _steps;
    engine::Tracked<TutorialStep> _activeStep;
    engine::Tracked<engine::Transform> _tutorialCanvasTransform;
    engine::Tracked<engine::Transform> _boosterInfoContainerTransform;
    bool _running = false;
    bool _listening = false;
    engine::RoutineHandle _handRoutine;
};

}  // namespace quorlin
