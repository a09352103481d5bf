#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AnimationCurve.h"
#include "engine/Event.h"
#include "engine/Tween.h"
#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/Utility/Inventory/RewardData.h"

namespace quorlin {

class CurvedCollectData;
class DailyQuestItem;
class DailyQuestRewardPanel;

// The day's quests: a row per unclaimed quest, the star bar with its three
// gifts, the rewarded star bonus and the time left in the UTC day. A claim
// (a row's or a bonus's) flies its stars to the bar and reveals every gift it
// crossed, one after the other; the gifts are granted at once and held back
// from the counters until their reveal has played. A claim cut short (the
// screen closed, the scene left) releases what it still holds.
// Its parts by path:
//   Panel/Items (the rows' root) with Item1 .. Item5 (DailyQuestItem),
//   Panel/GiftBar/Slider, Panel/GiftBar/Gift1 .. Gift3 (NuboButton, the gifts' tooltips),
//   Panel/GiftBar/StarCount, Panel/GiftBar/Star (the flight's target, an Animator),
//   Panel/RewardPanels/Gift1 .. Gift3 (DailyQuestRewardPanel), Panel/RewardedButton (NuboButton)
//   with Panel/RewardedButton/Star (the bonus stars' start), Panel/LockPanel with Panel/LockPanel/Text,
//   Panel/TimeLeft with Panel/TimeLeft/Text, Panel/NewTasks with Panel/NewTasks/Text,
//   Panel/BackButton (NuboButton), Panel/StarFlight (CurvedCollectParameters).
//   {"type": "DailyQuestScreen", "tooltipSortingOrderOffset": 10, "starCollectFillDuration": 0.5,
//    "starCollectFillCurve": [[0,0,0,0],[1,1,0,0]]}
class DailyQuestScreen : public BaseScreen {
public:
    static constexpr int RowCount = 5;
    static constexpr int GiftCount = 3;
    // Rows stand this far apart; the first is this far below the list's top.
    static constexpr float RowStep = 188;
    static constexpr float FirstRowY = -44;

    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    // A row's claim; refused while a claim plays.
    bool TryClaimItem(DailyQuestItem& item);
    // Plays a claim from previousStars to currentStars: the stars' flight from
    // the row (or the bonus button) and the reveal of each gift crossed.
    void OnClaim(int previousStars, int currentStars, DailyQuestItem* item);
    void RewardedButtonClicked();
    void UpdateRewardedAdButtonActivity();
    void SetCurrentStarCountText(int count);
    // Every gift claimed: the full bar and the countdown to the next day's quests.
    void FinishDailyQuest();
    void SetDailyQuestItemsPositions();
    void UpdateDailyQuestItemsPositions(DailyQuestItem& claimed);
    void CloseButtonClicked();
    using BaseScreen::HideScreen;
    void HideScreen(const std::string& source) override;
    void OnDroppedBySceneChange() override;

    bool ClaimPlaying() const { return claimPlaying; }
    DailyQuestItem* Item(int row) const;
    DailyQuestRewardPanel* RewardPanel(int gift) const;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void OnDestroy() override;

private:
    void PrepareOnce() override;
    void BindTooltip(int gift);
    void UpdateCountdown();
    void OnFirstStarArrival(int previousStars, int currentStars, DailyQuestItem* item);
    // Ends a claim still playing: its reveals stop and every gift it holds is released.
    void CutShort(bool touchInterface);
    void Release(size_t gift);

    int tooltipSortingOrderOffset = 10;
    float starCollectFillDuration = 0.5f;
    engine::AnimationCurve starCollectFillCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    nlohmann::json _fields = nlohmann::json::object();

    bool claimPlaying = false;
    bool _adPending = false;
    int _opening = 0;
    engine::Sequence _claimSequence;
    engine::Tween _fill;
    std::shared_ptr<CurvedCollectData> _flight;
    // Per gift: what its claim granted and still holds back from the counters.
    std::vector<std::vector<RewardData>> _held = std::vector<std::vector<RewardData>>(GiftCount);
    engine::Event<>::Handle _countdown;
};

}  // namespace quorlin
