#pragma once
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "game/Modules/UI/BoosterPanel/BoosterController.h"
#include "game/Modules/UI/BoosterPanel/BoosterData.h"
#include "game/Modules/UI/ScreenType.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace quorlin {

class NuboButton;

// One booster of a framework booster panel: eight states, each shown by its
// own visual (the child at the state's value in `stateVisuals`). A locked
// booster shows its unlock tooltip for two seconds, an exhausted one is
// bought for coins when its data allows it, a timed one gives one free use
// while its seconds last, and a click toggles the selection.
//
// Template: {"type": "BoosterButton", "data": {BoosterData}, "button": "Button",
// "closeButton": "Popup/Close", "tooltip": "Tooltip", "tooltipText": "Tooltip/Text",
// "stateVisuals": ["States/Available", "States/Locked", ... one per state 0 to 7]}.
class BoosterButton : public engine::Component {
public:
    static constexpr float ConsecutiveClickDisableDuration = 0.7f;
    static constexpr const char* kSpendSource = "booster_used";
    static constexpr const char* kPanelSource = "booster_panel";

    BoosterData data;

    BoosterButtonState State() const { return _internalState; }
    bool IsTimedActive() const { return _isTimedActive; }
    bool IsTimedUsed() const { return _isTimedUsed; }
    bool IsTooltipOpen() const { return _isTooltipOpen; }
    bool HasHighlightCanvas() const { return _highlight; }
    NuboButton* boosterButton() const;
    NuboButton* closeButton() const;

    virtual void InitTimed();
    virtual void RefreshState(bool isClicked, bool isPlayFinished);
    virtual BoosterButtonState CalculateNewState(bool isClicked, bool isPlayFinished);
    virtual void OnBoosterClicked();
    virtual void OnLockClicked();
    virtual void RemoveCanvasForInfoScreen();

    void Deserialize(const nlohmann::json& json) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetState(BoosterButtonState state);

private:
    void OnBoosterUsed(BoosterType type);
    void StopTimedTracking();
    engine::Animator* TooltipAnimator() const;
    engine::GameObject* Child(const std::string& path) const;

    std::string _buttonPath = "Button";
    std::string _closeButtonPath = "Popup/Close";
    std::string _tooltipPath = "Tooltip";
    std::string _tooltipTextPath = "Tooltip/Text";
    std::array<std::string, 8> _stateVisualPaths;

    bool _isTimedActive = false;
    bool _isTimedUsed = false;
    bool _isTooltipOpen = false;
    bool _highlight = false;
    bool _registered = false;
    BoosterButtonState _internalState = BoosterButtonState::None;
    // Real time of the last accepted click; below 0 before the first.
    double _lastClickedTime = -1;
    engine::Event<int>::Handle _timedTracker;
    bool _tracking = false;
    engine::Event<BoosterType>::Handle _used;
    engine::Event<ScreenType>::Handle _screenClosed;
};

}  // namespace quorlin
