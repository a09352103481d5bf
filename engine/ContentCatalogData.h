#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ResourceLocator.h"

namespace engine {

// The content catalogue file:
//   {"format": "QuorlinCatalog", "version": 1, "locatorId": "...",
//    "bundles": [{"key": "levels_a1b2.bundle", "internalId": "{CDN_BaseUrl}/.../levels_a1b2.bundle"}],
//    "assets":  [{"key": "MainLevels1/level1.txt", "bundle": "levels_a1b2.bundle"}]}
// A bundle's key is its file name; its internal id is an http(s) address or a
// path, relative paths counting from the catalogue's folder. "{Name}" parts of
// an internal id are replaced by the facility's variables when it is loaded.
// An asset's internal id (its name inside the bundle) is its key unless given.
class ContentCatalogData {
public:
    struct Bundle {
        std::string Key;
        std::string InternalId;
    };
    struct Asset {
        std::string Key;
        std::string Bundle;
        std::string InternalId;
    };

    // A catalogue comes from the content server: anything malformed rejects it
    // whole. A bundle key must be a plain file name ending in ".bundle", since
    // it becomes a cache file name and a URL part. On failure `error` says why.
    static std::optional<ContentCatalogData> Parse(const std::string& text, std::string& error);
    std::string Serialize() const;

    // The internal ids of every bundle and asset, raw (before variables).
    std::vector<std::string> InternalIds() const;
    // Builds the locator; `evaluate` turns a raw bundle id into its address.
    std::shared_ptr<ResourceLocator> CreateLocator(
        const std::function<std::string(const std::string&)>& evaluate) const;

    std::string LocatorId;
    std::vector<Bundle> Bundles;
    std::vector<Asset> Assets;
};

}  // namespace engine
