#include "game/Modules/Utility/Backend/CountryDataServer.h"

#include <nlohmann/json.hpp>

#include "game/Modules/Utils/JsonField.h"

namespace quorlin {

std::optional<CountryDataServer> CountryDataServer::FromJson(const std::string& text, std::string* error) {
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        if (error) *error = "the location answer is not a JSON object";
        return std::nullopt;
    }
    CountryDataServer data;
    std::string reason;
    if (!ReadJsonField(doc, "country", data.Country, &reason) ||
        !ReadJsonField(doc, "country_code", data.CountryCode, &reason) ||
        !ReadJsonField(doc, "show_user_centrics", data.ShowUserCentrics, &reason) ||
        !ReadJsonField(doc, "show_do_not_sell", data.ShowDoNotSell, &reason)) {
        if (error) *error = "the location answer's " + reason;
        return std::nullopt;
    }
    return data;
}

}  // namespace quorlin
