#pragma once
#include "engine/ChildRef.h"
#include "engine/Component.h"

namespace quorlin {

// On the persistent purchase object: where its blocking overlay is, the
// full-screen canvas shown while a purchase runs.
// Template field: {"PurchaseCanvas": child path}.
class IAPPlatformContainer : public engine::Component {
public:
    engine::GameObject* PurchaseCanvas() const;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

private:
    engine::ChildRef<engine::Transform> _purchaseCanvas;
};

}  // namespace quorlin
