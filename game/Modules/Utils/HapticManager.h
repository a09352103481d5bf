#pragma once
#include "game/Modules/Utils/HapticType.h"

namespace quorlin {

// Short vibrations. This build has no vibration facility, so the device
// reports no haptics support and Play does nothing.
class HapticManager {
public:
    static bool IsSupported();
    static void Play(HapticType hft);
};

}  // namespace quorlin
