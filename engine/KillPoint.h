#pragma once
#include <string_view>

namespace engine {

// Named moments at which a kill test ends the program. In a development
// build whose environment variable QUORLIN_KILL_AT names the point, reaching
// it ends the process at once with SIGKILL, as the phone's system ends an
// app: no handler runs and nothing is flushed. Tests run the built program
// with the variable set and check what the next start finds. Release builds
// ignore the variable.
namespace KillPoint {
void Reach(std::string_view name);
}  // namespace KillPoint

}  // namespace engine
