/*
 * Fills the reward panel of the shared bubble and runs a whole request for it. ShowTooltip asks
 * TooltipHelper for permission, finds the panel, prepares it, places the bubble and shows it last.
 * The order matters: placement measures the layout that the filled rows produce. Rows are child
 * references looked up on demand, so the panel owns none of them.
 */
#include "game/Modules/UI/Tooltip/RewardTooltip.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/Modules/UI/Tooltip/RewardTooltipItem.h"
#include "game/Modules/UI/Tooltip/TooltipHelper.h"

namespace quorlin {

std::vector<RewardTooltipItem*> RewardTooltip::Items() const {
    std::vector<RewardTooltipItem*> out;
    // A null result is kept, so a row's index still matches the index of its reward.
    for (const auto& ref : _items) out.push_back(ref.Get(*this));
    return out;
}

void RewardTooltip::Prepare(const std::vector<std::any>& data) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a wrong
    // datum ends in the same logged return as an empty list.
    const auto* rewards = data.empty() ? nullptr : std::any_cast<std::vector<RewardData>>(&data[0]);
    if (!rewards) {
        engine::Log::Error("RewardTooltip: the request carries no reward list");
        return;
    }
    ShowContainer();
    const std::vector<RewardTooltipItem*> rows = Items();
    for (size_t i = 0; i < rows.size(); ++i) {
        RewardTooltipItem* row = rows[i];
        if (!row) continue;
        const bool used = i < rewards->size();
        row->GetGameObject()->SetActive(used);
        // With three rewards, rows 0 and 1 show the sum sign and row 2 does not, because 2 + 1 < 3
        // is false.
        if (used) row->Fill((*rewards)[i], i + 1 < rewards->size());
    }
    if (rewards->size() > rows.size())
        engine::Log::Warning("RewardTooltip: " + std::to_string(rewards->size() - rows.size()) +
                             " reward(s) beyond its rows are not shown");
}

void RewardTooltip::ShowTooltip(engine::Transform* caller, engine::Transform* parent, engine::Vector3 position,
                                engine::Vector3 centre, float verticalOffset, std::vector<RewardData> rewards,
                                HorizontalViewType horizontal, VerticalViewType vertical, int sortingOrder) {
    if (!TooltipHelper::CanShowTooltip(caller)) return;
    TooltipObject* panel = TooltipHelper::GetTooltipObject(TooltipType::Reward);
    if (!panel) return;
    panel->Prepare({std::any(std::move(rewards))});
    TooltipHelper::CreateAndHandlePositions(position, centre, parent, verticalOffset, horizontal, vertical,
                                            TooltipType::Reward);
    TooltipHelper::ShowTooltip(caller, sortingOrder);
}

void RewardTooltip::Deserialize(const nlohmann::json& data) {
    TooltipObject::Deserialize(data);
    // Clearing first makes a repeated load replace the rows instead of appending to them.
    _items.clear();
    if (const auto it = data.find("Items"); it != data.end() && it->is_array()) {
        for (const auto& path : *it) {
            if (!path.is_string()) continue;
            _items.emplace_back().SetPath(path.get<std::string>());
        }
    }
}

void RewardTooltip::Serialize(nlohmann::json& out) const {
    TooltipObject::Serialize(out);
    out["Items"] = nlohmann::json::array();
    for (const auto& ref : _items) out["Items"].push_back(ref.Path());
}

}  // namespace quorlin
