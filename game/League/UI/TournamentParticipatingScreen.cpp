#include "game/League/UI/TournamentParticipatingScreen.h"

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
    const int players = (data ? static_cast<int>(data->BotInfo.size()) : 0) + 1;
    if (auto* badges = tournament_ui::Find<BadgeParticipating>(*this, "Badges"))
        badges->PlayAnimation(engine::WeakCall(this, &TournamentParticipatingScreen::OnAnimationComplete), players);
    else
        OnAnimationComplete();
    engine::Tweens::DelayedCall(0.5f, [] {
        AudioManager::PlayAudio(AudioType::TournamentParticipating);
    }).SetTarget(this);
}

void TournamentParticipatingScreen::OnAnimationComplete() { tournament_ui::Show(*this, "ContinueButton", true); }

}  // namespace quorlin
