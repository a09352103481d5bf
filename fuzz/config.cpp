// Configuration: a whole configuration file, and one value as remote
// configuration hands it over. The first byte of an input names the key, the
// rest is its value; the value is checked as that key's type and read as
// every value type and every record class.
#include "fuzz/FuzzSupport.h"
#include "game/Modules/Utility/Config/ConfigContainer.h"
#include "game/Modules/Utility/Config/ConfigDataValidator.h"
#include "game/Modules/Utility/Config/ConfigKey.h"
#include "game/Modules/Utility/Config/ConfigParseHelper.h"
#include "game/Modules/Utility/Level/LevelTimeOverrides.h"
#include "game/Modules/Utility/Level/MoveCountOverrides.h"
#include "game/Modules/Utility/RemoteContent/RemoteCatalogData.h"
#include "game/Modules/Utility/SDKKeys/SDKKeyData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quorlin;
    // The record classes, as their modules' start-up hooks register them.
    [[maybe_unused]] static const bool registered = [] {
        ConfigDataValidator::AddValidationClass<MoveCountOverrides>();
        ConfigDataValidator::AddValidationClass<LevelTimeOverrides>();
        ConfigDataValidator::AddValidationClass<RemoteCatalogData>();
        return true;
    }();
    const std::string whole = fuzz::Text(data, size);
    (void)ConfigContainer::Parse(whole, "fuzz");
    (void)SDKKeyDataContainer::FromJson(whole);
    if (size == 0) return 0;

    const auto key = static_cast<ConfigKey>(data[0] % ConfigKeyCount);
    const std::string value = whole.substr(1);
    std::string error;
    if (!ConfigDataValidator::TryValidate(std::string(ConfigKeyName(key)), value, error) && error.empty())
        __builtin_trap();  // a refusal always says why
    (void)ConfigParseHelper::TryParseInt(value);
    (void)ConfigParseHelper::TryParseFloat(value);
    (void)ConfigParseHelper::ParseBool(value);
    MoveCountOverrides moves;
    LevelTimeOverrides times;
    RemoteCatalogData catalog;
    for (IConfigValidation* record : {static_cast<IConfigValidation*>(&moves), static_cast<IConfigValidation*>(&times),
                                      static_cast<IConfigValidation*>(&catalog)}) {
        if (!record->ReadText(value, error) && error.empty()) __builtin_trap();
        (void)record->TryValidate(value, false);
    }
    return 0;
}
