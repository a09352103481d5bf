#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ease.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/RecyclingListDataSource.h"
#include "engine/Tween.h"
#include "engine/Vector3.h"
#include "game/League/LeagueViewData.h"
#include "game/League/LevelSuccess/LeagueLevelSuccessScreenParameters.h"
#include "game/League/UI/LeagueLeaderboardData.h"
#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/ShowAdRequestType.h"
#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/Utility/Collectible/RewardTargetPulse.h"

namespace engine {
class RecyclingListView;
class Animator;
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace quorlin {

class CurvedCollectData;
class LeagueLeaderboardItemArea;
class LeagueLeaderboardCargoGiftBox;
struct TournamentEventData;
class CurvedCollectParameters;
class LevelSuccessRewardsPlate;
class NuboButton;
class RewardTarget;

// The screen every won level ends on: the level's coins and collectibles on
// the reward plate, the coin x2 by rewarded ad, at most one banner of another
// feature, and the claim that flies the coins to the coin bar, releasing the
// held-back coins as each lands, then fires LevelSuccessFlowComplete.
// One class serves the four level-complete screen types; one screen object
// serves one win.
//
// Template parts (child paths): "Content" (canvas group), "Content/Popup",
// "Content/Popup/RewardsPlate", "Content/Popup/ClaimButton",
// "Content/Popup/CoinMultiplier" (the x2 group) with its "Button",
// "Content/Popup/MultiplierCard", "Content/Popup/MultiplierGage",
// "Background", and the flights "CoinFlight", "X2Flight", "TrophyFlight"
// (CurvedCollectParameters). The open animation's clips end with the event
// "OnScreenOpenAnimationComplete", the multiplier card's with
// "OnMultiplierAnimationOver". While a tier is active the board stands in
// "Content/Leaderboard" ("List" and the cell "Templates"), and the player's
// row travels from its place before the win to its new place.
class LeagueLevelSuccessScreen : public BaseScreen, public engine::RecyclingListDataSource {
public:
    static constexpr int COIN_MULTIPLIER = 2;
    static constexpr float Multiplier_Delay = 0.25f;

    // Template values: {"coinDelayAfterTrophyCollect", "coinSizeMultiply", "coinAnimationSpeedMultiplier",
    // "coinPulseEase", "viewportPositionNoBanner", "viewportPositionSingleBanner",
    // "viewportPositionDoubleBanner"}
    float coinDelayAfterTrophyCollect = 0.5f;
    float coinSizeMultiply = 1.5f;
    float coinAnimationSpeedMultiplier = 10;
    engine::Ease coinPulseEase = engine::Ease::OutQuad;
    float viewportPositionNoBanner = 0.5f;
    float viewportPositionSingleBanner = 0.55f;
    float viewportPositionDoubleBanner = 0.6f;
    // The leaderboard's timings, in seconds.
    float scaleUpDelay = 1, scaleUpDuration = 0.5f, throphyDelay = 0.9f, collapseDelay = 0.6f, moveStartTime = 1.2f,
          moveDuration = 2, updateRankDelay = 2, openNewDuration = 0.5f, scaleDownDuration = 0.5f,
          _multiplierDelay = 0.4f;

    // What a won level hands to its level-complete screen.
    struct Win {
        RewardData reward;  // the level's reward, granted here
        float multiplierAmount = 1;
        std::vector<CollectibleData> gainedCollectibles;
        std::string gameEndType = "success";
        // The win's LevelSuccess dictionary, handed over rather than relying
        // on the hub's order of callbacks.
        ParameterDictionary levelSuccessParameters;
    };
    // Every win ends here: the reward reaches the inventory (coins held back
    // for the screen's flight, which releases exactly them), then the
    // level-complete screen that the tournament ladder names opens. A screen
    // that cannot open still releases the coins and completes the flow (see
    // the parameters).
    static void ShowForWin(Win win);

    // Start-up hook: keeps every LevelSuccess dictionary for the screen.
    static void RegisterToGameEventHub();
    static void OnLevelSuccessDistribute(ParameterDictionary& parameters);
    static const ParameterDictionary& LevelSuccessParameters();

    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnScreenOpenAnimationComplete();
    void OnMultiplierAnimationOver();
    void OnClaimButtonClicked();
    void OnCoinMultiplierButtonClicked();
    // A scene switch ends the screen: coins still held back are released.
    void OnDroppedBySceneChange() override;

    void Deserialize(const nlohmann::json& data) override;

    // Read-outs for the flow's checks.
    bool IsCoinMultiplierButtonEnabled() const { return _isCoinMultiplierButtonEnabled; }
    bool IsEndFlowTriggered() const { return _phase >= ClosePhase::EndingFlow; }
    const RewardData& CurrentReward() const { return _rewardData; }
    size_t BannerCount() const { return _banners.size(); }

    // The leaderboard (while a tier is active).
    void PlayLeaderboardAnimation();
    int GetListIndex(int rankingPosition) const;
    int GetNumberOfCells(engine::RecyclingListView& list) override;
    float GetCellViewSize(engine::RecyclingListView& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingListView& list, int dataIndex, int cellIndex) override;
    void InitializeTween(int dataIndex, int cellIndex);
    const std::vector<std::shared_ptr<Data>>& LeaderboardRows() const { return _data; }
    int PrevUserIndex() const { return _prevUserIndex; }
    int NewUserIndex() const { return _newUserIndex; }

protected:
    void Awake() override;

private:
    enum class ClosePart { Trophy, Coin };
    // How far the screen has come towards its end, in this order.
    enum class ClosePhase {
        Showing,     // the claim and x2 buttons take presses; collect flights may already run
        Claimed,     // the claim was pressed: no button takes a press any more
        EndingFlow,  // the coins (and the trophies in a tournament) are home: the flow's end is on its way
        Released,    // the coins held back for the flight are released: the flow has ended or the screen was dropped
    };

    void BuildLeaderboardRows();
    void ShowTravellingRow(int position);
    engine::RectTransform* TravellingRowTrophy() const;
    const ParameterDictionary& WinParameters() const;
    void ProcessBanners();
    void SetPopupPosition();
    void PrepareCoinAnimation();
    void PlayCoinAnimation();
    void OnCoinLanded();
    void CheckMultiplierAnimation();
    void PlayCollectAnimations();
    void PlayTrophyAnimation();
    void CloseScreen(ClosePart part);
    void OnEndFlowComplete();
    void EnsureDelays();
    void OnCoinMultiplierResult(AdShowResult result);
    void OnX2CoinLanded(int landed, int count, int amount);
    void OnX2FlightEnd(int amount);

    engine::Tracked<engine::CanvasGroup> _content;
    engine::Tracked<engine::RectTransform> _popup;
    engine::Tracked<LevelSuccessRewardsPlate> _plate;
    engine::Tracked<NuboButton> _claimButton;
    engine::Tracked<NuboButton> _coinMultiplierButton;
    engine::Tracked<engine::GameObject> _coinMultiplierGroup;
    engine::Tracked<engine::GameObject> _multiplierCard;
    engine::Tracked<engine::GameObject> _multiplierGage;
    engine::Tracked<engine::GameObject> _background;
    engine::Tracked<CurvedCollectParameters> _coinFlightParameters;
    engine::Tracked<CurvedCollectParameters> _x2FlightParameters;
    engine::Tracked<CurvedCollectParameters> _trophyFlightParameters;
    engine::Tracked<engine::Animator> _animator;
    engine::Subscriptions _clipEvents;

    RewardData _rewardData;
    std::vector<CollectibleData> _gainedCollectibles;
    float _multiplierAmount = 1;
    std::string _gameEndType;
    bool _isTournamentActive = false;

    bool _isCoinMultiplierButtonEnabled = false;
    ClosePhase _phase = ClosePhase::Showing;
    // The two parts of the close, each done once: they may end in either order.
    bool _trophiesHome = false;
    bool _coinsHome = false;

    std::shared_ptr<CurvedCollectData> _coinFlight;
    std::shared_ptr<CurvedCollectData> _trophyFlight;
    engine::Tracked<RewardTarget> _coinTarget;
    int _coinLandings = 0;
    int _coinCount = 0;
    int _releasedCoins = 0;
    RewardTargetPulse _coinPulse;
    std::vector<engine::Tracked<engine::GameObject>> _banners;
    ParameterDictionary _winParameters;

    engine::Tracked<engine::RecyclingListView> _list;
    engine::Tracked<LeagueLeaderboardCargoGiftBox> _giftBox;
    std::vector<LeagueViewData> _rankings;
    int _prevUserIndex = -1;
    int _newUserIndex = -1;
    std::shared_ptr<const TournamentEventData> _eventData;
    std::vector<std::shared_ptr<Data>> _data;
    int rankUpIndex = 0;
    int rankDownIndex = 0;
    engine::Tracked<LeagueLeaderboardItemArea> _travellingRow;
    std::optional<engine::Sequence> _leaderboardSequence;
};

}  // namespace quorlin
