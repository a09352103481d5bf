#pragma once
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "game/Modules/Analytics/ParameterDictionary.h"
#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/Utility/Collectible/CollectibleData.h"
#include "game/Modules/Utility/Inventory/RewardData.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace engine

namespace quorlin {

// One entry of the level-complete reward plate: a number and its icon, shown
// first at its base amount and turned into the multiplied number by the
// entry's multiply animation (whose clips call MultiplyAmount).
//   {"type": "LevelSuccessReward", "coinSprite": "coin", "starSprite": "star",
//    "seasonalEventSprite": "...", "seasonalEventValentineSprite": "..."}
// Its parts are children: "Amount" (text), "Icon" (image), "Trophies" (one
// trophy image per normalised league index, in order), "Back", "RedBack",
// "GreenBack", the effects "MultiplierParticle", "ReceivingParticle",
// "CoinMultiplierParticle", and an animator on the entry itself.
class LevelSuccessReward : public engine::Component {
public:
    int amount = 0;
    float _multiplierAmount = 1;
    std::string coinSprite = "coin";
    std::string starSprite = "star";
    std::string seasonalEventSprite = "seasonal_event";
    std::string seasonalEventValentineSprite = "seasonal_event_valentine";

    // The coin entry: the reward divided by the factor (rounded up).
    void Prepare(const RewardData& reward, float multiplier);
    // A collectible entry, at its base amount.
    void Prepare(const CollectibleData& collectible, float multiplier, const ParameterDictionary& parameters);
    void MultiplyAmount();
    std::string GetSpriteForReward(CollectibleType type) const;
    engine::RectTransform* GetTargetRect() const { return targetTrophyRect.Get(); }
    engine::RectTransform* GetRewardImageRect() const;
    // Plays one of the entry's animator states ("OnMultiplierReceive", ...).
    void PlayAnimation(const std::string& state);
    void PlayMultiplierParticle();
    void PlayReceivingMultiplierParticle();
    void PlayCoinMultiplierParticle();
    const std::string& ShownText() const;
    // Equal within a millionth of the larger size (or a few of the smallest
    // floats near zero): the seasonal amounts come from float arithmetic.
    static bool Approximately(float a, float b);

    void Deserialize(const nlohmann::json& data) override;

protected:
    void Awake() override;

private:
    void Show();
    void SetText(int value);
    static void SetActive(const engine::Tracked<engine::GameObject>& object, bool active);
    static void Play(const engine::Tracked<engine::ParticleSystem>& particle);

    engine::Tracked<engine::Text> amountText;
    engine::Tracked<engine::Image> rewardImage;
    std::vector<engine::Tracked<engine::GameObject>> trophyContainers;
    engine::Tracked<engine::RectTransform> targetTrophyRect;
    engine::Tracked<engine::GameObject> backObject, redBackObject, greenBackObject;
    engine::Tracked<engine::ParticleSystem> multiplierParticle, multiplierReceivingParticle, coinMultiplierParticle;
    engine::Tracked<engine::Animator> onCollectAnimation;
    engine::Subscriptions _clipEvents;
};

}  // namespace quorlin
