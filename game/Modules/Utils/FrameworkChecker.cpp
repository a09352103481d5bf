/*
 * Searches the executable's folder path for a fixed, case-sensitive name; a match in a parent
 * folder counts too.
 */
#include "game/Modules/Utils/FrameworkChecker.h"

#include <string>

#include "engine/Paths.h"

namespace quorlin {

bool FrameworkChecker::IsInFramework() {
    return engine::Paths::ExecutableDir().string().find("NuboModularFramework") != std::string::npos;
}

}  // namespace quorlin
