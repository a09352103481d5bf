#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/RecyclingCellView.h"
#include "game/Game/LevelType.h"
#include "game/Modules/UI/Saga/TrackData.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace quorlin {

class SagaChest2;

// A level cell of the saga path. The list view reuses cells, so Prepare sets
// every part of the look from the entry alone.
//   {"type": "Track", "label": "LevelRoot/Label", "statusImage": "Status", "statusShadowImage": "Shadow",
//    "sideLight": "SideLight", "levelRoot": "LevelRoot", "glow": "LevelRoot/Glow",
//    "sagaChest": "LevelRoot/Chest", "sagaCoin": "LevelRoot/Coin", "sagaCoinText": "LevelRoot/Coin/Amount",
//    "multiplierCollectible": "LevelRoot/Multiplier", "multiplierText": "LevelRoot/Multiplier/Text",
//    "cardSprites": [paths], "tailImages": [paths], "passedTailSprites": [names], "notPassedTailSprites": [names],
//    "previousTrackColor": colours, "nextNormalTrackColor": colours,
//    "trackColors": [{"LevelType": 2, "AdditionalObjects": [paths], "TrackColor": colours}],
//    "smallScale": 1, "bigScale": 1.25}
// where colours are {"Color": c, "ShadowColor": c, "SideLightColor": c}.
class Track : public engine::RecyclingCellView {
public:
    void Prepare(int levelId, int diff, LevelType levelType);
    void UpdateVisuals(int diff);
    TrackData GetTrackData(int diff) const;
    float GetScale(int diff) const;
    // Shows the look of `diff` until PlayProgressAnimation moves it on.
    void PrepareForProgressAnimation(int diff);
    void PlayProgressAnimation(int toDiff, float duration);
    void CloseAllAdditionalObjects();

    // Set at the first preparation of the current level's cell in a path
    // build that had a factor to hand over; reset by each build.
    static bool IsLevelBatchAnimationApplied();
    static void SetLevelBatchAnimationApplied(bool applied);

    LevelType GetLevelType() const { return _levelType; }
    int GetLevelId() const { return _levelId; }
    engine::Image* StatusImage() const;
    engine::Transform* LevelRoot() const;
    bool IsCoinShown() const;
    bool IsChestShown() const;
    // The cell's chest view; null when the template has none.
    SagaChest2* Chest() const;
    std::string CoinText() const;
    bool IsMultiplierShown() const;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
    std::string Describe() const override;

protected:
    void Awake() override;

private:
    void ApplyColours(const TrackColor& colours);
    void UpdateMultiplierBadge(int diff);
    engine::GameObject* Object(const std::string& path) const;

    nlohmann::json _fields = nlohmann::json::object();
    engine::Tracked<engine::Text> _label, _sagaCoinText, _multiplierText;
    engine::Tracked<engine::Image> statusImage, statusShadowImage, sideLight;
    engine::Tracked<engine::GameObject> levelRoot, glow, sagaChest, sagaCoin, multiplierCollectible;
    std::vector<engine::Tracked<engine::GameObject>> cardSprites;
    std::vector<engine::Tracked<engine::Image>> tailImages;
    std::vector<std::string> passedTailSprites, notPassedTailSprites;
    TrackColor previousTrackColor, nextNormalTrackColor;
    std::vector<TrackData> trackColors;
    float smallScale = 1, bigScale = 1.25f;
    float multiplyAmount = 1;
    LevelType _levelType = LevelType::Normal;
    int _levelId = 0;
};

}  // namespace quorlin
