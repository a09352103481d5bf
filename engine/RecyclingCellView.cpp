/*
 * Loads and saves only the cell's reuse key; the row index is run-time state set by the list, so
 * it shows in Describe alone.
 */
#include "engine/RecyclingCellView.h"

#include <nlohmann/json.hpp>

#include "engine/TemplateFields.h"

namespace engine {

void RecyclingCellView::Deserialize(const nlohmann::json& data) {
    _kind = TemplateFields::String(data, "cellKind", _kind, "RecyclingCellView");
}

void RecyclingCellView::Serialize(nlohmann::json& out) const { out["cellKind"] = _kind; }

std::string RecyclingCellView::Describe() const { return "cell \"" + _kind + "\" row " + std::to_string(_dataIndex); }

}  // namespace engine
