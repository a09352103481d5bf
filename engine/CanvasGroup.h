#pragma once
#include "engine/ChangeCounter.h"
#include "engine/Component.h"

namespace engine {

// Fades and gates a whole piece of interface: its alpha multiplies the
// alpha of every graphic below it; interactable false makes the selectables
// below it refuse input; blocksRaycasts false lets pointer hits pass through
// its graphics. Groups multiply down the tree unless a group ignores the
// groups above it.
class CanvasGroup : public Component {
public:
    float GetAlpha() const { return _alpha; }
    void SetAlpha(float alpha);  // clamped to 0..1
    bool GetInteractable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    bool GetBlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }
    bool GetIgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { ChangeCounter::Assign(_ignoreParentGroups, v); }

    // The combined effect of every enabled group at or above an object.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect Combined(const Component& component);

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
    std::string Describe() const override;

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
