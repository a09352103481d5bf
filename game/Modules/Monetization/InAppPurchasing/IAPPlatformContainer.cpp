/*
 * Holds the overlay canvas as a child path read from and written back to template data, and looks
 * the object up when asked, answering null if no transform is found.
 */
#include "game/Modules/Monetization/InAppPurchasing/IAPPlatformContainer.h"

#include <nlohmann/json.hpp>

#include "engine/TemplateFields.h"

namespace quorlin {

engine::GameObject* IAPPlatformContainer::PurchaseCanvas() const {
    engine::Transform* t = _purchaseCanvas.Get(*this);
    return t ? t->GetGameObject() : nullptr;
}

void IAPPlatformContainer::Deserialize(const nlohmann::json& data) {
    _purchaseCanvas.SetPath(engine::TemplateFields::String(data, "PurchaseCanvas", "", "IAPPlatformContainer"));
}

void IAPPlatformContainer::Serialize(nlohmann::json& out) const { out["PurchaseCanvas"] = _purchaseCanvas.Path(); }

}  // namespace quorlin
