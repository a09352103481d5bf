#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/Modules/Utility/Config/IConfigValidation.h"

namespace quorlin {

// The value of CatalogVersion: which content version each build uses, under
// the key "drd-b" followed by the build number.
class RemoteCatalogData : public IConfigValidation {
public:
    std::map<std::string, std::string> CatalogDictionary;

    std::vector<ConfigKey> ConfigsToValidate() const override { return {ConfigKey::CatalogVersion}; }
    // Valid when the text is an object whose "CatalogDictionary" maps texts to texts.
    bool TryValidate(const std::string& text, bool debuggingEnabled) const override;
    bool Read(const nlohmann::json& json, std::string& error) override;
};

}  // namespace quorlin
