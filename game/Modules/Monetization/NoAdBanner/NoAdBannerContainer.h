#pragma once
#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/RectTransform.h"

namespace quorlin {

// The screen area kept for the bottom banner advertisement. The banner unit
// creates it from "BannerCanvas" when it first shows a banner; it lives
// across scene loads, sits at the banner's offset and goes for good once the
// player owns no-ads.
class NoAdBannerContainer : public engine::Component {
public:
    // The area's rectangle, a child path ({"rectTransform": "Area"}).
    engine::ChildRef<engine::RectTransform> rectTransform;

    // Shows or hides the container's own object.
    void SetActive(bool active);
    void NoAdsSuccess();

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Event<>::Handle _onNoAdSuccess;
};

}  // namespace quorlin
