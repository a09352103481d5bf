#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "game/Modules/UI/NuboButton.h"

namespace engine {
class Animation;
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace quorlin {

// The menu's Play button, next to its NuboButton: it shows the current level
// and its type, runs the pre-play checks and starts the level.
//   {"type": "MenuPlayButton", "levelTypeVisuals": [paths, entry i for type i],
//    "levelTypeTexts": [paths, entry i for type i + 1], "levelNamesParent": path,
//    "levelTexts": [paths of texts], "x2VFX": path, "x2HitAnimation": path of an Animation}
class MenuPlayButton : public engine::Component {
public:
    static constexpr const char* LevelTextPrefix = "LEVEL ";

    void OnButtonClicked();
    // The argument is there for the animation's caller; it is not read.
    void UpdateVisuals(bool inAnimation);
    void SetLevelTexts();
    void PlayNormalAnim();
    void PlayPressAnim();
    void PlayProgressAnimation();
    // The animation event of "UpdatePlayButtonVisuals".
    void UpdateVisualsForAnimation();
    void OnFlowStarted();
    void OnFlowInputEnable();
    void EnableX2VFX(bool isAfterAnim, bool isGoingToPlayButton);
    void TrackX2(int count);

    bool IsX2Enabled() const { return isX2Enabled; }
    bool IsSceneLoadInProgress() const { return _sceneLoadInProgress; }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Play(const char* state);

    nlohmann::json _fields = nlohmann::json::object();
    engine::Tracked<engine::Animator> animator;
    engine::Tracked<NuboButton> _button;
    std::vector<engine::Tracked<engine::GameObject>> levelTypeVisuals, levelTypeTexts;
    engine::Tracked<engine::GameObject> levelNamesParent, x2VFX;
    std::vector<engine::Tracked<engine::Text>> levelTexts;
    engine::Tracked<engine::Animation> x2HitAnimation;
    bool isX2Enabled = false;
    bool _sceneLoadInProgress = false;
    engine::Subscriptions _subscriptions;
    engine::Event<int>::Handle _x2Tracker;
};

}  // namespace quorlin
