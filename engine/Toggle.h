#pragma once
#include <string>

#include "engine/ChildRef.h"
#include "engine/Event.h"
#include "engine/Graphic.h"
#include "engine/PointerHandlers.h"
#include "engine/Selectable.h"

namespace engine {

// An on/off switch: a click flips it when interactable; its graphic (the
// check mark) is shown only while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool GetIsOn() const { return _isOn; }
    // Raises OnValueChanged when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // The check mark by child path ("Background/Checkmark"), or set directly.
    void SetGraphic(Graphic* graphic);
    Graphic* GetGraphic() const;

    Event<bool>& OnValueChanged() { return _changed; }
    void OnPointerClick(const PointerEventData& data) override;

    // {"isOn", "graphic": path, "interactable"}
    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
    std::string Describe() const override;

protected:
    void Awake() override { UpdateGraphic(); }

private:
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool _isOn = false;
    ChildRef<Graphic> _graphic;
    Event<bool> _changed;
};

}  // namespace engine
