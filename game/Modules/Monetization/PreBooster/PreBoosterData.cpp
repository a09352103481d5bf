/*
 * Turns the JSON text of one pre-booster into a checked record. Syntax, object shape, required
 * fields and value ranges are tested in that order, and a failure at any of them yields no record
 * and a reason in the error string.
 */
#include "game/Modules/Monetization/PreBooster/PreBoosterData.h"

#include "engine/JsonReader.h"

namespace quorlin {

std::optional<PreBoosterData> PreBoosterData::Parse(const std::string& text, std::string& error) {
    const auto json = engine::JsonReader::Parse(text, error);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    PreBoosterData data;
    int type = 0;
    engine::JsonReader read;
    read.Required(*json, "Type", type);
    read.Required(*json, "Price", data.Price);
    read.Required(*json, "PurchaseRewardAmount", data.PurchaseRewardAmount);
    read.Required(*json, "BoosterName", data.BoosterName);
    read.Required(*json, "BoosterDescription", data.BoosterDescription);
    read.Required(*json, "OpenLevel", data.OpenLevel);
    const auto known = PreBoosterTypeFromInt(type);
    // Checked only when the fields were read well, so a missing field is reported as such and not
    // as an unknown type.
    if (read.Ok() && !known) read.Fail("\"Type\" " + std::to_string(type) + " is no pre-booster");
    // A negative price would pay the player for a purchase; none granted would sell nothing.
    if (read.Ok() && (data.Price < 0 || data.PurchaseRewardAmount < 1))
        read.Fail("\"Price\" must not be negative and \"PurchaseRewardAmount\" must be at least 1");
    if (!read.Ok()) {
        error = read.Error();
        return std::nullopt;
    }
    // An unknown type has already returned above, so the optional holds a value here.
    data.Type = *known;
    return data;
}

}  // namespace quorlin
