/*
 * Plays a rider's motions by pairing delayed animator states with position tweens on the rider's
 * own RectTransform. Deserialize supplies sprites and timings, then Prepare binds the instance to
 * the player or a bot and starts the idle state before one of the Play methods moves it. A win
 * ends back in idle at the new height. Both lose paths end in Fall, which destroys the GameObject,
 * so a rider can't be reused after losing.
 */
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventCharacter.h"

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/TemplateFields.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventHelper.h"
#include "game/Modules/UI/Profile/AvatarVisualUpdater.h"

namespace quorlin {
namespace {
using namespace tournament_ui;
constexpr const char* kContext = "WinStreakEventCharacter";
}  // namespace

void WinStreakEventCharacter::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    // Entries are appended, so a second Deserialize on the same instance would add to the list
    // rather than replace it.
    if (const auto it = data.find("balloonSprites"); it != data.end() && it->is_array())
        for (const auto& value : *it) {
            engine::Sprite sprite;
            std::string error;
            // A sprite that fails to parse is logged but still pushed, which keeps the positions
            // meaningful: with a bad entry 0, entry 1 is still the day player's balloon in
            // Prepare.
            if (!engine::Sprite::FromJson(value, sprite, error))
                engine::Log::Error(std::string(kContext) + ": " + error);
            balloonSprites.push_back(sprite);
        }
    // Each read passes the field's current value as its fallback, which is how the defaults in the
    // class come into play.
    winAnimationDuration = F::Float(data, "winAnimationDuration", winAnimationDuration, kContext);
    winAnimationMinDelay = F::Float(data, "winAnimationMinDelay", winAnimationMinDelay, kContext);
    winAnimationMaxDelay = F::Float(data, "winAnimationMaxDelay", winAnimationMaxDelay, kContext);
    loseAnimationDuration = F::Float(data, "loseAnimationDuration", loseAnimationDuration, kContext);
    loseAnimationMinDelay = F::Float(data, "loseAnimationMinDelay", loseAnimationMinDelay, kContext);
    loseAnimationMaxDelay = F::Float(data, "loseAnimationMaxDelay", loseAnimationMaxDelay, kContext);
    loseAnimationPlayerDuration = F::Float(data, "loseAnimationPlayerDuration", loseAnimationPlayerDuration, kContext);
    loseAnimationPlayerDelay = F::Float(data, "loseAnimationPlayerDelay", loseAnimationPlayerDelay, kContext);
}

// Run this while the persisted event state still belongs to the run being shown, because the
// player's balloon is chosen from that state. A bot takes sprite 0 in either stage, and its avatar
// comes from the ids in BotInfo.
void WinStreakEventCharacter::Prepare(bool isUser, const BotInfo& bot) {
    _isUser = isUser;
    _bot = bot;
    PlayIdleAnimation();
    auto* avatar = Find<AvatarVisualUpdater>(*this, "Avatar");
    size_t balloon = 0;
    if (isUser) {
        if (avatar) avatar->SetUserVisuals();
        balloon = WinStreakEventHelper::GetEventStage() == EventStage::Night ? 2 : 1;
    } else if (avatar) {
        avatar->SetBotVisuals(bot.IconId, bot.FrameId);
    }
    // With too few sprites configured the image keeps what it already shows. A night player needs
    // at least three entries, since index 2 is used.
    if (auto* image = Find<engine::Image>(*this, "Balloon"); image && balloon < balloonSprites.size())
        image->SetSprite(balloonSprites[balloon]);
}

// Picks one of several numbered variants: count 3 draws a suffix from Range(1, 4). A count of zero
// or less is raised to 1, so the range is never empty.
void WinStreakEventCharacter::CrossFade(const std::string& prefix, int count) {
    auto* animator = GetComponent<engine::Animator>();
    if (!animator) return;
    const std::string state = prefix + std::to_string(engine::Random::Range(1, std::max(count, 1) + 1));
    // A prefix without the drawn number leaves the current animation running.
    if (animator->HasState(state)) animator->CrossFade(state, 0.1f, engine::Random::Value());
}

void WinStreakEventCharacter::PlayIdleAnimation() { CrossFade("WinStreakEventCharacterIdleAnim", idleAnimationCount); }

void WinStreakEventCharacter::PlayWinAnimation() {
    // One delay is drawn and shared by the clip and the rise, so they start together while
    // different riders start at different moments.
    const float delay = engine::Random::Range(winAnimationMinDelay, winAnimationMaxDelay);
    auto* rect = GetComponent<engine::RectTransform>();
    engine::Tweens::DelayedCall(delay, engine::WeakCall(this,
                                                        [](WinStreakEventCharacter& c) {
                                                            c.CrossFade("WinStreakEventCharacterWinAnim",
                                                                        c.winAnimationCount);
                                                        }))
        .SetTarget(this);
    // The target is fixed now, not when the delay ends: from y 200 the rider goes to 500. Calling
    // this again during a rise would measure from the height reached so far. Idle resumes from the
    // tween's completion, so without a RectTransform the win state is not followed by it.
    if (rect)
        engine::Tweens::AnchorPosY(rect, rect->GetAnchoredPosition().y + 300, winAnimationDuration)
            .SetDelay(delay)
            .SetEase(engine::Ease::OutQuad)
            .OnComplete(engine::WeakCall(this, &WinStreakEventCharacter::OnWinAnimationComplete))
            .SetTarget(this);
}

void WinStreakEventCharacter::OnWinAnimationComplete() { PlayIdleAnimation(); }

// Drops the rider 1000 below its present height, from 300 to -700 for example, speeding up as it
// goes. Destruction hangs on the tween's completion, so a rider without a RectTransform neither
// falls nor is removed.
void WinStreakEventCharacter::Fall(float delay, float duration) {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    engine::Tweens::AnchorPosY(rect, rect->GetAnchoredPosition().y - 1000, duration)
        .SetDelay(delay)
        .SetEase(engine::Ease::InQuad)
        .OnComplete(
            engine::WeakCall(this, [](WinStreakEventCharacter& c) { engine::GameObject::Destroy(c.GetGameObject()); }))
        .SetTarget(this);
}

void WinStreakEventCharacter::PlayLoseAnimation() {
    const float delay = engine::Random::Range(loseAnimationMinDelay, loseAnimationMaxDelay);
    // The rider may be gone before the delay ends, hence the WeakCall. Burst sounds, hidden
    // balloon and lose state share one callback so that they happen at the same moment.
    engine::Tweens::DelayedCall(
        delay, engine::WeakCall(this,
                                [](WinStreakEventCharacter& c) {
                                    AudioManager::PlayAudio(AudioType::WinStreakEventBalloonBurst1);
                                    AudioManager::PlayAudio(AudioType::WinStreakEventBalloonBurst2);
                                    tournament_ui::Show(c, "Balloon", false);
                                    c.CrossFade("WinStreakEventCharacterLoseAnim", c.loseAnimationCount);
                                }))
        .SetTarget(this);
    // Reusing the drawn delay makes the fall begin as the balloon bursts.
    Fall(delay, loseAnimationDuration);
}

// Uses fixed timing instead of a random delay. With the default values the burst comes at 0.3 s,
// the falling sound at 0.8 s, and the fall ends at 1.5 s.
void WinStreakEventCharacter::PlayLoseAnimationForPlayerFail() {
    engine::Tweens::DelayedCall(loseAnimationPlayerDelay,
                                engine::WeakCall(this,
                                                 [](WinStreakEventCharacter& c) {
                                                     AudioManager::PlayAudio(AudioType::WinStreakEventBalloonBurst1);
                                                     tournament_ui::Show(c, "Balloon", false);
                                                     c.CrossFade("WinStreakEventCharacterLoseAnim",
                                                                 c.loseAnimationCount);
                                                 }))
        .SetTarget(this);
    // The callback touches no member and so needs no WeakCall; the target still lets a kill by
    // target reach it.
    engine::Tweens::DelayedCall(loseAnimationPlayerDelay + 0.5f, [] {
        AudioManager::PlayAudio(AudioType::WinStreakEventBalloonFall);
    }).SetTarget(this);
    Fall(loseAnimationPlayerDelay, loseAnimationPlayerDuration);
}

}  // namespace quorlin
