#pragma once
#include <string>
#include <vector>

#include "game/Modules/Utility/Config/ConfigKey.h"

namespace quorlin {

// A record class that a JSON-valued key is read into. It names the keys whose
// values are records of its kind, and checks a JSON text before the text is
// accepted from a built-in file or a remote document.
//
// A record class is read with ConfigSystem::GetJson<T>, which needs T to be
// default-constructible and readable by nlohmann's from_json(json, T&).
// Register the class with ConfigDataValidator::AddValidationClass in the
// owning module's start-up hook.
class IConfigValidation {
public:
    virtual ~IConfigValidation() = default;
    virtual std::vector<ConfigKey> ConfigsToValidate() const = 0;
    // The default refuses: a class that forgets to check accepts nothing.
    virtual bool TryValidate(const std::string& text, bool debuggingEnabled) const;
};

}  // namespace quorlin
