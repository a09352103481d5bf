#pragma once

namespace quorlin {

// How this run's build relates to the build that ran last.
enum class SessionVersionStatus { NotDetermined = 0, NoChange = 1, NewInstall = 2, Updated = 3 };

}  // namespace quorlin
