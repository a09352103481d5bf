/*
 * Two screens lead the player into a win-streak run. The intro screen offers the run and starts
 * it, either at once or after a rewarded ad, depending on the config. The start screen then
 * introduces the bots in a bubble and unlocks its button, which opens the main event screen. A
 * completion callback travels along this chain: each screen takes it out of its parameters and
 * either runs it when the player leaves or moves it on to the next screen, so one holder at a time
 * is responsible for it.
 */
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventIntroScreen.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/TemplateFields.h"
#include "engine/Tween.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventHelper.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/OnCompleteScreenParameters.h"
#include "game/Modules/UI/Profile/ProfilesBubble.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"

namespace quorlin {
namespace {
using namespace tournament_ui;

// Only the value 1 selects the night stage; 0 and every other number fall back to day.
EventStage StageFrom(const nlohmann::json& data, const char* context) {
    return engine::TemplateFields::Int(data, "eventStage", 0, context) == 1 ? EventStage::Night : EventStage::Day;
}

// Empties the member before invoking the callback, so a second call does nothing, and an action
// stored while the callback runs is not wiped afterwards.
void Call(std::function<void()>& action) {
    if (auto done = std::move(action)) {
        action = nullptr;
        done();
    }
}
}  // namespace

void WinStreakEventIntroScreen::Deserialize(const nlohmann::json& data) {
    eventStage = StageFrom(data, "WinStreakEventIntroScreen");
}

void WinStreakEventIntroScreen::PrepareOnce() {
    BindButton<NuboButton>(*this, "ExitButton", engine::WeakCall(this, &WinStreakEventIntroScreen::OnExit));
    BindButton<NuboButton>(*this, "BackButton", engine::WeakCall(this, &WinStreakEventIntroScreen::OnExit));
    BindButton<NuboButton>(*this, "StartButton", engine::WeakCall(this, &WinStreakEventIntroScreen::OnStart));
    BindButton<NuboButton>(*this, "RewardedButton", engine::WeakCall(this, &WinStreakEventIntroScreen::OnStart));
}

// Parameters that are null or of another type are accepted: the source is then empty and there is
// no callback to run.
void WinStreakEventIntroScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    auto p = std::dynamic_pointer_cast<WinStreakEventIntroScreenParameters>(parameters);
    _source = p ? p->source : "";
    _onFlowComplete = p ? std::move(p->onComplete) : nullptr;
    // A moved-from std::function has an unspecified state, so it is cleared explicitly to keep the
    // parameters from holding a second copy of the callback.
    if (p) p->onComplete = nullptr;
    Show(*this, "LockPanel", !WinStreakEventHelper::IsOpen());
    SetLabel(*this, "LockPanel/Text", fmt::format(fmt::runtime(LockText), WinStreakEventHelper::OpenLevel()));
    // Exactly one of the two buttons is shown; both lead to OnStart, which reads the same config
    // key again.
    const bool rewarded = ConfigSystem::GetBool(ConfigKey::RewardedWSBEnabled);
    Show(*this, "RewardedButton", rewarded);
    Show(*this, "StartButton", !rewarded);
    WinStreakEventHelper::IsFailedForFlow() = false;
}

// Completes the flow while the screen is still up, then hides it. A repeated press finds the
// callback already taken.
void WinStreakEventIntroScreen::OnExit() {
    Call(_onFlowComplete);
    HideScreen();
}

void WinStreakEventIntroScreen::OnStart() {
    if (!isScreenActive) return;
    if (!ConfigSystem::GetBool(ConfigKey::RewardedWSBEnabled)) {
        Begin();
        return;
    }
    // The ad trigger carries stage and source: night with source "map" gives
    // "win_streak_event_2_map", day gives "win_streak_event_1_map".
    const std::string trigger =
        std::string(eventStage == EventStage::Night ? "win_streak_event_2_" : "win_streak_event_1_") + _source;
    AdManagerAdapter::ShowRewardedAd({trigger, ""},
                                     engine::WeakCall(this, [](WinStreakEventIntroScreen& s, AdShowResult result) {
                                         // Only Failed keeps the run from starting; the player
                                         // then stays on the intro and can press again.
                                         if (result != AdShowResult::Failed) s.Begin();
                                     }));
}

// Checks isScreenActive again because the ad result arrives later, when the screen may already be
// closed.
void WinStreakEventIntroScreen::Begin() {
    if (!isScreenActive) return;
    // Day or night is the event state's choice, not the template's.
    WinStreakEventHelper::StartEvent(_source);
    // Taken before hiding, so the intro can no longer complete the flow; that duty passes to the
    // start screen.
    auto done = std::move(_onFlowComplete);
    _onFlowComplete = nullptr;
    HideScreen();
    ScreenManager::ShowScreen(eventStage == EventStage::Night ? ScreenType::WinStreakEventStartScreenNight
                                                              : ScreenType::WinStreakEventStartScreen,
                              std::move(done), "", "win_streak_event_intro");
}

// A scene change must still complete the flow, or whoever waits on the callback would never hear
// back. After Begin this does nothing.
void WinStreakEventIntroScreen::OnDroppedBySceneChange() { Call(_onFlowComplete); }

void WinStreakEventStartScreen::Deserialize(const nlohmann::json& data) {
    eventStage = StageFrom(data, "WinStreakEventStartScreen");
    // The current startDelay serves as the default when the template gives none.
    startDelay = engine::TemplateFields::Float(data, "startDelay", startDelay, "WinStreakEventStartScreen");
}

void WinStreakEventStartScreen::PrepareOnce() {
    BindButton<NuboButton>(*this, "StartButton", engine::WeakCall(this, &WinStreakEventStartScreen::OnStart));
    if (auto* button = Find<NuboButton>(*this, "StartButton")) button->SetInteractable(false);
}

void WinStreakEventStartScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    // Drops a delayed call left from an earlier showing, which could otherwise unlock the button
    // too soon. It is found through the SetTarget(this) below.
    engine::Tweens::Kill(this);
    auto p = std::dynamic_pointer_cast<OnCompleteScreenParameters>(parameters);
    _onComplete = p ? std::move(p->onComplete) : nullptr;
    if (p) p->onComplete = nullptr;
    // PrepareOnce's lock does not cover later showings, where the button may still be enabled from
    // the last one.
    if (auto* button = Find<NuboButton>(*this, "StartButton")) button->SetInteractable(false);
    engine::Tweens::DelayedCall(
        startDelay, engine::WeakCall(this,
                                     [](WinStreakEventStartScreen& s) {
                                         auto* bubble = Find<ProfilesBubble>(s, "Bubble");
                                         const auto& bots = WinStreakEventHelper::GetPersistedData().ParticipantBots;
                                         const auto* data = WinStreakEventHelper::GetEventData();
                                         auto ready = engine::WeakCall(&s, [](WinStreakEventStartScreen& screen) {
                                             if (auto* b = Find<NuboButton>(screen, "StartButton"))
                                                 b->SetInteractable(true);
                                         });
                                         // Without a bubble nothing else would call ready, and the
                                         // button would stay locked.
                                         if (!bubble) {
                                             ready();
                                             return;
                                         }
                                         // The bubble shows at most the run's bots.
                                         const size_t n =
                                             std::min(static_cast<size_t>(bubble->GetBubblesCount()), bots.size());
                                         // Both lists share one index, so entry i describes the
                                         // same bot. With 8 bubbles and 5 bots, n is 5; with 8
                                         // bubbles and 40 bots it is 8.
                                         std::vector<int> icons, frames;
                                         for (size_t i = 0; i < n; ++i) {
                                             icons.push_back(bots[i].IconId);
                                             frames.push_back(bots[i].FrameId);
                                         }
                                         // The count passed is the event's full participant count,
                                         // not n, and 0 when the event data cannot be read.
                                         bubble->StartBubble(icons, frames, data ? data->ParticipantCount : 0, ready);
                                     }))
        .SetTarget(this);
}

void WinStreakEventStartScreen::OnStart() {
    if (!isScreenActive) return;
    auto parameters = std::make_shared<WinStreakEventScreenParameters>();
    parameters->isFirstOpen = true;
    parameters->openType = WinStreakEventScreenOpenType::Normal;
    // Moved into the parameters before HideScreen, so from here the main event screen holds the
    // callback.
    parameters->onComplete = std::move(_onComplete);
    _onComplete = nullptr;
    HideScreen();
    ScreenManager::ShowScreen(
        eventStage == EventStage::Night ? ScreenType::WinStreakEventScreenNight : ScreenType::WinStreakEventScreen,
        parameters, "", "win_streak_event_start");
}

void WinStreakEventStartScreen::OnDroppedBySceneChange() { Call(_onComplete); }

}  // namespace quorlin
