/*
 * Drives a progress bar by resizing its fill image, and publishes the newest bar in shared state.
 * Deserialize only stores child paths; Awake resolves them, records the full width, and then
 * registers and announces the bar. UpdateSlider and UpdateText skip a part that was not found.
 */
#include "game/Modules/UI/BoosterPanel/BoosterSlider.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Statics.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectParameters.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "BoosterSlider";

struct State {
    engine::Tracked<BoosterSlider> instance;
    engine::Event<> onAwake;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

BoosterSlider* BoosterSlider::Instance() { return S().instance.Get(); }
engine::Sink<> BoosterSlider::onAwake() { return S().onAwake; }

void BoosterSlider::Deserialize(const nlohmann::json& data) {
    _textPath = engine::TemplateFields::String(data, "text", "", kContext);
    _imagePath = engine::TemplateFields::String(data, "image", "", kContext);
    _collectPath = engine::TemplateFields::String(data, "collectParameters", "", kContext);
}

void BoosterSlider::Serialize(nlohmann::json& out) const {
    out["text"] = _textPath;
    out["image"] = _imagePath;
    if (!_collectPath.empty()) out["collectParameters"] = _collectPath;
}

void BoosterSlider::Awake() {
    // An empty path or a child that does not exist gives null, and the matching part stays unset.
    auto find = [this](const std::string& path) -> engine::GameObject* {
        engine::Transform* t = path.empty() ? nullptr : GetTransform()->Find(path);
        return t ? t->GetGameObject() : nullptr;
    };
    if (engine::GameObject* text = find(_textPath))
        _text = engine::Tracked<engine::Text>(text->GetComponent<engine::Text>());
    if (engine::GameObject* image = find(_imagePath))
        _image = engine::Tracked<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(image->GetTransform()));
    if (engine::GameObject* collect = find(_collectPath))
        _collectParameters = engine::Tracked<CurvedCollectParameters>(collect->GetComponent<CurvedCollectParameters>());
    if (!_image) engine::Log::Error("BoosterSlider: no fill image at \"" + _imagePath + "\"; the bar does not fill");
    // This is the width at ratio 1, so it must be read before the first UpdateSlider changes the
    // image.
    if (engine::RectTransform* image = _image.Get()) _rectStartWidth = image->GetSizeDelta().x;
    // The instance is set before the announcement, so a listener can already fetch the bar and
    // fill it.
    S().instance = engine::Tracked<BoosterSlider>(this);
    S().onAwake.Invoke();
}

void BoosterSlider::OnDestroy() {
    // If a newer bar has replaced this one, its registration must survive the older one's end.
    if (S().instance.Get() == this) S().instance = {};
}

void BoosterSlider::UpdateSlider(float ratio) {
    engine::RectTransform* image = _image.Get();
    if (!image) return;
    const engine::Vector2 size = image->GetSizeDelta();
    // Scaling from the start width keeps calls independent: with 400 units, 0.5 gives 200 and a
    // following 0.25 gives 100, not 50.
    image->SetSizeDelta({_rectStartWidth * ratio, size.y});
}

void BoosterSlider::UpdateText(const std::string& text) {
    if (engine::Text* t = _text.Get()) t->SetText(text);
}

}  // namespace quorlin
