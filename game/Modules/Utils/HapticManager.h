#pragma once
#include "game/Modules/Utility/Persistence/PersistedItem.h"
#include "game/Modules/Utils/HapticType.h"

namespace quorlin {

// Short vibrations: a button press, a passenger selected, a reward arriving.
// The settings screen's vibration switch turns them all off.
class HapticManager {
public:
    struct PersistedTypes {
        static inline const PersistedItem<bool> HapticsEnabled{"HapticsEnabled", true};
    };

    // The device has a vibration motor.
    static bool IsSupported();
    // Plays the pattern of `hft` (a value outside the enumeration plays the
    // light impact) when the device supports it and the switch is on.
    static void Play(HapticType hft);
};

}  // namespace quorlin
