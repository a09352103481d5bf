/*
 * Reads and writes the catalogue that says which bundle holds each asset, and turns it into a
 * resource locator. Parse stops at the first bad entry, with the reason in the error text. It
 * reads bundles before assets, so that each asset's bundle can be checked against the list.
 * CreateLocator keeps that order, since asset locations depend on bundle locations.
 */
#include "engine/ContentCatalogData.h"

#include <map>

#include "engine/JsonReader.h"
#include "engine/Url.h"

namespace engine {
namespace {
constexpr const char* kFormat = "QuorlinCatalog";

bool EndsWith(const std::string& text, const std::string& tail) {
    // The size test must come first, or the unsigned subtraction would wrap for a text shorter
    // than the tail. For "a.bundle" the comparison starts at position 1.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A catalogue lists every level file of a content version, hence the size.
constexpr JsonLimits kLimits{16u << 20, 8};

// Reads a member that must be a non-empty text; `label` names the entry.
bool NonEmptyText(JsonReader& read, const nlohmann::json& entry, const char* key, std::string& out,
                  const std::string& label) {
    if (!read.Required(entry, key, out)) return false;
    // An empty text is recorded as a failure in the reader, so the caller finds the reason in
    // read.Error() just as for a missing member.
    return !out.empty() || read.Fail(label + " has an empty \"" + key + "\"");
}
}  // namespace

std::optional<ContentCatalogData> ContentCatalogData::Parse(const std::string& text, std::string& error) {
    auto doc = JsonReader::Parse(text, error, kLimits);
    if (!doc || !doc->is_object()) {
        // The parser's message is empty when the text is valid JSON but its top level is, say, an
        // array.
        error = "catalogue is not a JSON object" + (error.empty() ? std::string() : ": " + error);
        return std::nullopt;
    }
    JsonReader read;
    std::string format;
    int version = 0;
    if (!read.Required(*doc, "format", format) || !read.Required(*doc, "version", version) || format != kFormat ||
        version != 1) {
        error = "unknown catalogue format" + (read.Ok() ? std::string() : ": " + read.Error());
        return std::nullopt;
    }
    const nlohmann::json* bundles = read.Array(*doc, "bundles", true);
    const nlohmann::json* assets = read.Array(*doc, "assets", true);
    ContentCatalogData data;
    read.Optional(*doc, "locatorId", data.LocatorId);
    // Both array pointers are used only after this check. It also catches a bad locatorId,
    // although that member may be absent.
    if (!read.Ok()) {
        error = "catalogue lacks its bundle or asset list: " + read.Error();
        return std::nullopt;
    }
    // Serves twice: to refuse a repeated bundle key, and to check the bundle each asset names.
    std::map<std::string, bool> bundleKeys;
    for (size_t i = 0; i < bundles->size(); ++i) {
        const std::string label = "bundle " + std::to_string(i);
        Bundle bundle;
        if (!NonEmptyText(read, (*bundles)[i], "key", bundle.Key, label) ||
            !NonEmptyText(read, (*bundles)[i], "internalId", bundle.InternalId, label)) {
            error = "catalogue has a bundle without key or internal id: " + read.Error();
            return std::nullopt;
        }
        // The key has to be a bare file name ending in ".bundle", so a key with a folder in it is
        // refused.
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
    for (size_t i = 0; i < assets->size(); ++i) {
        const std::string label = "asset " + std::to_string(i);
        Asset asset;
        if (!NonEmptyText(read, (*assets)[i], "key", asset.Key, label) ||
            !NonEmptyText(read, (*assets)[i], "bundle", asset.Bundle, label) ||
            !read.Optional((*assets)[i], "internalId", asset.InternalId)) {
            error = "catalogue has an asset without key or bundle: " + read.Error();
            return std::nullopt;
        }
        // An asset without an internal id uses its key as the id. Serialize leaves the id out when
        // the two are equal, so writing and reading back gives the same data.
        if (asset.InternalId.empty()) asset.InternalId = asset.Key;
        // CreateLocator looks the bundle up with at(), which relies on this rule.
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

// Returns the ids as stored, bundles first; the bundle ids have not been through CreateLocator's
// evaluate function.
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
        // Only bundle ids are evaluated; asset ids are passed on unchanged.
        location->InternalId = evaluate(b.InternalId);
        location->Type = ResourceType::AssetBundle;
        // Kept by key so that all assets of one bundle share a single location object as their
        // dependency.
        bundles[b.Key] = location;
        locator->Add(b.Key, location);
    }
    for (const auto& a : Assets) {
        auto location = std::make_shared<ResourceLocation>();
        location->PrimaryKey = a.Key;
        location->InternalId = a.InternalId;
        location->Type = ResourceType::TextAsset;
        // In data filled by hand instead of by Parse, an asset naming an unlisted bundle makes
        // at() throw std::out_of_range.
        location->Dependencies.push_back(bundles.at(a.Bundle));
        locator->Add(a.Key, location);
    }
    return locator;
}

}  // namespace engine
