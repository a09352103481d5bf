/*
 * Shows one reward of a won level as an icon with an amount, first without the multiplier and then
 * with it. Awake looks up the child parts and ties the animation's events to the methods here. One
 * of the two Prepare overloads then shows the entry and sets the reduced amount, and the clip's
 * MultiplyAmount event later raises the text to the multiplied one. Parts missing from the
 * template are skipped, so an entry can carry only some of them.
 */
#include "game/League/LevelSuccess/LevelSuccessReward.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/AnimationEvents.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "game/League/TournamentHelper.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventHelper.h"

namespace quorlin {
namespace {
// Gives null both when the path does not exist and when the object there lacks the component.
template <class T>
T* Child(engine::Transform* root, const char* path) {
    engine::Transform* t = root->Find(path);
    return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
}

// A missing or non-numeric value reads as 0, which the seasonal branch of Prepare treats as
// nothing collected.
float ReadFloat(const ParameterDictionary& d, const char* key) {
    double v = 0;
    const ParamValue* p = d.TryGet(key);
    return p && p->TryGetNumber(v) ? static_cast<float>(v) : 0.0f;
}

}  // namespace

// The tolerance is a millionth of the larger value, so 100 and 100.00005 count as equal. The tiny
// lower bound is needed near zero: without it two zeros would fail the strict comparison.
bool LevelSuccessReward::Approximately(float a, float b) {
    return std::fabs(a - b) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), FLT_MIN * 8);
}

void LevelSuccessReward::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    coinSprite = F::String(data, "coinSprite", coinSprite, "LevelSuccessReward");
    starSprite = F::String(data, "starSprite", starSprite, "LevelSuccessReward");
    seasonalEventSprite = F::String(data, "seasonalEventSprite", seasonalEventSprite, "LevelSuccessReward");
    seasonalEventValentineSprite =
        F::String(data, "seasonalEventValentineSprite", seasonalEventValentineSprite, "LevelSuccessReward");
}

void LevelSuccessReward::Awake() {
    engine::Transform* root = GetTransform();
    amountText = Child<engine::Text>(root, "Amount");
    rewardImage = Child<engine::Image>(root, "Icon");
    // The order of the children matters, because Prepare picks a container by the league index.
    if (engine::Transform* trophies = root->Find("Trophies"))
        for (engine::Transform* c : trophies->Children()) trophyContainers.emplace_back(c->GetGameObject());
    auto object = [root](const char* path) -> engine::GameObject* {
        engine::Transform* t = root->Find(path);
        return t ? t->GetGameObject() : nullptr;
    };
    backObject = object("Back");
    redBackObject = object("RedBack");
    greenBackObject = object("GreenBack");
    multiplierParticle = Child<engine::ParticleSystem>(root, "MultiplierParticle");
    multiplierReceivingParticle = Child<engine::ParticleSystem>(root, "ReceivingParticle");
    coinMultiplierParticle = Child<engine::ParticleSystem>(root, "CoinMultiplierParticle");
    onCollectAnimation = GetComponent<engine::Animator>();
    if (!amountText) engine::Log::Error("LevelSuccessReward " + GetName() + " has no \"Amount\" text");

    const engine::GameObject* self = GetGameObject();
    // The names must match the events set in the animation clips. The handlers capture this, so
    // their subscriptions are kept in a member of the same object.
    _clipEvents.Add(engine::AnimationEvents::Subscribe(self, "MultiplyAmount", [this](auto&) { MultiplyAmount(); }));
    _clipEvents.Add(engine::AnimationEvents::Subscribe(self, "PlayMultiplierParticle",
                                                       [this](auto&) { PlayMultiplierParticle(); }));
    _clipEvents.Add(engine::AnimationEvents::Subscribe(self, "PlayReceivingMultiplierParticle",
                                                       [this](auto&) { PlayReceivingMultiplierParticle(); }));
    _clipEvents.Add(engine::AnimationEvents::Subscribe(self, "PlayCoinMultiplierParticle",
                                                       [this](auto&) { PlayCoinMultiplierParticle(); }));
}

void LevelSuccessReward::Prepare(const RewardData& reward, float multiplier) {
    Show();  // first: an entry hidden in the template wakes when it shows
    _multiplierAmount = multiplier;
    // Takes the multiplier out again for the first display: 45 at 1.5 shows 30, and MultiplyAmount
    // later brings it back to 45. Fractions round up, so 25 at 2 starts as 13. The multiplier must
    // not be 0.
    amount = static_cast<int>(std::ceil(static_cast<float>(reward.Amount) / multiplier));
    if (auto* image = rewardImage.Get()) image->SetSprite(coinSprite);
    SetText(amount);
}

void LevelSuccessReward::Prepare(const CollectibleData& c, float multiplier, const ParameterDictionary& d) {
    Show();
    _multiplierAmount = multiplier;
    amount = static_cast<int>(std::ceil(static_cast<float>(c.amount) / multiplier));
    // A seasonal reward does without the plain back, since the red or green one shows how the
    // collection went.
    SetActive(backObject, c.collectibleType != CollectibleType::SeasonalEvent);

    // A trophy replaces the icon by the container of the current league. An index outside the list
    // hides all containers and leaves targetTrophyRect as it was.
    if (c.collectibleType == CollectibleType::Trophy) {
        if (auto* image = rewardImage.Get()) image->GetGameObject()->SetActive(false);
        const int index = TournamentHelper::GetNormalizedLeagueIndex();
        for (size_t i = 0; i < trophyContainers.size(); ++i)
            SetActive(trophyContainers[i], static_cast<int>(i) == index);
        if (index >= 0 && static_cast<size_t>(index) < trophyContainers.size())
            if (auto* trophy = trophyContainers[static_cast<size_t>(index)].Get())
                targetTrophyRect = trophy->GetRectTransform();
        SetText(amount);
        return;
    }
    // The outcome is shown only if the dictionary holds a true bool under this key. Otherwise the
    // entry gets just its icon and amount.
    const ParamValue* active = d.TryGet("seasonal_event_active");
    if (c.collectibleType == CollectibleType::SeasonalEvent && active && active->TryGet<bool>() &&
        *active->TryGet<bool>()) {
        const float a = ReadFloat(d, "seasonal_event_collection_amount");
        const float b = ReadFloat(d, "seasonal_event_collection_multiplied_amount");
        // Hearts of the combo form always collect what the level gave, so
        // only a negative amount is a failure there; hats fail at 0.
        if (SeasonalEventHelper::GetActiveEventType() == SeasonalEventGamePlayType::Combo) {
            if (a < 0) PlayAnimation("SeasonalEventFail");
        } else {
            PlayAnimation(a > 0 ? "SeasonalEventSuccess" : "SeasonalEventFail");
        }
        SetActive(redBackObject, a <= 0);
        SetActive(greenBackObject, a > 0);
        // Equal values mean the multiplier did not change the collection, so the division above is
        // taken back: 30 at 1.5 would start as 20 but shows 30.
        if (Approximately(a, b)) amount = c.amount;
    }
    if (auto* image = rewardImage.Get()) image->SetSprite(GetSpriteForReward(c.collectibleType));
    SetText(amount);
}

// Changes only the text and leaves amount alone, so a repeated event shows the same number instead
// of multiplying again. Fractions are cut off here.
void LevelSuccessReward::MultiplyAmount() { SetText(static_cast<int>(_multiplierAmount * static_cast<float>(amount))); }

std::string LevelSuccessReward::GetSpriteForReward(CollectibleType type) const {
    if (type != CollectibleType::SeasonalEvent) return starSprite;
    switch (SeasonalEventHelper::GetActiveEventType()) {
        case SeasonalEventGamePlayType::TimeLimited: return seasonalEventSprite;
        case SeasonalEventGamePlayType::Combo: return seasonalEventValentineSprite;
    }
    // Reached only by an event type that the switch does not name; the entry then still gets an
    // icon.
    engine::Log::Error("LevelSuccessReward: no seasonal icon for the configured event type");
    return seasonalEventSprite;
}

engine::RectTransform* LevelSuccessReward::GetRewardImageRect() const {
    auto* image = rewardImage.Get();
    return image ? image->GetGameObject()->GetRectTransform() : nullptr;
}

// A state the animator lacks is skipped silently, so a template may leave out the success or fail
// clip.
void LevelSuccessReward::PlayAnimation(const std::string& state) {
    if (auto* animator = onCollectAnimation.Get(); animator && animator->HasState(state)) animator->Play(state);
}

void LevelSuccessReward::PlayMultiplierParticle() { Play(multiplierParticle); }
void LevelSuccessReward::PlayReceivingMultiplierParticle() { Play(multiplierReceivingParticle); }
void LevelSuccessReward::PlayCoinMultiplierParticle() { Play(coinMultiplierParticle); }

const std::string& LevelSuccessReward::ShownText() const {
    // The result is a reference, so the empty case needs a string that outlives the call.
    static const std::string empty;
    auto* text = amountText.Get();
    return text ? text->GetText() : empty;
}

void LevelSuccessReward::Show() { GetGameObject()->SetActive(true); }

void LevelSuccessReward::SetText(int value) {
    if (auto* text = amountText.Get()) text->SetText(std::to_string(value));
}

void LevelSuccessReward::SetActive(const engine::Tracked<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

void LevelSuccessReward::Play(const engine::Tracked<engine::ParticleSystem>& particle) {
    if (auto* p = particle.Get()) p->Play();
}

}  // namespace quorlin
