/*
 * Carries an x2 icon along a curve to a reward target and reports the landing, or reports it at
 * once when the flight cannot start.
 */
#include "game/Modules/Feature/Multiplier/X2Flight.h"

#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollect.h"
#include "game/Modules/Utility/Collectible/RewardTarget.h"
#include "game/Modules/Utility/Collectible/RewardTargetHelper.h"

namespace quorlin {

void X2Flight::Read(const nlohmann::json& data, const char* context) {
    collectTime = engine::TemplateFields::Float(data, "collectTime", collectTime, context);
    collectPrefab = engine::TemplateFields::String(data, "collectPrefab", collectPrefab, context);
}

void X2Flight::Write(nlohmann::json& out) const {
    out["collectTime"] = collectTime;
    out["collectPrefab"] = collectPrefab;
}

void X2Flight::Fly(engine::RectTransform* start, RewardTargetType target, std::function<void()> onLanded) const {
    const auto [reward, targetRect] = RewardTargetHelper::TryGetTarget(target);
    // Callers release held x2 time in onLanded, so it must run here too, or the grant would stay
    // held.
    if (!reward || !targetRect || !start) {
        if (onLanded) onLanded();
        return;
    }
    auto collect = CurvedCollect::NewCollect(start, targetRect, collectTime);
    // Without a prefab the start object itself moves; with one, a single copy flies and is
    // destroyed on completion.
    if (collectPrefab.empty())
        collect->SetSelfMove();
    else
        collect->SetMultipleMove(PrefabReference(collectPrefab), 1, 1).SetDestroyOnComplete(true);
    // The target is tracked because it may vanish during the flight; onLanded runs regardless,
    // after the target's reaction.
    collect->SetOnSequenceComplete([onLanded, t = engine::Tracked<RewardTarget>(reward)] {
        if (RewardTarget* reached = t.Get()) reached->OnSequenceComplete(InventoryItemType::X2Multiplier);
        if (onLanded) onLanded();
    });
    collect->Play();
}

}  // namespace quorlin
