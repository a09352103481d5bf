#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"
#include "game/Modules/Utility/Inventory/InventoryItemType.h"

namespace quorlin {

// The pictures of level rewards, kept for the whole run.
class ImageLibrary : public engine::Component {
public:
    struct RewardImages {
        std::string coin = "Coin";
        std::string swapBooster = "SwapBooster";
        std::string teleportBooster = "TeleportBooster";
        std::string wheelSpinTicket = "WheelSpinTicket";
    };

    static ImageLibrary* Instance();
    RewardImages rewardImages;

    // Coins, the two boosters and the wheel ticket; any other item is an
    // invalid argument: logged, and no picture.
    std::optional<std::string> GetRewardImage(InventoryItemType type) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace quorlin
