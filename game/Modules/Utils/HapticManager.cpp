/*
 * Maps a haptic type to a vibration pattern through a table and plays it if the device and the
 * player's setting allow.
 */
#include "game/Modules/Utils/HapticManager.h"

#include <array>

#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "sdk/Vibration/Vibration.h"

namespace quorlin {
namespace {
using Pattern = sdk::Vibration::Pattern;

// Indexed by HapticType.
constexpr std::array<Pattern, 10> kPatterns{
    Pattern::None,    Pattern::LightImpact, Pattern::HeavyImpact, Pattern::MediumImpact, Pattern::Selection,
    Pattern::Success, Pattern::Warning,     Pattern::Failure,     Pattern::RigidImpact,  Pattern::SoftImpact,
};
}  // namespace

bool HapticManager::IsSupported() { return sdk::Vibration::IsSupported(); }

void HapticManager::Play(HapticType hft) {
    // Both conditions are read on every call, so a changed setting counts from the next pulse.
    if (!IsSupported() || !PersistenceManager::Get(PersistedTypes::HapticsEnabled)) return;
    // The value is the table index, so both orders must match: High_Intensity is 2 and picks
    // HeavyImpact.
    const int index = static_cast<int>(hft);
    sdk::Vibration::Play(index >= 0 && index < static_cast<int>(kPatterns.size()) ? kPatterns[index]
                                                                                  : Pattern::LightImpact);
}

}  // namespace quorlin
