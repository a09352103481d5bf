#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestData.h"

namespace engine {
class Animator;
class GameObject;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace quorlin {

class DailyQuestScreen;
class NuboButton;

// One quest row: its text, its progress towards the target, its stars and
// its claim. Rows of the quest screen claim through the screen; a row shown
// without a screen (the reminder) is for display only.
//   {"type": "DailyQuestItem", "progressBar": "Progress", "progressBarText": "Progress/Text",
//    "questDescriptionText": "Description", "starRewardText": "Star/Amount",
//    "ClaimButtonEnabled": "ClaimButton", "ClaimButtonDisabled": "ClaimButtonDisabled",
//    "starIcon": "Star/Icon"}
// The star icon (an Animator) is where the claimed stars start their flight.
class DailyQuestItem : public engine::Component {
public:
    void Init(DailyQuestScreen* screen, const DailyQuestItemData& data, bool claimed);
    void Init(const DailyQuestItemData& data, bool claimed);
    // The enabled claim button's press.
    void ClaimItem();
    // The claimed row leaves the list.
    void DisableClaimButton();
    void UpdateDescriptionText(DailyQuestId id, int target);
    // Plays the star icon's claim look ("DailyQuestStar").
    void PlayStarClaim();

    const DailyQuestItemData& Data() const { return data; }
    bool ReadyToClaim() const { return readyToClaim; }
    bool IsClaimed() const { return isClaimed; }
    engine::RectTransform* StarIconTransform() const;
    NuboButton* ClaimButton() const;

    void Deserialize(const nlohmann::json& json) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void OnDestroy() override;

private:
    engine::ChildRef<engine::Slider> progressBar;
    engine::ChildRef<engine::Text> progressBarText;
    engine::ChildRef<engine::Text> questDescriptionText;
    engine::ChildRef<engine::Text> starRewardText;
    engine::ChildRef<NuboButton> ClaimButtonEnabled;
    engine::ChildRef<engine::RectTransform> ClaimButtonDisabled;
    engine::ChildRef<engine::Animator> starIcon;

    DailyQuestItemData data;
    engine::Tracked<DailyQuestScreen> screen;
    bool readyToClaim = false;
    bool isClaimed = false;
};

}  // namespace quorlin
