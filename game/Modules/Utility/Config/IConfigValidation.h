#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/Modules/Utility/Config/ConfigKey.h"

namespace quorlin {

// A record class that a JSON-valued key is read into. It names the keys whose
// values are records of its kind, reads itself from JSON, and checks a JSON
// text before the text is accepted from a built-in file or a remote document.
//
// A record class is read with ConfigSystem::GetJson<T>, which needs T to be
// default-constructible. Register the class with
// ConfigDataValidator::AddValidationClass in the owning module's start-up hook.
class IConfigValidation {
public:
    virtual ~IConfigValidation() = default;
    virtual std::vector<ConfigKey> ConfigsToValidate() const = 0;
    // The default refuses: a class that forgets to check accepts nothing.
    virtual bool TryValidate(const std::string& text, bool debuggingEnabled) const;
    // Fills the record from a JSON value without throwing (read it with
    // engine::JsonReader); false with the reason when the value does not have
    // the record's shape.
    virtual bool Read(const nlohmann::json& json, std::string& error) = 0;

    // Parses a configuration text, within the caps of a remote document, and
    // reads it. False with the reason (the parser's or Read's).
    bool ReadText(const std::string& text, std::string& error);
};

}  // namespace quorlin
