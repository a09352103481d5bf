/*
 * Runs the quest screen: it lays out today's rows, turns finished quests and rewarded ads into
 * stars, and plays the star flight, the bar's fill and the gift reveals. TryClaimItem and the ad
 * callback first record the stars through DailyQuestHelper, then call OnClaim, which adds the
 * gifts just reached to the inventory before it animates them. claimPlaying and _adPending hold
 * back further claims meanwhile. _opening changes with each opening, claim and cut, so late
 * callbacks can tell that they are out of date. CutShort must run before the screen is laid out
 * again or goes.
 */
#include "game/Modules/Feature/DailyQuest/DailyQuestScreen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollect.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectData.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectExtensions.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectParameters.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestConstants.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestHelper.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestItem.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestRewardPanel.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/UI/Tooltip/RewardTooltip.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Inventory/RewardDataExtensions.h"
#include "game/Modules/Utility/Timer/TimerHelper.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "DailyQuestScreen";
constexpr const char* kClaimEvent = "daily_quest_claim";
// A gift's reveal starts this long after the stars have landed.
constexpr float kRevealDelay = 0.8f;
constexpr float kRowMoveDuration = 1.0f;

void SetShown(engine::Component* c, bool shown) {
    if (c) c->GetGameObject()->SetActive(shown);
}

void SetShown(engine::Transform* t, bool shown) {
    if (t) t->GetGameObject()->SetActive(shown);
}

// The format arrives as a parameter, so fmt can check it only at run time; it must hold one place
// for a number.
std::string Path(const char* format, int number) { return fmt::format(fmt::runtime(format), number); }

template <class T>
T* Part(const engine::Component& screen, const std::string& path) {
    return ChildComponent<T>(screen, path.c_str());
}

engine::Transform* Find(const engine::Component& screen, const char* path) { return screen.GetTransform()->Find(path); }
}  // namespace

// Rows count from 0 in code and from 1 in the screen's objects: row 0 is "Item1". Callers check
// for null, as a screen may lack a row.
DailyQuestItem* DailyQuestScreen::Item(int row) const {
    return Part<DailyQuestItem>(*this, Path("Panel/Items/Item{0}", row + 1));
}

DailyQuestRewardPanel* DailyQuestScreen::RewardPanel(int gift) const {
    return Part<DailyQuestRewardPanel>(*this, Path("Panel/RewardPanels/Gift{0}", gift + 1));
}

void DailyQuestScreen::PrepareOnce() {
    WireScreenButton(*this, "Panel/BackButton", engine::WeakCall(this, &DailyQuestScreen::CloseButtonClicked));
}

void DailyQuestScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    // Ends what an earlier opening left running before anything is laid out. It must come before
    // the rows' Init, because it also kills their tweens, including the delay that Init starts.
    CutShort(true);
    const bool entry = DailyQuestHelper::IsEntryLevelPassed();
    SetShown(Find(*this, "Panel/LockPanel"), !entry);
    for (int g = 0; g < GiftCount; ++g)
        if (NuboButton* tooltip = Part<NuboButton>(*this, Path("Panel/GiftBar/Gift{0}", g + 1)))
            tooltip->SetInteractable(entry);
    // With every gift claimed there is nothing left to lay out, so the rows are not touched and
    // only the finished view is set.
    if (DailyQuestHelper::AreAllGiftsClaimed()) {
        FinishDailyQuest();
    } else {
        SetShown(Find(*this, "Panel/Items"), true);
        SetShown(Find(*this, "Panel/RewardedButton"), false);
        SetShown(Find(*this, "Panel/NewTasks"), false);
        SetShown(Find(*this, "Panel/TimeLeft"), entry);
        for (int g = 0; g < GiftCount; ++g) BindTooltip(g);
        if (engine::Text* text = Part<engine::Text>(*this, "Panel/LockPanel/Text"))
            text->SetText(fmt::format("Daily Quest will unlock at Level {0}!", DailyQuestHelper::OpenLevel()));
        const auto& quests = DailyQuestHelper::GetCurrentDayData().quests;
        for (int i = 0; i < RowCount; ++i) {
            DailyQuestItem* row = Item(i);
            if (!row) {
                // A missing row counts as an error only if today has a quest for it: a day with
                // three quests does not need "Item4".
                if (static_cast<size_t>(i) < quests.size())
                    engine::Log::Error(std::string(kContext) + ": the screen has no row " + std::to_string(i + 1));
                continue;
            }
            const bool shown = static_cast<size_t>(i) < quests.size() && !DailyQuestHelper::IsQuestIndexClaimed(i);
            row->GetGameObject()->SetActive(shown);
            // Passes false because shown already rules out claimed quests.
            if (shown) row->Init(this, quests[static_cast<size_t>(i)], false);
        }
        // Comes after the loop, since a row's place depends on which rows above it are active.
        SetDailyQuestItemsPositions();
        for (int g = 0; g < GiftCount; ++g) SetShown(RewardPanel(g), false);
        const int stars = DailyQuestHelper::GetCollectedStarCount();
        // The bar runs from 0 to 1: 30 stars of 60 give 0.5. The lower limit of 1 avoids a
        // division by zero if the maximum is 0.
        if (engine::Slider* bar = Part<engine::Slider>(*this, "Panel/GiftBar/Slider"))
            bar->SetValue(static_cast<float>(stars) /
                          static_cast<float>(std::max(1, DailyQuestHelper::MaxStarCount())));
        UpdateRewardedAdButtonActivity();
        if (NuboButton* rewarded = Part<NuboButton>(*this, "Panel/RewardedButton")) {
            rewarded->ClearListeners();
            rewarded->AddListener(engine::WeakCall(this, &DailyQuestScreen::RewardedButtonClicked));
        }
        SetCurrentStarCountText(stars);
    }
    UpdateCountdown();
    _countdown = TimerHelper::RegisterToTimer(engine::WeakCall(this, &DailyQuestScreen::UpdateCountdown));
}

void DailyQuestScreen::BindTooltip(int gift) {
    NuboButton* button = Part<NuboButton>(*this, Path("Panel/GiftBar/Gift{0}", gift + 1));
    if (!button) return;
    button->ClearListeners();
    // Only the gift's number is captured. The button and the rewards are looked up at the press,
    // so the tooltip follows the current day's data and not that of the opening.
    button->AddListener(engine::WeakCall(this, [gift](DailyQuestScreen& self) {
        if (self.claimPlaying) return;
        NuboButton* b = Part<NuboButton>(self, Path("Panel/GiftBar/Gift{0}", gift + 1));
        const auto& gifts = DailyQuestHelper::GetRewardData();
        if (!b || static_cast<size_t>(gift) >= gifts.size()) return;
        engine::Transform* t = b->GetTransform();
        RewardTooltip::ShowTooltip(t, t, t->GetPosition(), t->GetPosition(), 50, gifts[static_cast<size_t>(gift)],
                                   HorizontalViewType::Dynamic, VerticalViewType::AlwaysOnTop,
                                   self.BaseSortingOrder + self.tooltipSortingOrderOffset);
    }));
}

// Writes both labels, whichever is showing: NewTasks replaces TimeLeft when the last gift's reveal
// ends, and its time must be right at that moment.
void DailyQuestScreen::UpdateCountdown() {
    const std::string left = DateTimeUtils::GetUntilEndOfDayString();
    if (engine::Text* text = Part<engine::Text>(*this, "Panel/TimeLeft/Text")) text->SetText(left);
    if (engine::Text* text = Part<engine::Text>(*this, "Panel/NewTasks/Text")) text->SetText(left);
}

void DailyQuestScreen::SetCurrentStarCountText(int count) {
    if (engine::Text* text = Part<engine::Text>(*this, "Panel/GiftBar/StarCount"))
        text->SetText(std::to_string(count) + "/" + std::to_string(DailyQuestHelper::MaxStarCount()));
}

// RewardedButtonClicked tests the same three limits again at the press; a change to one belongs in
// both. It has to be called after each change of stars or used ads.
void DailyQuestScreen::UpdateRewardedAdButtonActivity() {
    // Below the open level a bonus would pay nothing: no button there.
    SetShown(Find(*this, "Panel/RewardedButton"),
             DailyQuestHelper::IsEntryLevelPassed() &&
                 DailyQuestHelper::GetRewardedUsedCount() < DailyQuestConstants::MaxRewardedWatchCount &&
                 DailyQuestHelper::GetCollectedStarCount() < DailyQuestHelper::MaxStarCount());
}

// Sets the full bar and count directly instead of reading the record, so it serves both an opening
// with all gifts claimed and the end of the last reveal.
void DailyQuestScreen::FinishDailyQuest() {
    if (engine::Slider* bar = Part<engine::Slider>(*this, "Panel/GiftBar/Slider")) bar->SetValue(1);
    SetCurrentStarCountText(DailyQuestHelper::MaxStarCount());
    SetShown(Find(*this, "Panel/Items"), false);
    SetShown(Find(*this, "Panel/RewardedButton"), false);
    SetShown(Find(*this, "Panel/TimeLeft"), false);
    SetShown(Find(*this, "Panel/NewTasks"), true);
}

// Closes the gaps of claimed rows by counting only active ones. With rows 0 and 2 active, row 0
// stands at FirstRowY and row 2 at FirstRowY - RowStep.
void DailyQuestScreen::SetDailyQuestItemsPositions() {
    int k = 0;
    for (int i = 0; i < RowCount; ++i) {
        DailyQuestItem* row = Item(i);
        if (!row || !row->GetGameObject()->ActiveSelf()) continue;
        if (engine::RectTransform* rect = row->GetGameObject()->GetRectTransform()) {
            engine::Vector2 position = rect->GetAnchoredPosition();
            position.y = FirstRowY - RowStep * static_cast<float>(k);
            rect->SetAnchoredPosition(position);
        }
        ++k;
    }
}

// Slides the rows below the claimed one up by one step; with row 1 of four claimed, rows 2 and 3
// move. Hidden rows move too, which keeps the spacing equal for all.
void DailyQuestScreen::UpdateDailyQuestItemsPositions(DailyQuestItem& claimed) {
    bool after = false;
    for (int i = 0; i < RowCount; ++i) {
        DailyQuestItem* row = Item(i);
        if (!row) continue;
        if (row == &claimed) {
            after = true;
            continue;
        }
        if (!after) continue;
        // A move still running from an earlier claim ends first, so rows land on their places.
        engine::Tweens::Kill(row, true);
        engine::RectTransform* rect = row->GetGameObject()->GetRectTransform();
        if (!rect) continue;
        // Tracked because the tween runs on after this call, and the row may be destroyed before
        // it ends.
        engine::Tracked<engine::RectTransform> moving(rect);
        // Counts from the present position, which is right only because the earlier move was
        // finished above. From halfway through a move, the row would end half a step off its
        // place.
        const float endY = rect->GetAnchoredPosition().y + RowStep;
        engine::Tweens::To<float>([moving] { return moving ? moving.Get()->GetAnchoredPosition().y : 0.0f; },
                                  [moving](float y) {
                                      if (engine::RectTransform* r = moving.Get()) {
                                          engine::Vector2 p = r->GetAnchoredPosition();
                                          p.y = y;
                                          r->SetAnchoredPosition(p);
                                      }
                                  },
                                  endY, kRowMoveDuration)
            .SetTarget(row);
    }
}

// Checks, records and then shows a claim; false means nothing was stored. The stored record is
// asked instead of the row's ReadyToClaim, because a new UTC day can replace the record while the
// row still shows the old quest.
bool DailyQuestScreen::TryClaimItem(DailyQuestItem& item) {
    if (claimPlaying || _adPending) return false;
    int index = -1;
    // The row's place on the screen is also the quest's index in today's list, as Prepare assigned
    // it, and the claim is stored under that index.
    for (int i = 0; i < RowCount; ++i)
        if (Item(i) == &item) index = i;
    // A row claims once a day, and only when its quest is done.
    if (index < 0 || DailyQuestHelper::IsQuestIndexClaimed(index) ||
        DailyQuestHelper::GetDailyQuestProgression(item.Data().questId) < item.Data().target)
        return false;
    // Read before the claim is stored: OnClaim needs the counts from both sides to find the gifts
    // reached in between.
    const int previous = DailyQuestHelper::GetCollectedStarCount();
    DailyQuestHelper::ClaimQuestItem(item.Data().star, index);
    const int current = DailyQuestHelper::GetCollectedStarCount();
    AnalyticsManager::SendEvent(kClaimEvent, {{"quest_id", std::string(DailyQuestIdName(item.Data().questId))},
                                              {"star_reward", std::to_string(item.Data().star)},
                                              {"total_stars", std::to_string(current)}});
    OnClaim(previous, current, &item);
    // The new stars may have filled the bar, and then the ad button has to go.
    UpdateRewardedAdButtonActivity();
    return true;
}

void DailyQuestScreen::RewardedButtonClicked() {
    if (claimPlaying || _adPending) return;
    const int used = DailyQuestHelper::GetRewardedUsedCount();
    if (used >= DailyQuestConstants::MaxRewardedWatchCount ||
        DailyQuestHelper::GetCollectedStarCount() >= DailyQuestHelper::MaxStarCount() ||
        !DailyQuestHelper::IsEntryLevelPassed())
        return;
    // Set before the ad is requested. If the result came back at once, setting it afterwards would
    // leave it on and block further claims.
    _adPending = true;
    engine::Tracked<DailyQuestScreen> self(this);
    // Remembers which opening asked for the ad, so the result can tell a screen that was closed
    // and opened again meanwhile.
    const int opening = _opening;
    AdManagerAdapter::ShowRewardedAd(
        {"daily_quest_free_stars", std::to_string(used + 1)}, [self, opening](AdShowResult result) {
            DailyQuestScreen* screen = self.Get();
            // Cleared before the result is looked at, so a failed ad also frees the claims again.
            if (screen) screen->_adPending = false;
            if (result == AdShowResult::Failed) return;
            // From here the stars are recorded through static calls only, so the bonus counts even
            // if the screen no longer exists.
            const int previous = DailyQuestHelper::GetCollectedStarCount();
            DailyQuestHelper::RewardedUsed();
            const int current = DailyQuestHelper::GetCollectedStarCount();
            AnalyticsManager::SendEvent(kClaimEvent,
                                        {{"quest_id", std::string("0")},
                                         {"star_reward", std::to_string(DailyQuestHelper::RewardedStarReward())},
                                         {"total_stars", std::to_string(current)}});
            // The animation needs a screen that exists, is showing and is still in the same
            // opening; a reopened one has already been laid out anew.
            if (screen && screen->isScreenActive && screen->_opening == opening) {
                screen->OnClaim(previous, current, nullptr);
                screen->UpdateRewardedAdButtonActivity();
                return;
            }
            // The screen went while the ad played: the bonus still pays its gifts, at once.
            const auto& gifts = DailyQuestHelper::giftStars();
            // Adds the rewards without the delayed flag that OnClaim passes, because no reveal
            // will follow to call Release for them.
            const auto& rewards = DailyQuestHelper::GetRewardData();
            for (size_t g = 0; g < gifts.size() && g < rewards.size(); ++g)
                if (previous < gifts[g] && gifts[g] <= current)
                    for (const RewardData& reward : rewards[g])
                        InventoryHelper::AddInventoryItem(reward, "daily_quest");
        });
}

// Pays the gifts reached between the two star counts and starts their animation. The stars must
// already be stored. A null item means an ad bonus, which has no row to remove.
void DailyQuestScreen::OnClaim(int previousStars, int currentStars, DailyQuestItem* item) {
    // What an earlier claim still shows ends where it was going.
    const int opening = ++_opening;
    // The member is emptied before the kill, and _opening has already moved on, so an arrival the
    // old flight might still report is ignored.
    if (_flight) std::exchange(_flight, nullptr)->Kill();
    if (_fill.IsActive()) _fill.Kill(true);
    claimPlaying = true;
    DailyQuestHelper::RaiseButtonNotificationChange();
    CurvedCollectParameters* flight = Part<CurvedCollectParameters>(*this, "Panel/StarFlight");
    // Without flight settings the time is 0, which fits the branch below where the bar fills at
    // once.
    const float flightTime = flight ? flight->MovementDuration : 0.0f;

    // One timeline holds the whole claim. With a flight of 1 second, the first gift's reveal
    // starts at 1.8 and ends at 4.6; a second gift reached by the same claim starts at 5.4 and
    // ends at 8.2.
    _claimSequence = engine::Tweens::NewSequence();
    _claimSequence.AppendInterval(flightTime);
    const auto& gifts = DailyQuestHelper::giftStars();
    const auto& rewards = DailyQuestHelper::GetRewardData();
    for (size_t g = 0; g < gifts.size() && g < rewards.size() && g < _held.size(); ++g) {
        // The lower end is excluded and the upper one included, so a gift is not paid twice. Going
        // from 10 to 25 stars with gifts at 10, 20 and 30 pays only the one at 20.
        if (!(previousStars < gifts[g] && gifts[g] <= currentStars)) continue;
        const std::vector<RewardData>& gift = rewards[g];
        // Paid now and not after the reveal, so closing the screen midway loses nothing. The final
        // true marks the amount as delayed until Release passes it to ReduceDelayed.
        for (const RewardData& reward : gift) InventoryHelper::AddInventoryItem(reward, "daily_quest", "", true);
        // Keeps a copy for Release, which may run after the day's data has changed and must take
        // back exactly what was added here.
        _held[g] = gift;
        AnalyticsManager::SendEvent(kClaimEvent, {{"gain_amount", RewardDataExtensions::AsRewardString(gift)},
                                                  {"source", std::string("daily_quest")},
                                                  {"custom", std::to_string(g + 1)}});
        // Stays off until the reveal ends. If the sequence is killed first, CutShort(true)
        // switches it on again.
        if (NuboButton* back = Part<NuboButton>(*this, "Panel/BackButton")) back->SetInteractable(false);
        if (DailyQuestRewardPanel* panel = RewardPanel(static_cast<int>(g))) panel->PrepareForPlay(gift);
        const int count = static_cast<int>(gift.size());
        _claimSequence.AppendInterval(kRevealDelay)
            .AppendCallback(engine::WeakCall(this,
                                             [g, count](DailyQuestScreen& self) {
                                                 if (DailyQuestRewardPanel* panel =
                                                         self.RewardPanel(static_cast<int>(g)))
                                                     panel->Play(count);
                                             }))
            .AppendInterval(DailyQuestAnimatorHelper::REWARD_ANIMATION_TIME)
            .AppendCallback(engine::WeakCall(this, [g](DailyQuestScreen& self) {
                self.Release(g);
                if (NuboButton* back = Part<NuboButton>(self, "Panel/BackButton")) back->SetInteractable(true);
            }));
        // Gifts count from 0, so this is the third one. It is appended after the reveal, so the
        // rows give way to the finished view only then.
        if (g >= 2) _claimSequence.AppendCallback(engine::WeakCall(this, &DailyQuestScreen::FinishDailyQuest));
    }
    // Without a gift, claims are free again once the flight time has passed. A killed sequence is
    // covered by CutShort, which clears the flag itself.
    _claimSequence.OnComplete(engine::WeakCall(this, [](DailyQuestScreen& self) { self.claimPlaying = false; }));
    _claimSequence.SetTarget(this);

    engine::Tracked<DailyQuestScreen> self(this);
    engine::Tracked<DailyQuestItem> row(item);
    // Shared on purpose: the callback is passed on by copy, and all copies must count the same
    // arrivals.
    auto arrivals = std::make_shared<int>(0);
    auto arrive = [self, row, opening, arrivals, previousStars, currentStars, hadRow = item != nullptr] {
        DailyQuestScreen* screen = self.Get();
        if (!screen || screen->_opening != opening) return;
        if (engine::Animator* star = Part<engine::Animator>(*screen, "Panel/GiftBar/Star"))
            if (star->HasState("DailyQuestStarCollectAnimation")) star->Play("DailyQuestStarCollectAnimation");
        // Only the first star moves the list and the bar; later ones just replay the star's
        // animation.
        if ((*arrivals)++ == 0) screen->OnFirstStarArrival(previousStars, currentStars, hadRow ? row.Get() : nullptr);
    };
    engine::RectTransform* from = nullptr;
    if (item) {
        item->PlayStarClaim();
        from = item->StarIconTransform();
    } else if (engine::Transform* start = Find(*this, "Panel/RewardedButton/Star")) {
        // An ad bonus has no row, so its stars start from the one on the ad button.
        from = start->GetGameObject()->GetRectTransform();
    }
    engine::Transform* target = Find(*this, "Panel/GiftBar/Star");
    if (!flight || !from || !target) {
        engine::Log::Error(std::string(kContext) + ": no star flight; the bar fills at once");
        // The callback must still run once, since it removes the claimed row and fills the bar.
        // The gifts are already paid, and the sequence resets claimPlaying.
        arrive();
        return;
    }
    flight->StartingFrom = from;
    flight->GoingTo = target->GetGameObject()->GetRectTransform();
    // Stored before it plays, so that a later claim or CutShort can end it.
    _flight = CurvedCollect::Build(*flight, arrive);
    _flight->Play();
}

void DailyQuestScreen::OnFirstStarArrival(int previousStars, int currentStars, DailyQuestItem* item) {
    if (item) {
        // The row is hidden first, then the ones below move up into its place.
        item->DisableClaimButton();
        UpdateDailyQuestItemsPositions(*item);
    }
    const float max = static_cast<float>(std::max(1, DailyQuestHelper::MaxStarCount()));
    engine::Tracked<DailyQuestScreen> self(this);
    _fill = engine::Tweens::Virtual(static_cast<float>(previousStars), static_cast<float>(currentStars),
                                    starCollectFillDuration,
                                    [self, max](float value) {
                                        DailyQuestScreen* screen = self.Get();
                                        if (!screen) return;
                                        if (engine::Slider* bar = Part<engine::Slider>(*screen, "Panel/GiftBar/Slider"))
                                            bar->SetValue(value / max);
                                        // Rounded down, so a star is counted only when fully
                                        // reached: filling from 10 to 15, a value of 12.7 shows
                                        // 12, while the bar uses the exact value.
                                        screen->SetCurrentStarCountText(static_cast<int>(std::floor(value)));
                                    })
                .SetEase(starCollectFillCurve)
                .SetTarget(this);
}

// Ends the delay of one gift's rewards. The list is taken out and emptied first, so a second call
// for the same gift, as from CutShort after a finished reveal, takes nothing off again.
void DailyQuestScreen::Release(size_t gift) {
    if (gift >= _held.size()) return;
    std::vector<RewardData> held = std::move(_held[gift]);
    _held[gift].clear();
    for (const RewardData& reward : held) InventoryHelper::ReduceDelayed(reward.Type, reward.Amount);
}

// Ends everything a claim has running and settles what is still held. With touchInterface false it
// leaves the screen's child objects alone, as needed when the screen is being destroyed or
// dropped.
void DailyQuestScreen::CutShort(bool touchInterface) {
    ++_opening;
    if (_claimSequence.IsActive()) _claimSequence.Kill();
    _claimSequence = {};
    if (_flight) {
        std::shared_ptr<CurvedCollectData> flight = std::move(_flight);
        flight->Kill();
    }
    // Goes through all gifts; those already released hold an empty list. The killed sequence can
    // no longer do this for the others.
    for (size_t g = 0; g < _held.size(); ++g) Release(g);
    claimPlaying = false;
    if (!touchInterface) return;
    // The bar's fill has the screen as its target, but the rows' moves and idle delays have the
    // rows, so both need killing.
    engine::Tweens::Kill(this);
    for (int i = 0; i < RowCount; ++i)
        if (DailyQuestItem* row = Item(i)) engine::Tweens::Kill(row);
    for (int g = 0; g < GiftCount; ++g) SetShown(RewardPanel(g), false);
    if (NuboButton* back = Part<NuboButton>(*this, "Panel/BackButton")) back->SetInteractable(true);
}

void DailyQuestScreen::CloseButtonClicked() { HideScreen(); }

void DailyQuestScreen::HideScreen(const std::string& source) {
    // Comes before the base class hides the screen, while the reward panels and the back button
    // can still be reset.
    CutShort(true);
    TimerHelper::UnregisterFromTimer(_countdown);
    BaseScreen::HideScreen(source);
}

void DailyQuestScreen::OnDroppedBySceneChange() {
    // The held rewards must be released here too, otherwise their amounts would stay marked as
    // delayed after the screen has gone.
    CutShort(false);
    TimerHelper::UnregisterFromTimer(_countdown);
}

void DailyQuestScreen::OnDestroy() {
    CutShort(false);
    TimerHelper::UnregisterFromTimer(_countdown);
}

void DailyQuestScreen::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    _fields = data;
    _fields.erase("type");
    // Each member's present value is handed over as the fallback, so the defaults live in one
    // place, the class itself.
    tooltipSortingOrderOffset = F::Int(data, "tooltipSortingOrderOffset", tooltipSortingOrderOffset, kContext);
    starCollectFillDuration = F::Float(data, "starCollectFillDuration", starCollectFillDuration, kContext);
    starCollectFillCurve =
        CurvedCollectExtensions::ReadCurve(data, "starCollectFillCurve", starCollectFillCurve, kContext);
}

// Writes the fields back as they were read, including keys this class does not use; values changed
// in the members since then are not written.
void DailyQuestScreen::Serialize(nlohmann::json& out) const {
    for (const auto& [key, value] : _fields.items()) out[key] = value;
}

}  // namespace quorlin
