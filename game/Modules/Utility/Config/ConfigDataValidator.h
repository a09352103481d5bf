#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/Modules/Utility/Config/ConfigType.h"
#include "game/Modules/Utility/Config/IConfigValidation.h"

namespace quorlin {

// The value check of configuration texts: the built-in files at start-up and
// the remote documents before they are accepted.
class ConfigDataValidator {
public:
    using Factory = std::function<std::unique_ptr<IConfigValidation>()>;

    // Registers a JSON record class. Called from the owning module's start-up
    // hook, before the first check; each key maps to the first class that
    // lists it.
    static void AddValidationClass(Factory factory);
    template <class T>
    static void AddValidationClass() {
        AddValidationClass([] { return std::unique_ptr<IConfigValidation>(std::make_unique<T>()); });
    }

    // Checks `value` as the type of `key` (the given type, else the type that
    // the built-in files declare). On failure `error` holds the reason; on
    // success it is empty. An unknown key name passes (it is skipped).
    static bool TryValidate(const std::string& key, const std::string& value, std::string& error,
                            std::optional<ConfigType> type = std::nullopt, bool debuggingEnabled = false);
};

}  // namespace quorlin
