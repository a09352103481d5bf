#pragma once
#include <string>

#include "engine/ChildRef.h"
#include "engine/Event.h"
#include "engine/PointerHandlers.h"
#include "engine/Selectable.h"

namespace engine {

class RectTransform;

// A value between a minimum and a maximum, shown by a fill rectangle that
// stretches with the value and a handle that moves with it; pressing or
// dragging on the slider sets the value when it is interactable.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float GetValue() const { return _value; }
    // Clamped (and rounded for whole numbers); raises OnValueChanged when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float GetNormalizedValue() const;
    void SetNormalizedValue(float normalized);
    float GetMinValue() const { return _min; }
    void SetMinValue(float v);
    float GetMaxValue() const { return _max; }
    void SetMaxValue(float v);
    bool GetWholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool v);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction d);

    // The fill and handle by child path from the slider ("Fill Area/Fill"),
    // or set directly.
    void SetFillRect(RectTransform* rect);
    void SetHandleRect(RectTransform* rect);
    RectTransform* GetFillRect() const;
    RectTransform* GetHandleRect() const;

    Event<float>& OnValueChanged() { return _changed; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

    // {"value", "minValue", "maxValue", "wholeNumbers", "direction", "fillRect": path, "handleRect": path,
    // "interactable"}
    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
    std::string Describe() const override;

protected:
    void Awake() override { UpdateVisuals(); }

private:
    float Clamp(float v) const;
    void Set(float value, bool notify);
    void SetFromPointer(Vector2 screen);
    void UpdateVisuals();

    float _value = 0;
    float _min = 0;
    float _max = 1;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    ChildRef<RectTransform> _fill, _handle;
    Event<float> _changed;
};

}  // namespace engine
