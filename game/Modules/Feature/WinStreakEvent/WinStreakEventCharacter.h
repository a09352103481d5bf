#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Sprite.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventData.h"

namespace quorlin {

// One balloon rider of the event's track: the player or a bot, its avatar
// and balloon. A win floats it up one stage; a dropped bot's balloon bursts
// and it falls; the player's fall ends a lost run.
//   {"type": "WinStreakEventCharacter", "balloonSprites": [bot, day player, night player], timings...}
// Parts: "Avatar" (an AvatarVisualUpdater), "Balloon" (an Image).
class WinStreakEventCharacter : public engine::Component {
public:
    void Prepare(bool isUser, const BotInfo& bot);
    void PlayIdleAnimation();
    void PlayWinAnimation();
    void PlayLoseAnimation();
    void PlayLoseAnimationForPlayerFail();
    void OnWinAnimationComplete();
    const BotInfo& Bot() const { return _bot; }
    bool IsUser() const { return _isUser; }

    void Deserialize(const nlohmann::json& data) override;

    std::vector<engine::Sprite> balloonSprites;
    float winAnimationDuration = 0.6f;
    float winAnimationMinDelay = 0.0f;
    float winAnimationMaxDelay = 0.3f;
    float loseAnimationDuration = 1.0f;
    float loseAnimationMinDelay = 0.1f;
    float loseAnimationMaxDelay = 0.5f;
    float loseAnimationPlayerDuration = 1.2f;
    float loseAnimationPlayerDelay = 0.3f;
    int winAnimationCount = 1;
    int loseAnimationCount = 1;
    int idleAnimationCount = 1;

private:
    void CrossFade(const std::string& prefix, int count);
    void Fall(float delay, float duration);
    BotInfo _bot;
    bool _isUser = false;
};

}  // namespace quorlin
