#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/Modules/Feature/WinStreakPreBooster/IndexedPaths.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterType.h"

namespace quorlin {

class WinStreakPreBoosterScreenTooltip;

// The win-streak panel of the pre-level screen: a gift per progress value
// (the one of the current progress shown), a bar with "{0}/{1}", and an
// information button that opens the tooltip. Below the open level it shows
// "unlocks at level {0}" with the first gift only.
// Parts by path: "Gifts/0" .. "Gifts/<max>" (one per progress value from 0),
// "ProgressBar" (Slider), "ProgressText" (Text), "InfoButton" (NuboButton),
// "Locked" with "Locked/Text", "Tooltip" (WinStreakPreBoosterScreenTooltip).
//   {"type": "WinStreakPreBoosterPopupVisual",
//    "giftRewardRefs": [{"stage": 1, "images": ["Gifts/1/Item0"]}]}
class WinStreakPreBoosterPopupVisual : public engine::Component {
public:
    // {stage, images}: the paths of the images of the gift of one stage.
    using GiftRewardRef = IndexedPaths;

    // The bar at progress / maximum (empty for a maximum of 0), the text
    // "{0}/{1}" and the gift of that progress alone; none past the gifts.
    void UpdateGiftVisualByProgress(int progress, int maxProgressCount);
    void OnInfoButtonClicked();
    // The gift of `progress` shows the sprites of `rewards`, one per image.
    void UpdateRewardImages(int progress, const std::vector<PreBoosterType>& rewards);

    WinStreakPreBoosterScreenTooltip* tooltip() const;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Show();
    engine::GameObject* Gift(int index) const;

    std::vector<GiftRewardRef> giftRewardRefs;
    std::optional<uint64_t> _infoListener;
    bool _started = false;
};

}  // namespace quorlin
