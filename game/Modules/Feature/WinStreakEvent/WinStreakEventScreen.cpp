/*
 * Builds a vertical track of stages, seats the player and the bots on it and plays the outcome of
 * a run. Prepare reads the parameters, rebuilds the track when it is out of date, sets the scroll
 * position and, for a win or a loss, schedules the animation that leads on to the next screen or
 * scene. The caller's callback sits in one of two slots: _onFlowComplete for a normal opening, run
 * by Exit, or _onComplete for a result. Delayed steps are tweens targeted at the screen, so the
 * next Prepare cancels those still waiting.
 */
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventScreen.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventCharacter.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventCounters.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventHelper.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventRewardScreen.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventScreenItem.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Monetization/Lives/LifeScreen.h"
#include "game/Modules/Monetization/Lives/LifeSystemHelper.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
using namespace tournament_ui;
constexpr const char* kContext = "WinStreakEventScreen";
constexpr const char* kItemTemplate = "WinStreakEvent/TrackItem";
constexpr const char* kCharacterTemplate = "WinStreakEvent/Character";
// Room above the top stage, so that a rider there keeps its balloon in view.
constexpr float kTopPadding = 150;
// The current stage rests this far below the top of the track's view, or
// higher where the view is too short to show the stage below it too (the
// rise of a win starts there).
constexpr float kCurrentStageDepth = 3 * WinStreakEventScreen::_itemHeight;

// Bots are matched by Id alone; their other fields play no part.
bool Contains(const std::vector<BotInfo>& bots, int id) {
    return std::any_of(bots.begin(), bots.end(), [id](const BotInfo& b) { return b.Id == id; });
}
}  // namespace

// The present value of a timing or speed is passed as its fallback, so a template needs to name
// only what differs from the header's defaults.
void WinStreakEventScreen::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    // Only 1 selects the night stage; another number gives the day stage.
    eventStage = F::Int(data, "eventStage", 0, kContext) == 1 ? EventStage::Night : EventStage::Day;
    resultAnimationDelay = F::Float(data, "resultAnimationDelay", resultAnimationDelay, kContext);
    hideScreenDelayWin = F::Float(data, "hideScreenDelayWin", hideScreenDelayWin, kContext);
    hideScreenDelayLose = F::Float(data, "hideScreenDelayLose", hideScreenDelayLose, kContext);
    loseSoundDelay = F::Float(data, "loseSoundDelay", loseSoundDelay, kContext);
    initialAnimDuration = F::Float(data, "initialAnimDuration", initialAnimDuration, kContext);
    initialAnimDelay = F::Float(data, "initialAnimDelay", initialAnimDelay, kContext);
    if (const auto it = data.find("initialAnimCurve"); it != data.end())
        initialAnimCurve = engine::AnimationCurve::FromJson(*it);
    cloudParentScrollSpeed = F::Float(data, "cloudParentScrollSpeed", cloudParentScrollSpeed, kContext);
    cloudMidParentScrollSpeed = F::Float(data, "cloudMidParentScrollSpeed", cloudMidParentScrollSpeed, kContext);
    cloudFrontParentScrollSpeed = F::Float(data, "cloudFrontParentScrollSpeed", cloudFrontParentScrollSpeed, kContext);
}

void WinStreakEventScreen::PrepareOnce() {
    for (const char* path : {"ExitButton", "TapToContinue"})
        if (auto* button = Find<NuboButton>(*this, path)) {
            button->ClearListeners();
            button->AddListener(engine::WeakCall(this, &WinStreakEventScreen::Exit));
        }
    // One tracker feeds both time labels. Its handle is kept because OnDestroy needs it to remove
    // the tracker.
    _time = WinStreakEventHelper::RegisterTimeTracker(engine::WeakCall(this, [](WinStreakEventScreen& s, int seconds) {
        const std::string text = DateTimeUtils::GetSecondsString(seconds);
        SetLabel(s, "RunningTime", text);
        SetLabel(s, "Texts/Completed/Time", text);
    }));
    // The bottom banner advertisement covers the lowest part: the track ends above it.
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        // Losing the full offset in height while moving up by half of it keeps the top edge in
        // place, given a centred pivot: an offset of 100 moves the middle up 50 and the bottom
        // edge up 100. This adds to the present size, so it must run once and not on each opening.
        const float offset = AdManagerAdapter::GetBannerAdOffset();
        auto position = rect->GetAnchoredPosition();
        auto size = rect->GetSizeDelta();
        rect->SetAnchoredPosition({position.x, position.y + offset / 2});
        rect->SetSizeDelta({size.x, size.y - offset});
    }
}

void WinStreakEventScreen::OnDestroy() { WinStreakEventHelper::RemoveTracker(_time); }

void WinStreakEventScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    // Stops a scroll, result animation or hide still pending from the last opening, which would
    // otherwise act on the new one.
    engine::Tweens::Kill(this);
    // Whatever fades or blocks the screens around it, the track stays as it is.
    IgnoreParentGroups(true);
    // Parameters of another type, or none, give a normal opening without a callback.
    auto p = std::dynamic_pointer_cast<WinStreakEventScreenParameters>(parameters);
    _openType = p ? p->openType : WinStreakEventScreenOpenType::Normal;
    _sceneAfterEnd = p ? p->sceneAfterEnd : SceneType::None;
    const bool isFirstOpen = p && p->isFirstOpen;
    // Taken out of the parameters and cleared there, so that from here on this screen alone holds
    // the callback.
    std::function<void()> complete = p ? std::move(p->onComplete) : nullptr;
    if (p) p->onComplete = nullptr;
    const bool normal = _openType == WinStreakEventScreenOpenType::Normal;
    Show(*this, "ExitButton", normal);
    Show(*this, "TapToContinue", normal);
    // Exactly one slot receives the callback and the other is cleared, which also discards one
    // left from an earlier opening.
    _onFlowComplete = normal ? std::move(complete) : nullptr;
    _onComplete = normal ? nullptr : std::move(complete);
    // A track built for an earlier stage is built again: its riders and
    // badges would show the old stage.
    if (isFirstOpen || !_isPrepared || winCount != WinStreakEventHelper::GetPersistedData().WinCount || !normal)
        Build(_openType);
    const bool win = _openType == WinStreakEventScreenOpenType::Win;
    const bool lose = _openType == WinStreakEventScreenOpenType::Lose;
    // Must follow Build, which sets the winCount and the content height that the position is
    // worked out from, and the assignment of _openType, which decides whether the player may
    // scroll.
    SetInitialPosition(isFirstOpen);
    // Completion matters only in a normal opening; a win that finishes the event still needs the
    // track for its animation.
    const bool completed = normal && WinStreakEventHelper::IsEventCompleted(eventStage);
    Show(*this, "Clouds/Mid", !completed);
    Show(*this, "Clouds/Front", !completed);
    Show(*this, "Track", !completed);
    auto* participants = Find<WinStreakEventParticipantCount>(*this, "ParticipantCount");
    auto* stages = Find<WinStreakEventStageCount>(*this, "StageCount");
    if (participants) participants->Prepare(win || lose);
    if (stages) stages->Prepare(win, lose);
    Show(*this, "Texts/Activated", true);
    Show(*this, "ParticipantCount", true);
    Show(*this, "StageCount", true);
    Show(*this, "Texts/Completed", false);
    Show(*this, "Texts/Failed", false);
    // The helper returns a reference, so this clears the stored flag. It is cleared on opening and
    // not when the animation ends, so an interrupted animation is not asked for again through it.
    if (win || lose) WinStreakEventHelper::ShouldShowInGameAnimationAfterDataSetConsumable() = false;
    if (win) {
        engine::Tweens::DelayedCall(
            resultAnimationDelay,
            engine::WeakCall(this,
                             [](WinStreakEventScreen& s) {
                                 // The callback holds a plain reference to the screen, so it must
                                 // run only through the WeakCall that PlayWinAnimation binds to
                                 // this same screen.
                                 s.PlayWinAnimation([&s] { s.RunOnComplete(); });
                                 if (auto* c = Find<WinStreakEventParticipantCount>(s, "ParticipantCount"))
                                     c->PlayAnimation();
                                 if (auto* c = Find<WinStreakEventStageCount>(s, "StageCount")) c->PlayAnimation(true);
                             }))
            .SetTarget(this);
    } else if (lose) {
        Show(*this, "Texts/Failed", true);
        Show(*this, "Texts/Activated", false);
        Show(*this, "ParticipantCount", false);
        Show(*this, "StageCount", false);
        engine::Tweens::DelayedCall(
            resultAnimationDelay,
            engine::WeakCall(this,
                             [](WinStreakEventScreen& s) {
                                 s.PlayLoseAnimation();
                                 if (auto* c = Find<WinStreakEventParticipantCount>(s, "ParticipantCount"))
                                     c->PlayAnimation();
                                 if (auto* c = Find<WinStreakEventStageCount>(s, "StageCount")) c->PlayAnimation(false);
                             }))
            .SetTarget(this);
    } else if (completed) {
        Show(*this, "Texts/Completed", true);
        Show(*this, "Texts/Activated", false);
    }
}

// Brings the track in line with the saved record. The stage rows are created once and then only
// prepared again, while the riders are replaced on each call. Without event data the step count is
// 0, which leaves a single row for stage 0.
void WinStreakEventScreen::Build(WinStreakEventScreenOpenType openType) {
    _isPrepared = true;
    const auto* data = WinStreakEventHelper::GetEventData();
    const int steps = data ? data->StepCount : 0;
    // Prepare compares this copy with the record to tell whether the track is out of date.
    winCount = WinStreakEventHelper::GetPersistedData().WinCount;
    engine::Transform* content = GetTransform()->Find("Track/Content");
    // One row more than there are steps, since stage 0 has its own: 7 steps give 150 + 8 * 300 =
    // 2550.
    if (auto* rect = content ? content->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr)
        rect->SetSizeDelta({0, kTopPadding + static_cast<float>(steps + 1) * _itemHeight});
    if (_items.empty() && content) {
        // The top stage first, as a column fills from its top; the list then
        // runs from stage 0.
        for (int k = steps; k >= 0; --k) {
            engine::GameObject* item = engine::Templates::Instantiate(kItemTemplate, content);
            if (!item) break;
            if (auto* rect = item->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, -ItemDepth(k)});
            item->SetName("Stage" + std::to_string(k));
            // Added even when the component is missing, so that an index still matches its stage
            // after the reversal; users of the list check Get().
            _items.emplace_back(item->GetComponent<WinStreakEventScreenItem>());
        }
        // From here _items[k] is stage k, which the loop below and PlayWinAnimation rely on.
        std::reverse(_items.begin(), _items.end());
    }
    const bool win = openType == WinStreakEventScreenOpenType::Win;
    const bool lose = openType == WinStreakEventScreenOpenType::Lose;
    for (size_t k = 0; k < _items.size(); ++k)
        if (auto* item = _items[k].Get()) item->Prepare(static_cast<int>(k), winCount, win, lose);
    PlaceCharacters(openType);
    if (auto* tap = Find<engine::Animator>(*this, "TapToContinue")) {
        const char* state = winCount == 0 ? "ShowDelayed" : "ShowInstantly";
        if (tap->HasState(state)) tap->Play(state);
    }
}

// Distance from the content's top edge down to the middle of a stage's row. With 7 steps, stage 7
// lies at 150 + 150 = 300 and stage 0 at 150 + 2100 + 150 = 2400, half a row above the content's
// lower edge at 2550.
float WinStreakEventScreen::ItemDepth(int stage) const {
    const auto* data = WinStreakEventHelper::GetEventData();
    const int steps = data ? data->StepCount : 0;
    return kTopPadding + static_cast<float>(steps - stage) * _itemHeight + _itemHeight / 2;
}

// The farthest useful scroll: a content of 2550 in a view of 1600 gives 950. A track that fits its
// view gives 0 and never a negative value, which the clamp in SetInitialPosition depends on.
float WinStreakEventScreen::TrackBottom() const {
    auto* view = Find<engine::RectTransform>(*this, "Track");
    auto* content = Find<engine::RectTransform>(*this, "Track/Content");
    if (!view || !content) return 0;
    return std::max(0.0f, content->GetRect().height - view->GetRect().height);
}

float WinStreakEventScreen::TrackPosition() const {
    auto* content = Find<engine::RectTransform>(*this, "Track/Content");
    return content ? content->GetAnchoredPosition().y : 0;
}

void WinStreakEventScreen::SetTrackPosition(float position) {
    if (auto* content = Find<engine::RectTransform>(*this, "Track/Content"))
        content->SetAnchoredPosition({0, position});
}

void WinStreakEventScreen::SetScrolling(bool on) {
    if (auto* scroll = Find<engine::ScrollRect>(*this, "Track")) {
        // Movement left over from a drag would otherwise compete with a position set from code.
        scroll->StopMovement();
        scroll->SetEnabled(on);
    }
}

// Chooses where the track stands when the screen opens. Scrolling is switched off first, so that
// the player cannot drag against the opening movement.
void WinStreakEventScreen::SetInitialPosition(bool isFirstOpen) {
    const float bottom = TrackBottom();
    SetScrolling(false);
    if (isFirstOpen) {
        // From the grand prize down to the start; the player may scroll once there.
        SetTrackPosition(0);
        // The end point is measured once, before the delay, so the height of the content must
        // already be final here.
        engine::Tweens::Virtual(0, bottom, initialAnimDuration,
                                engine::WeakCall(this, [](WinStreakEventScreen& s, float v) { s.SetTrackPosition(v); }))
            .SetDelay(initialAnimDelay)
            .SetEase(initialAnimCurve)
            .OnComplete(engine::WeakCall(this, [](WinStreakEventScreen& s) { s.SetScrolling(true); }))
            .SetTarget(this);
        // The steps below would overwrite the position at the top and allow scrolling before the
        // movement ends.
        return;
    }
    auto* view = Find<engine::RectTransform>(*this, "Track");
    const float viewHeight = view ? view->GetRect().height : 0;
    // One and a half rows are half of the current row, below its middle, plus the whole row
    // beneath it. A view of 1600 keeps the depth of 900, while one of 1200 gives 1200 - 450 = 750.
    const float fromTop = std::min(kCurrentStageDepth, viewHeight - 1.5f * _itemHeight);
    // With 7 steps and a view of 1600, stage 3 lies at 1500 and gives 1500 - 900 = 600. Stage 0
    // would give 1500 and is held at the bottom, 950; stage 7 would give -600 and is held at 0.
    SetTrackPosition(std::clamp(ItemDepth(winCount) - fromTop, 0.0f, bottom));
    // A win or a loss plays where it stands.
    SetScrolling(_openType == WinStreakEventScreenOpenType::Normal);
}

void WinStreakEventScreen::LateUpdate() {
    // The clouds follow the track, each layer at its share of its movement:
    // d is how far the track's bottom edge sits above the view's (0 at the
    // start, negative while higher stages are in view).
    const float d = TrackPosition() - TrackBottom();
    const std::pair<const char*, float> layers[] = {{"Clouds/Back", cloudParentScrollSpeed},
                                                    {"Clouds/Mid", cloudMidParentScrollSpeed},
                                                    {"Clouds/Front", cloudFrontParentScrollSpeed}};
    // A track at 600 with its bottom at 950 gives d = -350, so a layer with speed 0.1 stands at
    // -35. Only the height is set; the sideways position of the layer is kept.
    for (const auto& [path, speed] : layers)
        if (auto* rect = Find<engine::RectTransform>(*this, path))
            rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, d * speed});
}

// Room for bots to the right of the player: a content 1080 wide leaves 1080 - 300 - 50 = 730.
// Without a content the reference width stands in.
float WinStreakEventScreen::UsableWidth() const {
    auto* content = Find<engine::RectTransform>(*this, "Track/Content");
    const float width = content ? content->GetRect().width : engine::RectTransform::ReferenceResolution.x;
    return width - _leftOffset - _itemWidth / 2;
}

// 730 / 150 is cut down to 4 bots. The minimum of 1 matters on narrow screens, as PlaceCharacters
// divides by this number.
int WinStreakEventScreen::BotsPerRow() const {
    return std::max(1, static_cast<int>(UsableWidth() / _itemWidthWithOffset));
}

// Replaces the riders with new ones for the current record. Their height is taken from the middle
// of the current stage: with 7 steps a normal opening at stage 3 gives -1500 + 150 - 25 = -1375,
// while a win gives -1675, the same height on stage 2, from where they are to rise.
void WinStreakEventScreen::PlaceCharacters(WinStreakEventScreenOpenType openType) {
    for (auto& c : _characters)
        if (auto* character = c.Get()) engine::GameObject::Destroy(character->GetGameObject());
    _characters.clear();
    engine::Transform* parent = GetTransform()->Find("Track/Content");
    if (!parent) return;
    const bool win = openType == WinStreakEventScreenOpenType::Win;
    const auto& record = WinStreakEventHelper::GetPersistedData();
    std::vector<BotInfo> shown;
    // Dropped bots are no longer among the participants, so a result puts them back, ahead of the
    // others in the list.
    if (openType != WinStreakEventScreenOpenType::Normal) shown = WinStreakEventHelper::LastDroppedBots();
    // The limit covers only the bots still in the run: with 30 of them and 8 dropped, 25 + 8 = 33
    // are shown.
    const size_t n = std::min<size_t>(MaxShownBots, record.ParticipantBots.size());
    shown.insert(shown.end(), record.ParticipantBots.begin(), record.ParticipantBots.begin() + static_cast<long>(n));
    // At the top of the current stage, one stage lower for a win that is to rise.
    const float y = -ItemDepth(winCount) - (win ? _itemHeight : 0) + _itemHeight / 2 - 25;
    auto make = [&](bool isUser, const BotInfo& bot, engine::Vector2 at, float scale) {
        engine::GameObject* object = engine::Templates::Instantiate(kCharacterTemplate, parent);
        if (!object) return;
        auto* character = object->GetComponent<WinStreakEventCharacter>();
        if (auto* rect = object->GetComponent<engine::RectTransform>()) {
            // From the track's top-left corner, as the stages are.
            rect->SetAnchorMin({0, 1});
            rect->SetAnchorMax({0, 1});
            rect->SetAnchoredPosition(at);
            rect->SetLocalScale({scale, scale, 1});
        }
        if (character) {
            character->Prepare(isUser, bot);
            _characters.emplace_back(character);
        }
    };
    // The player comes first because PlayLoseAnimation takes the front of _characters as the
    // player's rider.
    make(true, BotInfo{}, {_leftOffset - _itemWidth / 2, y}, 1.0f);
    // Rows to the right of the player over the width the screen has, filled
    // from the back (drawn first, smaller, a little higher); the bots are
    // taken from the end of the list, so the dropped ones stand in front.
    const float w = UsableWidth();
    const int g = BotsPerRow();
    const int count = static_cast<int>(shown.size());
    // Rounds up: 10 bots at 4 to a row need (10 + 3) / 4 = 3 rows. Without bots there are 0 rows
    // and the loop is skipped.
    const int rows = (count + g - 1) / g;
    int next = count - 1;
    for (int r = rows - 1; r >= 0 && next >= 0; --r) {
        // The back row takes the remainder. For 10 bots at 4 to a row, it gets 2 (indexes 9 and
        // 8), the middle row 7 to 4 and the front row 3 to 0.
        const int inRow = r == rows - 1 && count % g != 0 ? count % g : g;
        const float spacing = w / static_cast<float>(inRow);
        // How far a rider may shift within its share of the row without reaching the next one's:
        // 730 / 4 = 182.5 leaves 82.5. The floor of 0 covers a width that holds less than one
        // rider.
        const float free = std::max(0.0f, spacing - _itemWidth);
        for (int i = 0; i < inRow && next >= 0; ++i, --next) {
            // Half the rider's width turns the left edge into its middle. Odd rows move 75 to the
            // right, so that their riders show between those in front.
            const float x = _leftOffset + spacing * static_cast<float>(i) + engine::Random::Range(0.0f, free) +
                            _itemWidth / 2 + (r % 2 == 1 ? 75.0f : 0.0f);
            // The third row, r = 2, stands 10 higher at a scale of 0.94.
            make(false, shown[static_cast<size_t>(next)], {x, y + 5.0f * static_cast<float>(r)},
                 1.0f - 0.03f * static_cast<float>(r));
        }
    }
}

// Lifts the riders and bursts the dropped ones, then moves on after hideScreenDelayWin. winCount
// is already the stage reached, so the row that animates is the one the riders arrive at.
void WinStreakEventScreen::PlayWinAnimation(std::function<void()> onComplete) {
    if (winCount >= 0 && winCount < static_cast<int>(_items.size()))
        if (auto* item = _items[static_cast<size_t>(winCount)].Get()) item->PlayRiseAnimation();
    const auto& dropped = WinStreakEventHelper::LastDroppedBots();
    for (auto& c : _characters)
        if (auto* character = c.Get()) {
            // IsUser is checked first because the player's rider was given a default BotInfo,
            // whose Id says nothing about the player.
            if (!character->IsUser() && Contains(dropped, character->Bot().Id))
                character->PlayLoseAnimation();
            else
                character->PlayWinAnimation();
        }
    engine::Tweens::DelayedCall(
        hideScreenDelayWin, engine::WeakCall(this,
                                             [onComplete](WinStreakEventScreen& s) {
                                                 // Without a prize at this stage the callback runs at
                                                 // once, and this branch does not hide the screen
                                                 // itself.
                                                 if (!WinStreakEventHelper::IsStepHasReward(s.winCount)) {
                                                     if (onComplete) onComplete();
                                                     return;
                                                 }
                                                 auto reward = std::make_shared<WinStreakEventRewardScreenParameters>();
                                                 reward->rewardData = WinStreakEventHelper::GetWinStreakEventReward();
                                                 // The callback passes to the reward screen, so the
                                                 // caller continues only after the claim. Taking it
                                                 // out of the slot keeps RunOnComplete from running
                                                 // it as well when the scene changes.
                                                 reward->onComplete = std::move(s._onComplete);
                                                 s._onComplete = nullptr;
                                                 s.HideScreen();
                                                 ScreenManager::ShowScreen(
                                                     s.eventStage == EventStage::Night
                                                         ? ScreenType::WinStreakEventRewardScreenNight
                                                         : ScreenType::WinStreakEventRewardScreen,
                                                     reward, "", "win_streak_event");
                                             }))
        .SetTarget(this);
}

// Bursts the player's balloon, then leaves either for the menu or for the next attempt. The sound
// and the exit are separate delayed calls, both counted from here, so changing one delay does not
// move the other.
void WinStreakEventScreen::PlayLoseAnimation() {
    if (!_characters.empty())
        if (auto* player = _characters.front().Get()) player->PlayLoseAnimationForPlayerFail();
    engine::Tweens::DelayedCall(loseSoundDelay, [] {
        AudioManager::PlayAudio(AudioType::WinStreakEventSadFail);
    }).SetTarget(this);
    engine::Tweens::DelayedCall(
        hideScreenDelayLose,
        engine::WeakCall(this,
                         [](WinStreakEventScreen& s) {
                             // Undoes what Prepare set, so that the screen follows the groups
                             // around it again while it leaves.
                             s.IgnoreParentGroups(false);
                             // This way neither hides the screen nor runs the callback, which
                             // stays in _onComplete for OnDroppedBySceneChange.
                             if (s._sceneAfterEnd == SceneType::Menu) {
                                 // A quit: the interstitial, then the menu.
                                 AdManagerAdapter::ShowInterstitialAd({"home", ""}, [](AdShowResult) {
                                     SceneHandler::LoadScene(SceneType::Menu, "WSE Inter Show", true);
                                 });
                                 return;
                             }
                             s.HideScreen();
                             // Runs before the lives are checked, so the choice below sees
                             // whatever the callback changed.
                             s.RunOnComplete();
                             // A player without lives is offered some instead of the booster
                             // screen; the two are never opened together.
                             if (LifeSystemHelper::IsLifeSystemActive() && !LifeSystemHelper::CanEnterGameplay()) {
                                 auto life = std::make_shared<LifeScreenParameters>();
                                 life->canBuyWithRewarded = true;
                                 life->canBuyWithCoin = true;
                                 life->source = "life_fail_retry";
                                 ScreenManager::ShowScreen(ScreenType::LifeScreen, life);
                             } else if (ConfigSystem::GetBool(ConfigKey::PreBoosterEnabled)) {
                                 ScreenManager::ShowScreen(ScreenType::PreBoosterScreen);
                             }
                         }))
        .SetTarget(this);
}

// Runs the result callback at most once. The slot is cleared by hand because a moved-from
// std::function has no guaranteed state, and before the call so that a callback leading back here
// finds nothing to run.
void WinStreakEventScreen::RunOnComplete() {
    if (auto done = std::move(_onComplete)) {
        _onComplete = nullptr;
        done();
    }
}

void WinStreakEventScreen::IgnoreParentGroups(bool ignore) {
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->SetIgnoreParentGroups(ignore);
}

// Ends a normal opening. The callback runs while the screen is still showing, and the screen hides
// after it.
void WinStreakEventScreen::Exit() {
    if (auto done = std::move(_onFlowComplete)) {
        _onFlowComplete = nullptr;
        done();
    }
    IgnoreParentGroups(false);
    HideScreen();
}

// Stands in for the usual endings when the scene changes first. Prepare fills only one of the two
// slots, so at most one callback runs, and none if it has already run or been passed to the reward
// screen.
void WinStreakEventScreen::OnDroppedBySceneChange() {
    RunOnComplete();
    if (auto done = std::move(_onFlowComplete)) {
        _onFlowComplete = nullptr;
        done();
    }
}

}  // namespace quorlin
