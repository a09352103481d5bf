/*
 * Draws one level of the saga path in a list cell that is reused for different levels. Deserialize
 * keeps the template data, Awake turns its paths into references, and Prepare sets up the whole
 * cell for a level. Most choices follow from diff, the level's distance from the current one:
 * below 0 is passed, 0 is current, above 0 is coming. For a won level the cell is first put back
 * to the coming look and then tweened to the current one. A flag shared by all cells makes sure
 * the current level's multiplier is handed to MultiplierManager once per built path.
 */
#include "game/Modules/UI/Saga/Track.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "game/Modules/Feature/Multiplier/MultiplierCollectible.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/UI/SagaChest/SagaChest2.h"
#include "game/Modules/UI/SagaChest/SagaChestHelper.h"
#include "game/Modules/Utility/Config/ConfigKey.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Inventory/InventoryItemType.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/MenuFlow/MenuFlowManagerBase.h"
#include "game/Modules/Utils/NumberFormat.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "Track";
// A factor this close to 1 is no multiplier worth a badge.
constexpr float kMultiplierShowThreshold = 1.01f;

// Shared by all cells because the current level may be prepared again, even in another cell.
// SagaController clears it at the start of BuildPath.
struct State {
    bool isLevelBatchAnimationApplied = false;
};
State& S() { return engine::StaticState<State>::Get(); }

// A missing block, or a missing colour within it, leaves the defaults of TrackColor in place.
TrackColor ReadColours(const nlohmann::json& data, const char* key) {
    TrackColor colours;
    if (!data.contains(key)) return colours;
    const nlohmann::json& c = data[key];
    colours.Color = engine::TemplateFields::Colour(c, "Color", colours.Color, kContext);
    colours.ShadowColor = engine::TemplateFields::Colour(c, "ShadowColor", colours.ShadowColor, kContext);
    colours.SideLightColor = engine::TemplateFields::Colour(c, "SideLightColor", colours.SideLightColor, kContext);
    return colours;
}

// A missing list is allowed and gives an empty result, while a wrong type is logged. Entries that
// are not strings are dropped, so the ones after them move up by one index.
std::vector<std::string> ReadStrings(const nlohmann::json& data, const char* key) {
    std::vector<std::string> out;
    const auto it = data.find(key);
    if (it == data.end()) return out;
    if (!it->is_array()) {
        engine::Log::Error(std::string("Track: \"") + key + "\" is not a list");
        return out;
    }
    for (const auto& entry : *it) {
        if (entry.is_string()) {
            out.push_back(entry.get<std::string>());
        } else {
            engine::Log::Error(std::string("Track: an entry of \"") + key + "\" is not a text");
        }
    }
    return out;
}

// A key left out or empty gives a null reference without an error, so a template may omit parts of
// the cell; a path with no child behind it is logged. Users of these references therefore check
// for null.
template <class T>
engine::Tracked<T> Find(const engine::Transform* root, const nlohmann::json& data, const char* key) {
    const std::string path = engine::TemplateFields::String(data, key, "", kContext);
    if (path.empty()) return {};
    engine::Transform* t = root->Find(path);
    if (!t) {
        engine::Log::Error(std::string("Track: no child \"") + path + "\" for " + key);
        return {};
    }
    // The object itself is not a component, so it cannot be fetched with GetComponent like the
    // other types.
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return engine::Tracked<engine::GameObject>(t->GetGameObject());
    } else {
        return engine::Tracked<T>(t->GetGameObject()->GetComponent<T>());
    }
}

void SetActive(const engine::Tracked<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

bool Track::IsLevelBatchAnimationApplied() { return S().isLevelBatchAnimationApplied; }
void Track::SetLevelBatchAnimationApplied(bool applied) { S().isLevelBatchAnimationApplied = applied; }

void Track::Deserialize(const nlohmann::json& data) {
    RecyclingCellView::Deserialize(data);
    // The raw data is kept beside the parsed members: Awake still needs the paths in it, and
    // Serialize writes it back rather than the parsed values.
    _fields = data;
    _fields.erase("type");
    smallScale = engine::TemplateFields::Float(data, "smallScale", smallScale, kContext);
    bigScale = engine::TemplateFields::Float(data, "bigScale", bigScale, kContext);
    previousTrackColor = ReadColours(data, "previousTrackColor");
    nextNormalTrackColor = ReadColours(data, "nextNormalTrackColor");
    passedTailSprites = ReadStrings(data, "passedTailSprites");
    notPassedTailSprites = ReadStrings(data, "notPassedTailSprites");
}

void Track::Serialize(nlohmann::json& out) const {
    for (const auto& [key, value] : _fields.items()) out[key] = value;
    // The base class writes last, so its values replace stored ones under the same key.
    RecyclingCellView::Serialize(out);
}

void Track::Awake() {
    const engine::Transform* root = GetTransform();
    _label = Find<engine::Text>(root, _fields, "label");
    statusImage = Find<engine::Image>(root, _fields, "statusImage");
    statusShadowImage = Find<engine::Image>(root, _fields, "statusShadowImage");
    sideLight = Find<engine::Image>(root, _fields, "sideLight");
    levelRoot = Find<engine::GameObject>(root, _fields, "levelRoot");
    glow = Find<engine::GameObject>(root, _fields, "glow");
    sagaChest = Find<engine::GameObject>(root, _fields, "sagaChest");
    sagaCoin = Find<engine::GameObject>(root, _fields, "sagaCoin");
    _sagaCoinText = Find<engine::Text>(root, _fields, "sagaCoinText");
    multiplierCollectible = Find<engine::GameObject>(root, _fields, "multiplierCollectible");
    _multiplierText = Find<engine::Text>(root, _fields, "multiplierText");
    for (const std::string& path : ReadStrings(_fields, "cardSprites")) {
        engine::Transform* t = root->Find(path);
        // A child that is not found still takes a slot, because Prepare ties card sprites to level
        // types by index and tail images to tail sprites by index.
        cardSprites.emplace_back(t ? t->GetGameObject() : nullptr);
    }
    for (const std::string& path : ReadStrings(_fields, "tailImages")) {
        engine::Transform* t = root->Find(path);
        tailImages.emplace_back(t ? t->GetGameObject()->GetComponent<engine::Image>() : nullptr);
    }
    trackColors.clear();
    if (const auto it = _fields.find("trackColors"); it != _fields.end() && it->is_array()) {
        for (const auto& entry : *it) {
            TrackData look;
            const int type = engine::TemplateFields::Int(entry, "LevelType", 0, kContext);
            look.LevelType = static_cast<LevelType>(type);
            look.TrackColor = ReadColours(entry, "TrackColor");
            for (const std::string& path : ReadStrings(entry, "AdditionalObjects")) {
                engine::Transform* t = root->Find(path);
                // Missing children are simply left out here: these objects are switched on and off
                // as a group, so their index has no meaning.
                if (t) look.AdditionalObjects.emplace_back(t->GetGameObject());
            }
            trackColors.push_back(std::move(look));
        }
    }
}

engine::Image* Track::StatusImage() const { return statusImage.Get(); }
engine::Transform* Track::LevelRoot() const {
    engine::GameObject* root = levelRoot.Get();
    return root ? root->GetTransform() : nullptr;
}
bool Track::IsChestShown() const { return sagaChest.Get() && sagaChest->ActiveSelf(); }
// Returns the chest's view even while the chest is hidden; IsChestShown tells whether it is
// visible.
SagaChest2* Track::Chest() const { return sagaChest.Get() ? sagaChest->GetComponent<SagaChest2>() : nullptr; }
bool Track::IsCoinShown() const { return sagaCoin.Get() && sagaCoin->ActiveSelf(); }
std::string Track::CoinText() const { return _sagaCoinText.Get() ? _sagaCoinText->GetText() : std::string(); }
bool Track::IsMultiplierShown() const { return multiplierCollectible.Get() && multiplierCollectible->ActiveSelf(); }

// Must set everything that can differ between levels, since a reused cell still shows its former
// one. The level type is stored first because GetTrackData and UpdateMultiplierBadge read it from
// the member.
void Track::Prepare(int levelId, int diff, LevelType levelType) {
    _levelType = levelType;
    _levelId = levelId;
    if (engine::Text* label = _label.Get()) label->SetText(std::to_string(levelId));
    // A recycled cell takes the name of the level it shows, so that a cell
    // can be found by its level ("Path/Content/Level10/LevelRoot/Chest").
    GetGameObject()->SetName("Level" + std::to_string(levelId));

    // UpdateVisuals only switches extra objects on, so those of the former level have to be closed
    // before it.
    CloseAllAdditionalObjects();
    UpdateVisuals(diff);

    if (engine::Transform* root = LevelRoot()) root->SetLocalScale(engine::Vector3::One() * GetScale(diff));
    SetActive(glow, diff == 0);

    for (size_t i = 0; i < tailImages.size(); ++i) {
        engine::Image* tail = tailImages[i].Get();
        // The current level counts as passed here: diff 0 takes passedTailSprites, diff 1 takes
        // notPassedTailSprites. Images without a sprite at their index keep the one they have.
        const auto& sprites = diff < 1 ? passedTailSprites : notPassedTailSprites;
        if (tail && i < sprites.size()) tail->SetSprite(sprites[i]);
    }

    // Only the chest of the level to play takes taps (its tooltip shows what
    // it holds); the chests of later levels are pictures.
    const bool chest = diff >= 0 && SagaChestHelper::GetDataForLevel(levelId).has_value();
    SetActive(sagaChest, chest);
    if (engine::GameObject* chestObject = sagaChest.Get())
        if (auto* picture = chestObject->GetComponent<engine::Image>()) picture->SetRaycastTarget(chest && diff == 0);

    // Coins appear on the current and coming levels that are not Normal, and only while the config
    // switch is on.
    const bool showCoin =
        diff >= 0 && ConfigSystem::GetBool(ConfigKey::SagaCoinIconsEnabled) && levelType != LevelType::Normal;
    SetActive(sagaCoin, showCoin);
    if (engine::Text* coinText = _sagaCoinText.Get()) {
        // Stays empty when no coin is shown or the level has no Currency1 reward, which also wipes
        // the amount left by the former level. Only the first such reward is shown; amounts are
        // not added up.
        std::string amount;
        if (showCoin) {
            for (const RewardData& reward : LevelHelper::GetRewardDataForLevel(levelId)) {
                if (reward.Type == InventoryItemType::Currency1) {
                    amount = std::to_string(reward.Amount);
                    break;
                }
            }
        }
        coinText->SetText(amount);
    }

    // Type 2 shows cardSprites[1]; type 0 matches no entry and hides them all.
    for (size_t i = 0; i < cardSprites.size(); ++i)
        SetActive(cardSprites[i], static_cast<int>(levelType) == static_cast<int>(i) + 1);

    UpdateMultiplierBadge(diff);
}

// A factor of 2 reads "X2", and a factor of 1 stays below the threshold and hides the badge.
// Coming levels just show theirs. The current level shows it only until its factor has been handed
// over, and passed levels have none.
void Track::UpdateMultiplierBadge(int diff) {
    const float m = MultiplierManager::GetLevelTypeMultiplier(_levelType);
    multiplyAmount = m;
    if (engine::Text* text = _multiplierText.Get()) text->SetText("X" + FormatFixed(m, 0));
    const bool worth = m > kMultiplierShowThreshold;
    SetActive(multiplierCollectible, worth && (diff > 0 || (diff == 0 && !IsLevelBatchAnimationApplied())));
    if (diff == 0 && worth && !IsLevelBatchAnimationApplied()) {
        // Set before the handover, so that preparing the current level again neither registers the
        // token nor applies the factor a second time.
        SetLevelBatchAnimationApplied(true);
        auto* token =
            multiplierCollectible.Get() ? multiplierCollectible->GetComponent<MultiplierCollectible>() : nullptr;
        if (token && MenuFlowManagerBase::IsAfterWin()) {
            // After a win the factor flies to the gauge with the multiplier's
            // flow step; the token stays in sight until it leaves.
            token->SetMultiplyAmount(m);
            SetActive(multiplierCollectible, true);
            MultiplierManager::RegisterCollectible(token);
        } else {
            // Without a win, or without a token to fly, the factor goes to the manager directly
            // and the badge disappears at once.
            MultiplierManager::UpdateDividerOnStart(m);
            SetActive(multiplierCollectible, false);
        }
    }
}

// Relies on the caller having closed the extra objects first, as Prepare and
// PrepareForProgressAnimation do.
void Track::UpdateVisuals(int diff) {
    const TrackData look = GetTrackData(diff);
    ApplyColours(look.TrackColor);
    for (const auto& object : look.AdditionalObjects) SetActive(object, true);
}

void Track::ApplyColours(const TrackColor& colours) {
    if (engine::Image* image = statusImage.Get()) image->SetColor(colours.Color);
    if (engine::Image* image = statusShadowImage.Get()) image->SetColor(colours.ShadowColor);
    if (engine::Image* image = sideLight.Get()) image->SetColor(colours.SideLightColor);
}

// Passed levels share one look whatever their type, and coming Normal levels share another.
// Everything else is looked up in trackColors by type, including the current level when it is
// Normal, so that list needs an entry for Normal as well. A type without an entry gets the
// coming-level colours and no extra objects.
TrackData Track::GetTrackData(int diff) const {
    TrackData look;
    if (diff < 0) {
        look.TrackColor = previousTrackColor;
        return look;
    }
    if (diff > 0 && _levelType == LevelType::Normal) {
        look.TrackColor = nextNormalTrackColor;
        return look;
    }
    for (const TrackData& candidate : trackColors)
        if (candidate.LevelType == _levelType) return candidate;
    engine::Log::Error("Track has no look for level type " + std::to_string(static_cast<int>(_levelType)) +
                       "; it shows the coming-level colours");
    look.TrackColor = nextNormalTrackColor;
    return look;
}

float Track::GetScale(int diff) const { return diff == 0 ? bigScale : smallScale; }

// Changes only colours, extra objects, scale and glow; the label, chest, coin and badge stay as
// Prepare left them. SagaController passes 1 for the level just reached, which makes it small and
// without glow before the animation.
void Track::PrepareForProgressAnimation(int diff) {
    CloseAllAdditionalObjects();
    UpdateVisuals(diff);
    if (engine::Transform* root = LevelRoot()) root->SetLocalScale(engine::Vector3::One() * GetScale(diff));
    SetActive(glow, diff == 0);
}

// Tweens from whatever the cell shows now to the look of toDiff. For a Medium level, diff 1 and
// diff 0 find the same entry, so its colours stay and the visible change is the growth from
// smallScale to bigScale and the glow.
void Track::PlayProgressAnimation(int toDiff, float duration) {
    const TrackData look = GetTrackData(toDiff);
    // Real time, as the flow step that waits for it.
    if (engine::Image* image = statusImage.Get())
        engine::Tweens::ColorTo(image, look.TrackColor.Color, duration).SetUpdate(true);
    if (engine::Image* image = statusShadowImage.Get())
        engine::Tweens::ColorTo(image, look.TrackColor.ShadowColor, duration).SetUpdate(true);
    if (engine::Image* image = sideLight.Get())
        engine::Tweens::ColorTo(image, look.TrackColor.SideLightColor, duration).SetUpdate(true);
    if (engine::Transform* root = LevelRoot()) engine::Tweens::Scale(root, GetScale(toDiff), duration).SetUpdate(true);
    // The glow is switched at the start of the tweens, not at their end.
    SetActive(glow, toDiff == 0);
}

// Goes through the objects of all looks, because the cell does not remember which look it showed
// last.
void Track::CloseAllAdditionalObjects() {
    for (const TrackData& look : trackColors)
        for (const auto& object : look.AdditionalObjects) SetActive(object, false);
}

// Gives the type as its number, for example "level 12 type 2".
std::string Track::Describe() const {
    return "level " + std::to_string(_levelId) + " type " + std::to_string(static_cast<int>(_levelType));
}

}  // namespace quorlin
