/*
 * Shows the players joining a tournament as animated badges and reveals Continue when the
 * animation reports its end. Continue hides the screen and runs the caller's callback once.
 * Separately, SimulateAnimationsFromJSON replays recorded badge movements, with one Replay routine
 * for each recorded badge.
 */
#include "game/League/UI/TournamentParticipatingScreen.h"

#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "game/League/TournamentDataHelper.h"
#include "game/League/UI/BadgeParticipating.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/UI/NuboButton.h"

namespace quorlin {

void TournamentParticipatingScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    auto p = std::dynamic_pointer_cast<TournamentParticipatingScreenParameters>(parameters);
    _onComplete = p ? p->onComplete : nullptr;
    tournament_ui::Show(*this, "ContinueButton", false);
    if (auto* button = tournament_ui::Find<NuboButton>(*this, "ContinueButton")) {
        button->ClearListeners();
        button->AddListener(engine::WeakCall(this, [](TournamentParticipatingScreen& s) {
            s.HideScreen();
            if (auto done = std::move(s._onComplete)) {
                s._onComplete = nullptr;
                done();
            }
        }));
    }
    const auto data = TournamentDataHelper::GetEventData();
    // The extra one is the player, who is not in BotInfo; 19 bots give 20 badges, and without
    // event data a single badge is asked for.
    const int players = (data ? static_cast<int>(data->BotInfo.size()) : 0) + 1;
    if (auto* badges = tournament_ui::Find<BadgeParticipating>(*this, "Badges"))
        badges->PlayAnimation(engine::WeakCall(this, &TournamentParticipatingScreen::OnAnimationComplete), players);
    else
        OnAnimationComplete();
    engine::Tweens::DelayedCall(0.5f, [] {
        AudioManager::PlayAudio(AudioType::TournamentParticipating);
    }).SetTarget(this);
}

// Returns the number of badges set in motion, or 0 after logging when the resource, its parsing,
// the template or the container fails.
int TournamentParticipatingScreen::SimulateAnimationsFromJSON() {
    const auto text = engine::Resources::LoadText("BadgeMovementData");
    // This text is reported when the resource is absent, as Parse is then not called and cannot
    // replace it.
    std::string error = "no resource BadgeMovementData";
    const auto list = text ? BadgeMovementDataList::Parse(*text, &error) : std::nullopt;
    engine::GameObject* badgeTemplate = tournament_ui::FindObject(*this, "Badges/BadgeTemplate");
    engine::Transform* container = GetTransform()->Find("Badges/Container");
    if (!list || !badgeTemplate || !container) {
        engine::Log::Error(list ? "TournamentParticipatingScreen: no badge template or container to replay into"
                                : error);
        return 0;
    }
    for (const BadgeMovementData& samples : list->badgeMovementData) {
        engine::GameObject* badge = engine::Templates::Clone(*badgeTemplate, container);
        // The record moves the badge, not the physics.
        if (auto* body = badge->GetComponent<engine::Rigidbody2D>()) body->SetEnabled(false);
        badge->SetActive(true);
        StartRoutine(Replay(badge->GetTransform(), samples));
    }
    return static_cast<int>(list->badgeMovementData.size());
}

// Takes the samples by value because the routine outlives the loop and the parsed list that
// started it; a reference would dangle after the first suspension.
engine::Routine TournamentParticipatingScreen::Replay(engine::Transform* badge, BadgeMovementData samples) {
    // The badge may be destroyed between frames, so the pointer is fetched again before each use
    // and the routine ends when it is gone.
    engine::Tracked<engine::Transform> target(badge);
    size_t next = 0;
    for (int frame = 1; next < samples.position.size(); ++frame) {
        // One sample is applied every third frame: samples 0, 1 and 2 land on frames 3, 6 and 9.
        // The same index reads both lists, so rotation needs at least as many entries as position.
        if (frame % 3 == 0) {
            engine::Transform* t = target.Get();
            if (!t) co_return;
            const Position& p = samples.position[next];
            t->SetPosition({p.x, p.y, p.z});
            t->SetEulerAngles(samples.rotation[next].ToEuler());
            ++next;
        }
        co_await engine::NextFrame{};
    }
}

void TournamentParticipatingScreen::OnAnimationComplete() { tournament_ui::Show(*this, "ContinueButton", true); }

}  // namespace quorlin
