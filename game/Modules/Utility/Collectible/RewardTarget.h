#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"
#include "game/Modules/Utility/Collectible/RewardTargetType.h"
#include "game/Modules/Utility/Collectible/TargetRectReference.h"

namespace quorlin {

// A marker on an interface element that receives flying rewards (the coin
// bar, the Play button, ...). Markers are not registered anywhere: the look-up
// searches the loaded scenes, so a marker counts while its object is active.
//   {"type": "CoinBarRewardTarget", "targetType": "CoinBar", "targetAnimation": "Icon",
//    "targets": [{"IsInventoryTarget": true, "ItemType": 0, "TargetRect": "Icon"}]}
// Rectangles are child paths from the marker's object ("" is the object itself).
class RewardTarget : public engine::Component {
public:
    RewardTargetType Type() const { return type; }

    // One item arrived.
    virtual void OnSingleComplete(InventoryItemType itemType) = 0;
    // The last item of a sequence arrived.
    virtual void OnSequenceComplete(InventoryItemType itemType) = 0;
    // The rectangle of the first inventory reference for the type; null when none.
    virtual engine::RectTransform* GetTargetRect(InventoryItemType itemType);
    // The rectangle of the first reference; null (logged) when there is none.
    virtual engine::RectTransform* GetFirstTargetRect();

    void Deserialize(const nlohmann::json& data) override;

    RewardTargetType type = RewardTargetType::CoinBar;
    std::vector<TargetRectReference> targets;

protected:
    void Awake() override;
    // A child path from this object's transform to a component of type T.
    template <class T>
    T* FindChildComponent(const std::string& path) const;

private:
    std::vector<std::string> _targetPaths;
};

template <class T>
T* RewardTarget::FindChildComponent(const std::string& path) const {
    engine::Transform* t = path.empty() ? GetTransform() : GetTransform()->Find(path);
    return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
}

}  // namespace quorlin
