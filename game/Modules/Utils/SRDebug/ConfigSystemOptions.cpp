/*
 * Registers a fixed table of diagnostic functions as action buttons in the debug console, all
 * under one category.
 */
#include "game/Modules/Utils/SRDebug/ConfigSystemOptions.h"

#include "game/Modules/Utility/ABTest/ABHelper.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/RemoteConfig/RemoteConfigCacheHelper.h"
#include "game/Modules/Utility/RemoteConfig/RemoteConfigHelper.h"
#include "sdk/DebugConsole/DebugConsole.h"

namespace quorlin {

// Nothing here detects an earlier call, so a second one would submit the same entries again.
// SRInitter calls it after the console's Init and before enabling the trigger.
void ConfigSystemOptions::AddToConsole() {
    struct Entry {
        const char* name;
        // A plain function pointer, so an entry must be a static function without arguments or
        // result.
        void (*run)();
    };
    const Entry entries[] = {
        {"DebugConfigValues", &ConfigSystem::DebugConfigValues},
        {"DebugRemoteDetails", &RemoteConfigHelper::DebugRemoteDetails},
        {"DebugRemoteConfigDetails", &RemoteConfigCacheHelper::DebugRemoteConfigDetails},
        {"DebugAbTests", &ABHelper::DebugAbTests},
    };
    for (const Entry& e : entries) {
        sdk::DebugConsole::Option option;
        option.Name = e.name;
        option.Category = "Config System";
        option.Kind = sdk::DebugConsole::OptionKind::Action;
        option.Invoke = e.run;
        sdk::DebugConsole::AddOption(std::move(option));
    }
}

}  // namespace quorlin
