/*
 * Compares each reached name with an environment variable, so an unset variable or another name
 * just returns.
 */
#include "engine/KillPoint.h"

#include <csignal>
#include <cstdlib>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"

namespace engine {

void KillPoint::Reach(std::string_view name) {
    if (!Application::IsDevelopmentBuild()) return;
    const char* wanted = std::getenv("QUORLIN_KILL_AT");
    if (!wanted || name != wanted) return;
    // Logged first, because nothing in this process runs after SIGKILL.
    Log::Warning("KillPoint: ending the process at \"" + std::string(name) + "\"");
    std::raise(SIGKILL);
}

}  // namespace engine
