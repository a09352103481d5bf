#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

namespace engine {
class GameObject;
}

namespace quorlin {

// What the hand shows at a board position.
enum class GridTutorialActionType {
    Tap = 0,
    LeftSwipe = 1,
    RightSwipe = 2,
    UpSwipe = 3,
    DownSwipe = 4,
};

// A hand pointer over a board position, on a full-screen canvas: the hand is
// anchored at the canvas's lower left corner and follows the camera's view of
// the position. One instance at a time; a second one destroys itself.
//
// Template: {"type": "GenericTutorialManager", "hand": "Hand",
// "disableObjects": ["Dim"]} (child paths); the hand's animator has one state
// per action ("GenericTutorialTap", "GenericTutorialSwipeLeft", ...).
class GenericTutorialManager : public engine::Component {
public:
    static GenericTutorialManager* Instance();
    // The animator state of an action type.
    static const char* AnimationOf(GridTutorialActionType actionType);

    void EnableHand(engine::Vector3 pos, GridTutorialActionType actionType);
    void UpdateHand(engine::Vector3 pos, GridTutorialActionType actionType);
    void DisableHand();

    engine::GameObject* hand() const;

    void Deserialize(const nlohmann::json& data) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetShown(bool shown);

    std::string _handPath = "Hand";
    std::vector<std::string> _disableObjectPaths;
    // The hand as last found under its path: it is placed every frame.
    mutable engine::Tracked<engine::GameObject> _hand;
};

}  // namespace quorlin
