#pragma once
#include "engine/Component.h"
#include "engine/PointerHandlers.h"

namespace engine {

// The base of interface controls (Button, Slider, Toggle, InputField): an
// interactable switch combined with the canvas groups above it.
class Selectable : public Component {
public:
    bool GetInteractable() const { return _interactable; }
    virtual void SetInteractable(bool interactable) { _interactable = interactable; }
    // Its own switch, the canvas groups' interactable flags, and active and enabled.
    virtual bool IsInteractable() const;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

private:
    bool _interactable = true;
};

}  // namespace engine
