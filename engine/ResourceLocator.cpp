/*
 * Maps each key to a list of locations that may mix types; Add fills it and Locate filters it by
 * type, leaving earlier entries of the output in place.
 */
#include "engine/ResourceLocator.h"

namespace engine {

ResourceLocator::ResourceLocator(std::string locatorId) : _locatorId(std::move(locatorId)) {}

bool ResourceLocator::Locate(const std::string& key, ResourceType type, std::vector<ResourceLocationPtr>& out) const {
    auto it = _locations.find(key);
    if (it == _locations.end()) return false;
    bool found = false;
    for (const auto& location : it->second) {
        if (location->Type != type) continue;
        out.push_back(location);
        found = true;
    }
    return found;
}

void ResourceLocator::Add(const std::string& key, ResourceLocationPtr location) {
    auto& list = _locations[key];
    // An empty list means a new key, so repeated keys are listed once.
    if (list.empty()) _keys.push_back(key);
    list.push_back(std::move(location));
}

}  // namespace engine
