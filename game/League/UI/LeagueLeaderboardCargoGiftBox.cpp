/*
 * Drives the gift box through animator booleans and launches the trophies' flight from it to a
 * target the caller names. The flight starts from a delayed call, so the target is tracked and
 * checked again when the call runs. Whichever way that call goes, with a flight or without one,
 * the caller's callback is either called at once or handed to the flight.
 */
#include "game/League/UI/LeagueLeaderboardCargoGiftBox.h"

#include "engine/Animator.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2Manager.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2OutBucket.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2ParametersMono.h"
#include "game/Modules/Audio/AudioManager.h"

namespace quorlin {

void LeagueLeaderboardCargoGiftBox::SetBool(const char* name, bool value) {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool(name, value);
}

void LeagueLeaderboardCargoGiftBox::OnEnable() {
    // An object that is enabled again would otherwise still carry the opened and disappear states
    // of its last use.
    SetBool("TransitionToOpened", false);
    SetBool("TransitionToDisappear", false);
}

void LeagueLeaderboardCargoGiftBox::SetCargoGiftBoxEnabled(bool enabled) { tournament_ui::Show(*this, "Box", enabled); }

void LeagueLeaderboardCargoGiftBox::PlayTrophyAnim() {
    AudioManager::PlayAudio(AudioType::SurvivorTrophyFly);
    SetBool("TransitionToTrophy", true);
}

void LeagueLeaderboardCargoGiftBox::PlayOpenedAnim() { SetBool("TransitionToOpened", true); }
void LeagueLeaderboardCargoGiftBox::PlayDisappearAnim() { SetBool("TransitionToDisappear", true); }

void LeagueLeaderboardCargoGiftBox::PlayTrophyFlyAnimation(engine::RectTransform* target,
                                                           std::function<void()> onCompleted) {
    // The target can be destroyed during the 0.65 s wait; a tracked reference lets the callback
    // test for that, which a raw pointer could not.
    engine::Tracked<engine::RectTransform> to(target);
    engine::Tweens::DelayedCall(
        0.65f, engine::WeakCall(this,
                                [to, onCompleted](LeagueLeaderboardCargoGiftBox& box) {
                                    auto* parameters = tournament_ui::Find<CurvedCollect2ParametersMono>(box, "Fly");
                                    if (!parameters || !to.Get()) {
                                        // Nothing to fly: the trophies are there at once.
                                        if (onCompleted) onCompleted();
                                        return;
                                    }
                                    // The target is written into a local bucket, so it applies to
                                    // this flight and the component keeps its own setting.
                                    CurvedCollect2Bucket bucket = parameters->bucket;
                                    bucket.goingTo = to.Get();
                                    CurvedCollect2Manager::Play(bucket, box._flight);
                                    if (box._flight && onCompleted) {
                                        box._flight->OnSequenceComplete.push_back(onCompleted);
                                        // A scene change ends the flight: the caller still goes on.
                                        box._flight->OnForceDestroy.push_back(onCompleted);
                                    } else if (onCompleted) {
                                        // No flight came back from Play, so nothing would report
                                        // an end later; the callback runs now.
                                        onCompleted();
                                    }
                                    box.PlayTrophyAnim();
                                }))
        .SetTarget(this);
}

}  // namespace quorlin
