#pragma once
#include <string>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace quorlin {

class NuboButton;

// The menu's seasonal event button: the event's progress bar, a marker while
// the offer can be bought, and a "+N" pop when the last win collected items.
// Gone while the event is bought or its window closed. The pop (the children
// of the collect animation's object) shows only while that animator is in
// its "Collect" state: the clip would bring it in and out; here the state
// alone decides whether it is seen, so at rest there is no pop.
//   {"type": "SeasonalEventButton", "notification": "Notification", "collectAnimation": "Collect",
//    "buttonFeedBack": ".", "collectText": "Collect/Text", "slider": "Slider/Fill",
//    "icon": "Icon", "shadow": "Shadow", "collectImage": "Collect/Icon",
//    "icons": ["hat", "heart_round"], "shadows": ["hat_shadow", "heart_shadow"], "SliderDuration": 0.5}
class SeasonalEventButton : public engine::Component {
public:
    void PlayProgressAnimation(int amount, float ratio);
    // The collect animation's event: the bar moves on.
    void PlayCollectSound();
    void OnEventPurchase();
    void UpdateNotification();
    void OnClick();

    float ProgressRate() const { return progressRate; }

    void Deserialize(const nlohmann::json& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::GameObject* Part(const std::string& path) const;
    void ShowPop(bool shown);

    std::string notification, collectAnimation, collectImage;
    engine::ChildRef<engine::Animator> buttonFeedBack;
    engine::ChildRef<engine::Text> collectText;
    engine::ChildRef<engine::Image> slider, icon, shadow;
    std::vector<std::string> icons, shadows;
    float SliderDuration = 0.5f;
    float progressRate = 0;
    uint64_t _listener = 0;
    engine::Event<>::Handle _timer, _purchase;
    engine::Event<int, float>::Handle _progress;
    engine::Event<const engine::AnimationEvent&>::Handle _collectEvent;
    engine::Event<const std::string&>::Handle _collectState;
};

}  // namespace quorlin
