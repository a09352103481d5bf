#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterData.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace quorlin {

class NuboButton;
class PreBoosterScreen;

// One pre-booster on the pre-level screen, beside its NuboButton. Locked
// below the pre-booster's open level ("LEVEL {0}"); a tap on a held one
// selects or deselects it for the level, a tap on a missing one opens its
// purchase screen. The "add" icon shows while none is held, the count
// while some are.
//   {"type": "PreBoosterButton", "preBoosterType": 0}
// Children: "Locked" (with "Text"), "Deselected", "Selected", "Add", "Count" (with "Text").
class PreBoosterButton : public engine::Component {
public:
    enum class ButtonPressState { PointerDown = 0, PointerExit = 1, PointerUp = 2 };

    bool isInputBlocked = false;

    void Prepare(PreBoosterScreen* screen);
    void OnClick();
    // Press feedback: "PreBoosterButtonPress" on the way down, "PreBoosterButtonUnpress" on the way out or up.
    void OnPointerDown();
    void OnPointerExit();
    void OnPointerUp();

    const PreBoosterData* data() const { return _data; }
    PreBoosterType preBoosterType() const { return _type; }
    bool isSelected() const { return _isSelected; }
    bool isLocked() const;
    NuboButton* button() const { return _button.Get(); }
    ButtonPressState buttonPressState() const { return _buttonPressState; }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ApplyState(bool isLocked, bool isSelected);
    void Track(int count);
    void PlayClip(const char* clip);
    void SetActive(const engine::Tracked<engine::GameObject>& object, bool active);

    PreBoosterType _type = PreBoosterType::PreBooster1;
    const PreBoosterData* _data = nullptr;
    engine::Tracked<NuboButton> _button;
    engine::Tracked<engine::GameObject> locked, deselected, selected, addIcon, countIcon;
    engine::Tracked<engine::Text> lockedText, countText;
    engine::Tracked<engine::Animator> animation;
    bool _isSelected = false;
    engine::Tracked<PreBoosterScreen> _preBoosterScreen;
    ButtonPressState _buttonPressState = ButtonPressState::PointerUp;
    InventoryHelper::TrackerHandle _tracker;
    bool _started = false;
    std::optional<int> _count;  // as the tracker last told it
};

}  // namespace quorlin
