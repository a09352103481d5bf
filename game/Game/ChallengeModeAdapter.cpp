#include "game/Game/ChallengeModeAdapter.h"

namespace quorlin {

bool ChallengeModeAdapter::IsChallengeMode() { return false; }
int ChallengeModeAdapter::GetCurrentAttemptNumber() { return 0; }

}  // namespace quorlin
