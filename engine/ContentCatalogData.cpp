#include "engine/ContentCatalogData.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/Url.h"

namespace engine {
namespace {
constexpr const char* kFormat = "QuorlinCatalog";

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool NonEmptyString(const nlohmann::json& j, const char* field) {
    return j.contains(field) && j[field].is_string() && !j[field].get<std::string>().empty();
}
}  // namespace

std::optional<ContentCatalogData> ContentCatalogData::Parse(const std::string& text, std::string& error) {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "catalogue is not a JSON object";
        return std::nullopt;
    }
    if (j.value("format", "") != kFormat || !j.contains("version") || !j["version"].is_number_integer() ||
        j["version"].get<int>() != 1) {
        error = "unknown catalogue format";
        return std::nullopt;
    }
    if (!j.contains("bundles") || !j["bundles"].is_array() || !j.contains("assets") || !j["assets"].is_array()) {
        error = "catalogue lacks its bundle or asset list";
        return std::nullopt;
    }
    ContentCatalogData data;
    data.LocatorId = j.contains("locatorId") && j["locatorId"].is_string() ? j["locatorId"].get<std::string>() : "";
    std::map<std::string, bool> bundleKeys;
    for (const auto& b : j["bundles"]) {
        if (!b.is_object() || !NonEmptyString(b, "key") || !NonEmptyString(b, "internalId")) {
            error = "catalogue has a bundle without key or internal id";
            return std::nullopt;
        }
        Bundle bundle{b["key"].get<std::string>(), b["internalId"].get<std::string>()};
        if (!Url::IsPlainFileName(bundle.Key) || !EndsWith(bundle.Key, ".bundle")) {
            error = "catalogue names an unusable bundle \"" + bundle.Key + "\"";
            return std::nullopt;
        }
        if (bundleKeys.count(bundle.Key)) {
            error = "catalogue names the bundle \"" + bundle.Key + "\" twice";
            return std::nullopt;
        }
        bundleKeys[bundle.Key] = true;
        data.Bundles.push_back(std::move(bundle));
    }
    for (const auto& a : j["assets"]) {
        if (!a.is_object() || !NonEmptyString(a, "key") || !NonEmptyString(a, "bundle")) {
            error = "catalogue has an asset without key or bundle";
            return std::nullopt;
        }
        Asset asset{a["key"].get<std::string>(), a["bundle"].get<std::string>(),
                    NonEmptyString(a, "internalId") ? a["internalId"].get<std::string>() : a["key"].get<std::string>()};
        if (!bundleKeys.count(asset.Bundle)) {
            error = "asset \"" + asset.Key + "\" names a bundle the catalogue does not list";
            return std::nullopt;
        }
        data.Assets.push_back(std::move(asset));
    }
    return data;
}

std::string ContentCatalogData::Serialize() const {
    nlohmann::json j;
    j["format"] = kFormat;
    j["version"] = 1;
    j["locatorId"] = LocatorId;
    j["bundles"] = nlohmann::json::array();
    for (const auto& b : Bundles) j["bundles"].push_back({{"key", b.Key}, {"internalId", b.InternalId}});
    j["assets"] = nlohmann::json::array();
    for (const auto& a : Assets) {
        nlohmann::json entry{{"key", a.Key}, {"bundle", a.Bundle}};
        if (a.InternalId != a.Key) entry["internalId"] = a.InternalId;
        j["assets"].push_back(entry);
    }
    return j.dump(1);
}

std::vector<std::string> ContentCatalogData::InternalIds() const {
    std::vector<std::string> ids;
    for (const auto& b : Bundles) ids.push_back(b.InternalId);
    for (const auto& a : Assets) ids.push_back(a.InternalId);
    return ids;
}

std::shared_ptr<ResourceLocator> ContentCatalogData::CreateLocator(
    const std::function<std::string(const std::string&)>& evaluate) const {
    auto locator = std::make_shared<ResourceLocator>(LocatorId);
    std::map<std::string, ResourceLocationPtr> bundles;
    for (const auto& b : Bundles) {
        auto location = std::make_shared<ResourceLocation>();
        location->PrimaryKey = b.Key;
        location->InternalId = evaluate(b.InternalId);
        location->Type = ResourceType::AssetBundle;
        bundles[b.Key] = location;
        locator->Add(b.Key, location);
    }
    for (const auto& a : Assets) {
        auto location = std::make_shared<ResourceLocation>();
        location->PrimaryKey = a.Key;
        location->InternalId = a.InternalId;
        location->Type = ResourceType::TextAsset;
        location->Dependencies.push_back(bundles.at(a.Bundle));
        locator->Add(a.Key, location);
    }
    return locator;
}

}  // namespace engine
