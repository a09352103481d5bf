#include "engine/ContentBundle.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {
constexpr const char* kFormat = "QuorlinBundle";
}

std::optional<ContentBundle> ContentBundle::Parse(const std::string& text, std::string& error) {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || j.value("format", "") != kFormat || !j.contains("version") ||
        !j["version"].is_number_integer() || j["version"].get<int>() != 1) {
        error = "not a content bundle";
        return std::nullopt;
    }
    if (!j.contains("assets") || !j["assets"].is_object()) {
        error = "bundle lacks its assets";
        return std::nullopt;
    }
    ContentBundle bundle;
    for (const auto& [name, value] : j["assets"].items()) {
        if (!value.is_string()) {
            error = "bundle asset \"" + name + "\" is not a text";
            return std::nullopt;
        }
        bundle.Assets[name] = value.get<std::string>();
    }
    return bundle;
}

std::string ContentBundle::Serialize() const {
    nlohmann::json j;
    j["format"] = kFormat;
    j["version"] = 1;
    j["assets"] = nlohmann::json::object();
    for (const auto& [name, text] : Assets) j["assets"][name] = text;
    return j.dump(1);
}

std::optional<std::string> ContentBundle::Text(const std::string& name) const {
    auto it = Assets.find(name);
    if (it == Assets.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
