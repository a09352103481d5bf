/*
 * Offers a landing place for x2 time only when isButton agrees with whether such time is already
 * landed, so a gauge target and a button target never both accept.
 */
#include "game/Modules/Feature/Multiplier/MultiplierTarget.h"

#include "engine/Animation.h"
#include "engine/TemplateFields.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"

namespace quorlin {

void MultiplierTarget::Deserialize(const nlohmann::json& data) {
    AnimatedRewardTarget::Deserialize(data);
    isButton = engine::TemplateFields::Bool(data, "isButton", isButton, "MultiplierTarget");
}

void MultiplierTarget::OnSequenceComplete(InventoryItemType) {
    if (engine::Animation* clip = targetAnimation.Get()) clip->Play();
}

engine::RectTransform* MultiplierTarget::GetTargetRect(InventoryItemType itemType) {
    if (itemType != InventoryItemType::X2Multiplier) return nullptr;
    const bool active = MultiplierManager::IsX2Active();
    // With no landed time only isButton false passes; with landed time only isButton true does.
    if (active != isButton) return nullptr;
    return GetFirstTargetRect();
}

}  // namespace quorlin
