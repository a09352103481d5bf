#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class ResourceType { AssetBundle = 0, TextAsset = 1 };

// Where one addressable thing lives. A text asset depends on the bundle that
// holds it; its internal id is its name inside that bundle. A bundle's internal
// id is its address: an http(s) URL on the content server or a file path.
struct ResourceLocation {
    std::string PrimaryKey;
    std::string InternalId;
    ResourceType Type = ResourceType::TextAsset;
    std::vector<std::shared_ptr<const ResourceLocation>> Dependencies;
};

using ResourceLocationPtr = std::shared_ptr<const ResourceLocation>;

}  // namespace engine
