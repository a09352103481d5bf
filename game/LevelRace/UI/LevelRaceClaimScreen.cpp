/*
 * Shows the chest of the player's place and keeps the caller's completion until the player
 * continues or a scene change drops the screen. Prepare takes the completion out of the parameters
 * and starts the chest, whose end brings in the Continue button. Both ways out empty the stored
 * completion before calling it, so it cannot run twice.
 */
#include "game/LevelRace/UI/LevelRaceClaimScreen.h"

#include "engine/CanvasGroup.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/LevelRace/LevelRaceHelper.h"
#include "game/LevelRace/UI/LevelRaceClaimChest.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/UI/NuboButton.h"

namespace quorlin {
namespace {
using namespace tournament_ui;
}

void LevelRaceClaimScreen::PrepareOnce() {
    if (auto* button = Find<NuboButton>(*this, "ContinueContainer/ContinueButton")) {
        button->ClearListeners();
        button->AddListener(engine::WeakCall(this, &LevelRaceClaimScreen::OnContinue));
    }
}

void LevelRaceClaimScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    auto p = std::dynamic_pointer_cast<LevelRaceClaimScreenParameters>(parameters);
    const int order = p ? p->order : 0;
    _onComplete = p ? std::move(p->onComplete) : nullptr;
    // A moved-from std::function has no guaranteed state, so the explicit null makes sure that a
    // later OnScreenDropped on the same parameters finds nothing to run.
    if (p) p->onComplete = nullptr;
    Show(*this, "ContinueContainer", false);
    // All three are hidden first, because an earlier showing may have left another place's chest
    // visible.
    for (int i = 0; i < 3; ++i) Show(*this, "Chests/" + std::to_string(i), false);
    SetLabel(*this, "EndText", LevelRaceHelper::PlaceText(order));
    const std::string chestPath = "Chests/" + std::to_string(order);
    Show(*this, chestPath, true);
    if (auto* chest = Find<LevelRaceClaimChest>(*this, chestPath)) {
        chest->Prepare(p ? p->rewards : std::vector<RewardData>{});
        chest->Play(engine::WeakCall(this, &LevelRaceClaimScreen::OnChestEnd));
    } else {
        // With no chest component there is no chest end to wait for, so Continue is brought in
        // directly.
        OnChestEnd();
    }
}

void LevelRaceClaimScreen::OnChestEnd() {
    Show(*this, "ContinueContainer", true);
    if (auto* group = Find<engine::CanvasGroup>(*this, "ContinueContainer")) {
        group->SetAlpha(0);
        engine::Tweens::Fade(group, 1.0f, 0.3f).SetTarget(this);
    }
}

void LevelRaceClaimScreen::OnContinue() {
    if (!isScreenActive) return;
    auto done = std::move(_onComplete);
    _onComplete = nullptr;
    if (done) done();
    HideScreen();
}

void LevelRaceClaimScreen::HideScreen(const std::string& source) {
    engine::Tweens::Kill(this);
    AudioManager::StopAllAudio(AudioManager::AudioPlayType::Audio, AudioManager::AudioLifetime::Saga);
    BaseScreen::HideScreen(source);
}

void LevelRaceClaimScreen::OnDroppedBySceneChange() {
    auto done = std::move(_onComplete);
    _onComplete = nullptr;
    if (done) done();
}

}  // namespace quorlin
