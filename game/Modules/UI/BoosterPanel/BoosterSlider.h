#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace quorlin {

class CurvedCollectParameters;

// A progress bar with a text: its fill image is as wide as the ratio of its
// width at creation. The last one created is `Instance`, and its creation
// is announced, so that a feature that fills it (and flies things to it
// with `CollectParameters`) finds it.
//   {"type": "BoosterSlider", "text": "Text", "image": "Fill", "collectParameters": "Collect"}
// (child paths; the collect parameters may be absent)
class BoosterSlider : public engine::Component {
public:
    static BoosterSlider* Instance();
    static engine::Sink<> onAwake();

    void UpdateSlider(float ratio);
    void UpdateText(const std::string& text);

    float rectStartWidth() const { return _rectStartWidth; }
    CurvedCollectParameters* CollectParameters() const { return _collectParameters.Get(); }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string _textPath, _imagePath, _collectPath;
    engine::Tracked<engine::Text> _text;
    engine::Tracked<engine::RectTransform> _image;
    engine::Tracked<CurvedCollectParameters> _collectParameters;
    float _rectStartWidth = 0;
};

}  // namespace quorlin
