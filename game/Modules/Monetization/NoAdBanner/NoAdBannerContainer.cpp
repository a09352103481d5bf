/*
 * Keeps the banner area's object alive across scene loads and places it once, when it starts.
 * Start either hides the object at once, when no-ads is already owned, or moves the area by the
 * banner offset and subscribes to the no-ads purchase, whose event later hides the object the same
 * way.
 */
#include "game/Modules/Monetization/NoAdBanner/NoAdBannerContainer.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"

namespace quorlin {

void NoAdBannerContainer::Awake() {
    if (engine::RectTransform* area = rectTransform.Get(*this)) area->GetGameObject()->SetActive(true);
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void NoAdBannerContainer::Start() {
    if (AdManagerAdapter::IsNoAd()) {
        SetActive(false);
        return;
    }
    if (engine::RectTransform* area = rectTransform.Get(*this)) {
        auto position = area->GetAnchoredPosition();
        // The offset is added to the position already there, so it may be applied only once: a y
        // of 10 with an offset of 50 becomes 60.
        position.y += AdManagerAdapter::GetBannerAdOffset();
        area->SetAnchoredPosition(position);
    }
    _onNoAdSuccess =
        AdManagerAdapter::SubscribeOnNoAdSuccess(engine::WeakCall(this, &NoAdBannerContainer::NoAdsSuccess));
}

void NoAdBannerContainer::OnDestroy() { _onNoAdSuccess.Reset(); }

void NoAdBannerContainer::NoAdsSuccess() { SetActive(false); }

void NoAdBannerContainer::SetActive(bool active) { GetGameObject()->SetActive(active); }

void NoAdBannerContainer::Deserialize(const nlohmann::json& data) {
    rectTransform.SetPath(
        engine::TemplateFields::String(data, "rectTransform", rectTransform.Path(), "NoAdBannerContainer"));
}

void NoAdBannerContainer::Serialize(nlohmann::json& out) const { out["rectTransform"] = rectTransform.Path(); }

}  // namespace quorlin
