#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/ResourceLocation.h"

namespace engine {

// Key to locations, as one loaded catalogue knows them.
class ResourceLocator {
public:
    explicit ResourceLocator(std::string locatorId);

    const std::string& LocatorId() const { return _locatorId; }
    // Every key, in catalogue order.
    const std::vector<std::string>& Keys() const { return _keys; }
    // Appends the locations of `key` for `type`; false when there is none.
    bool Locate(const std::string& key, ResourceType type, std::vector<ResourceLocationPtr>& out) const;

    void Add(const std::string& key, ResourceLocationPtr location);

private:
    std::string _locatorId;
    std::vector<std::string> _keys;
    std::map<std::string, std::vector<ResourceLocationPtr>> _locations;
};

}  // namespace engine
