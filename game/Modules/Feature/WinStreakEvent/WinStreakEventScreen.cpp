#include "game/Modules/Feature/WinStreakEvent/WinStreakEventScreen.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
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

bool Contains(const std::vector<BotInfo>& bots, int id) {
    return std::any_of(bots.begin(), bots.end(), [id](const BotInfo& b) { return b.Id == id; });
}
}  // namespace

void WinStreakEventScreen::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    eventStage = F::Int(data, "eventStage", 0, kContext) == 1 ? EventStage::Night : EventStage::Day;
    resultAnimationDelay = F::Float(data, "resultAnimationDelay", resultAnimationDelay, kContext);
    hideScreenDelayWin = F::Float(data, "hideScreenDelayWin", hideScreenDelayWin, kContext);
    hideScreenDelayLose = F::Float(data, "hideScreenDelayLose", hideScreenDelayLose, kContext);
    loseSoundDelay = F::Float(data, "loseSoundDelay", loseSoundDelay, kContext);
}

void WinStreakEventScreen::PrepareOnce() {
    for (const char* path : {"ExitButton", "TapToContinue"})
        if (auto* button = Find<NuboButton>(*this, path)) {
            button->ClearListeners();
            button->AddListener(engine::WeakCall(this, &WinStreakEventScreen::Exit));
        }
    _time = WinStreakEventHelper::RegisterTimeTracker(engine::WeakCall(this, [](WinStreakEventScreen& s, int seconds) {
        const std::string text = DateTimeUtils::GetSecondsString(seconds);
        SetLabel(s, "RunningTime", text);
        SetLabel(s, "Texts/Completed/Time", text);
    }));
    // The bottom banner advertisement covers the lowest part: the track ends above it.
    if (auto* rect = GetComponent<engine::RectTransform>()) {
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
    engine::Tweens::Kill(this);
    auto p = std::dynamic_pointer_cast<WinStreakEventScreenParameters>(parameters);
    _openType = p ? p->openType : WinStreakEventScreenOpenType::Normal;
    _sceneAfterEnd = p ? p->sceneAfterEnd : SceneType::None;
    const bool isFirstOpen = p && p->isFirstOpen;
    std::function<void()> complete = p ? std::move(p->onComplete) : nullptr;
    if (p) p->onComplete = nullptr;
    const bool normal = _openType == WinStreakEventScreenOpenType::Normal;
    Show(*this, "ExitButton", normal);
    Show(*this, "TapToContinue", normal);
    _onFlowComplete = normal ? std::move(complete) : nullptr;
    _onComplete = normal ? nullptr : std::move(complete);
    // A track built for an earlier stage is built again: its riders and
    // badges would show the old stage.
    if (isFirstOpen || !_isPrepared || winCount != WinStreakEventHelper::GetPersistedData().WinCount || !normal)
        Build(_openType);
    const bool win = _openType == WinStreakEventScreenOpenType::Win;
    const bool lose = _openType == WinStreakEventScreenOpenType::Lose;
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
    if (win || lose) WinStreakEventHelper::ShouldShowInGameAnimationAfterDataSetConsumable() = false;
    if (win) {
        engine::Tweens::DelayedCall(
            resultAnimationDelay,
            engine::WeakCall(this,
                             [](WinStreakEventScreen& s) {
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

void WinStreakEventScreen::Build(WinStreakEventScreenOpenType openType) {
    _isPrepared = true;
    const auto* data = WinStreakEventHelper::GetEventData();
    const int steps = data ? data->StepCount : 0;
    winCount = WinStreakEventHelper::GetPersistedData().WinCount;
    engine::Transform* content = GetTransform()->Find("Track/Content");
    if (_items.empty() && content) {
        for (int k = 0; k <= steps; ++k) {
            engine::GameObject* item = engine::Templates::Instantiate(kItemTemplate, content);
            if (!item) break;
            if (auto* rect = item->GetComponent<engine::RectTransform>())
                rect->SetAnchoredPosition({0, static_cast<float>(k) * _itemHeight + _itemHeight / 2});
            item->SetName("Stage" + std::to_string(k));
            _items.emplace_back(item->GetComponent<WinStreakEventScreenItem>());
        }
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
    // The track scrolls so that the current stage sits in the lower part of the screen.
    if (auto* rect = content ? content->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr) {
        const float current = static_cast<float>(winCount - (win ? 1 : 0));
        rect->SetAnchoredPosition({0, -std::max(0.0f, current - 1) * _itemHeight});
    }
}

void WinStreakEventScreen::PlaceCharacters(WinStreakEventScreenOpenType openType) {
    for (auto& c : _characters)
        if (auto* character = c.Get()) engine::GameObject::Destroy(character->GetGameObject());
    _characters.clear();
    engine::Transform* parent = GetTransform()->Find("Track/Content");
    if (!parent) return;
    const bool win = openType == WinStreakEventScreenOpenType::Win;
    const auto& record = WinStreakEventHelper::GetPersistedData();
    std::vector<BotInfo> shown;
    if (openType != WinStreakEventScreenOpenType::Normal) shown = WinStreakEventHelper::LastDroppedBots();
    const size_t n = std::min<size_t>(MaxShownBots, record.ParticipantBots.size());
    shown.insert(shown.end(), record.ParticipantBots.begin(), record.ParticipantBots.begin() + static_cast<long>(n));
    const float y = static_cast<float>(winCount) * _itemHeight - (win ? _itemHeight : 0) + _itemHeight / 2 - 25;
    auto make = [&](bool isUser, const BotInfo& bot, engine::Vector2 at, float scale) {
        engine::GameObject* object = engine::Templates::Instantiate(kCharacterTemplate, parent);
        if (!object) return;
        auto* character = object->GetComponent<WinStreakEventCharacter>();
        if (auto* rect = object->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition(at);
            rect->SetLocalScale({scale, scale, 1});
        }
        if (character) {
            character->Prepare(isUser, bot);
            _characters.emplace_back(character);
        }
    };
    const float left = -540 + _leftOffset - _itemWidth / 2;
    make(true, BotInfo{}, {left, y}, 1.0f);
    // Rows to the right of the player, filled from the back; the bots taken
    // from the end of the list, so the dropped ones stand in front.
    const float w = 1080 - _leftOffset - _itemWidth / 2;
    const int g = std::max(1, static_cast<int>(w / _itemWidthWithOffset));
    const int count = static_cast<int>(shown.size());
    const int rows = (count + g - 1) / g;
    int next = count - 1;
    for (int r = rows - 1; r >= 0 && next >= 0; --r) {
        const int inRow = r == rows - 1 && count % g != 0 ? count % g : g;
        const float spacing = w / static_cast<float>(inRow);
        for (int i = 0; i < inRow && next >= 0; ++i, --next) {
            const float x = left + _itemWidth + spacing * static_cast<float>(i) +
                            engine::Random::Range(0.0f, spacing / 3) + (r % 2 == 1 ? 75.0f : 0.0f);
            make(false, shown[static_cast<size_t>(next)], {x, y + 5.0f * static_cast<float>(r)},
                 1.0f - 0.03f * static_cast<float>(r));
        }
    }
}

void WinStreakEventScreen::PlayWinAnimation(std::function<void()> onComplete) {
    if (winCount >= 0 && winCount < static_cast<int>(_items.size()))
        if (auto* item = _items[static_cast<size_t>(winCount)].Get()) item->PlayRiseAnimation();
    const auto& dropped = WinStreakEventHelper::LastDroppedBots();
    for (auto& c : _characters)
        if (auto* character = c.Get()) {
            if (!character->IsUser() && Contains(dropped, character->Bot().Id))
                character->PlayLoseAnimation();
            else
                character->PlayWinAnimation();
        }
    engine::Tweens::DelayedCall(
        hideScreenDelayWin, engine::WeakCall(this,
                                             [onComplete](WinStreakEventScreen& s) {
                                                 if (!WinStreakEventHelper::IsStepHasReward(s.winCount)) {
                                                     if (onComplete) onComplete();
                                                     return;
                                                 }
                                                 auto reward = std::make_shared<WinStreakEventRewardScreenParameters>();
                                                 reward->rewardData = WinStreakEventHelper::GetWinStreakEventReward();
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
                             if (s._sceneAfterEnd == SceneType::Menu) {
                                 // A quit: the interstitial, then the menu.
                                 AdManagerAdapter::ShowInterstitialAd({"home", ""}, [](AdShowResult) {
                                     SceneHandler::LoadScene(SceneType::Menu, "WSE Inter Show", true);
                                 });
                                 return;
                             }
                             s.HideScreen();
                             s.RunOnComplete();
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

void WinStreakEventScreen::RunOnComplete() {
    if (auto done = std::move(_onComplete)) {
        _onComplete = nullptr;
        done();
    }
}

void WinStreakEventScreen::Exit() {
    if (auto done = std::move(_onFlowComplete)) {
        _onFlowComplete = nullptr;
        done();
    }
    HideScreen();
}

void WinStreakEventScreen::OnDroppedBySceneChange() {
    RunOnComplete();
    if (auto done = std::move(_onFlowComplete)) {
        _onFlowComplete = nullptr;
        done();
    }
}

}  // namespace quorlin
