#pragma once
#include <optional>
#include <string>

namespace quorlin {

// The bid-floor network: three interstitial units with high, medium and low
// price floors, tried from the highest down after failed loads. It is kept
// but not connected to the adapter: its start-up hook registers nothing and
// nothing in the game calls it, so BidFloorEnabled switches nothing.
class BidFloorManager {
public:
    enum class BidFloorType { High = 0, Medium = 1, Low = 2 };

    // Start-up hook before the first scene: registers nothing.
    static void AddSelf();

    static std::string UnitId(BidFloorType type);
    // The floor the next load tries: High at first, one lower after each failed load.
    static BidFloorType CurrentFloor();
    // Remembers the floor whose unit loaded; the floors start again from High.
    static void OnFloorLoaded(BidFloorType type);
    // Steps down one floor after a failed load; false when the lowest failed
    // (the floors start again from High).
    static bool OnFloorLoadFailed(BidFloorType type);
    // The unit that loaded, for the next show; none when none did.
    static std::optional<std::string> UnitToShow();
    // The show used the loaded unit.
    static void OnShown();
    // Turns off the mediation SDK's own retries on the three units.
    static void DisableAutoRetries();
};

}  // namespace quorlin
