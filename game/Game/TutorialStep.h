#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/Game/Level.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace quorlin {

// What ends a tutorial step.
enum class TutorialAdvanceType {
    PersonSelected = 0,
    SeatCheckComplete = 1,
    SwapBoosterClicked = 2,
    TeleportBoosterClicked = 3,
    TeleportBoosterUsed = 4,
    Auto = 5,
};

// One step of a lesson: its text panel and hand, the board cells that accept
// taps while it is shown (none when empty), what ends it and the actions its
// template names for its start and its end (run by the tutorial controller).
//
// A step of a walking lesson may point at a board cell instead: the board's
// hand pointer (GenericTutorialManager) follows that cell while the step is
// shown, as the board slides in.
//
// Template: {"type": "TutorialStep", "index": 6, "level": 10, "advanceType": 2,
// "autoAdvanceTime": 0, "enabledTiles": [[2, 3]], "customStartAction": ["..."],
// "customEndAction": ["..."], "correspondingPanel": "Panel", "hand": "Hand",
// "handCell": [2, 1]}.
class TutorialStep : public engine::Component {
public:
    int index = -1;
    float autoAdvanceTime = 0;
    TutorialAdvanceType advanceType = TutorialAdvanceType::Auto;
    std::vector<std::string> customStartAction;
    std::vector<std::string> customEndAction;
    std::vector<Level::GridPos> enabledTiles;
    int level = 0;
    std::optional<Level::GridPos> handCell;

    engine::GameObject* correspondingPanel() const;
    engine::Transform* handTransform() const;

    // Shows the step; in its own level it restricts the board to its cells
    // (again when the level reports it has started, for the controller
    // listens only once the board is built).
    void Show();
    // Hides the step a tenth of a second later (a walk started).
    void Close();
    void Hide();
    void OpenCorrespondingPanel();
    void CloseCorrespondingPanel();

    void Deserialize(const nlohmann::json& data) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnGameStarted();
    void RemoveListeners();
    void ReleaseHand();
    bool _pointing = false;
    std::string _panelPath = "Panel";
    std::string _handPath = "Hand";
    bool _listening = false;
};

}  // namespace quorlin
