#include "game/Modules/Utils/HapticManager.h"

namespace quorlin {

bool HapticManager::IsSupported() { return false; }

// Nothing to play without a vibration facility (IsSupported is false).
void HapticManager::Play(HapticType) {}

}  // namespace quorlin
