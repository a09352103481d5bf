#pragma once
#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

// A trail behind a moving object, as state: whether it emits, how long its
// points live, its width and colour. Clear drops the points laid so far.
class TrailRenderer : public Component {
public:
    bool GetEmitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }
    float GetTime() const { return _time; }
    void SetTime(float seconds) { _time = seconds < 0 ? 0 : seconds; }
    float GetWidth() const { return _width; }
    void SetWidth(float width) { _width = width < 0 ? 0 : width; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    void Clear() { ++_clearCount; }
    // How often the trail was cleared (the host drops its points on a change).
    int GetClearCount() const { return _clearCount; }

    // {"emitting", "time", "width", "color"}
    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
    std::string Describe() const override { return _emitting ? "trail emitting" : "trail"; }

private:
    bool _emitting = true;
    float _time = 0.5f;
    float _width = 0.1f;
    Color _color = Color::White();
    int _clearCount = 0;
};

}  // namespace engine
