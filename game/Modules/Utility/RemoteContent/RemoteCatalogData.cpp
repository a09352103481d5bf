#include "game/Modules/Utility/RemoteContent/RemoteCatalogData.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace quorlin {

bool RemoteCatalogData::TryValidate(const std::string& text, bool debuggingEnabled) const {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    std::string error;
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
    } else if (!j.contains("CatalogDictionary") || !j["CatalogDictionary"].is_object()) {
        error = "CatalogDictionary is missing";
    } else {
        for (const auto& [key, value] : j["CatalogDictionary"].items()) {
            if (!value.is_string()) {
                error = "the version of " + key + " is not a text";
                break;
            }
        }
    }
    if (error.empty()) return true;
    if (debuggingEnabled) engine::Log::Error(error);
    return false;
}

void from_json(const nlohmann::json& j, RemoteCatalogData& data) {
    j.at("CatalogDictionary").get_to(data.CatalogDictionary);
}

}  // namespace quorlin
