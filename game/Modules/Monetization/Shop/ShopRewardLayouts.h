#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPItemType.h"
#include "game/Modules/Utility/Inventory/RewardData.h"

namespace engine {
class Transform;
}

namespace quorlin {

// One booster of a product: its icon (the SpriteUpdater below it) and "x" + amount on "Amount".
class ShopBoosterItem : public engine::Component {
public:
    void Prepare(const RewardData& reward);
};

// An amount text of a card: "x" (with isStartingWithX) + the amount (a
// countdown for unlimited lives); "x {0}\nTickets" on a skip-ad special offer.
//   {"type": "ShopTextItem", "isStartingWithX": false, "isSkipAdSpecialOffer": false}
class ShopTextItem : public engine::Component {
public:
    bool isStartingWithX = false;
    bool isSkipAdSpecialOffer = false;

    void Deserialize(const nlohmann::json& data) override;
    void UpdateVisuals(const RewardData& reward);
    void UpdateVisualsForSpecialOffer(const RewardData& reward, int step);
};

// The boosters of a card in up to three rows, sized by how many boosters the
// product holds and whether it also grants unlimited lives.
//   {"type": "ShopBoosterLayout",
//    "items": [{"path": "Row0/Slot0", "lineIndex": 0}, ...],
//    "rows": ["Row0", "Row1", "Row2"], "lifeLayoutGroup": "Life", "unlimitedLifeContainer": "Life",
//    "sizes": [{"verticalWith": 300, "verticalHeight": 120, "verticalSpacing": 10, "horizontalSpacing": 12}, ...],
//    "sizesWithLife": [{... "lifeWith": 120, "lifeHeight": 120, "lifeSpacing": 8}, ...]}
// Entry n - 1 of a size list applies to n boosters.
class ShopBoosterLayout : public engine::Component {
public:
    struct Item {
        std::string path;
        int lineIndex = 0;
    };
    struct Size {
        float verticalWith = 0, verticalHeight = 0, verticalSpacing = 0, horizontalSpacing = 0;
        float lifeWith = 0, lifeHeight = 0, lifeSpacing = 0;
    };

    std::vector<Item> items;
    std::vector<std::string> rows;
    std::string lifeLayoutGroup;
    std::string unlimitedLifeContainer;
    std::vector<Size> sizes;
    std::vector<Size> sizesWithLife;

    void Deserialize(const nlohmann::json& data) override;
    void Prepare(const std::vector<RewardData>& rewards);

private:
    engine::Transform* Part(const std::string& path) const;
};

// The larger arrangement of a product's boosters, built from an icon
// template into three rows (nothing in this game prepares one yet).
//   {"type": "ShopBoosterObjectPositioner", "boosterBasePrefab": "Shop/Parts/BoosterIcon",
//    "rows": ["Rows/Row1", "Rows/Row2", "Rows/Row3"], "heartAndPlusParent": "Heart",
//    "spacing": [s1, s2, s3], "spacingWithHeart": [...], "height": [...], "heightWithHeart": [...],
//    "offsetWithHeart": [...]}
class ShopBoosterObjectPositioner : public engine::Component {
public:
    // How many boosters go into rows 1 to 3 for n boosters; empty for none
    // or more than nine.
    static std::vector<int> Distribution(int boosterCount, bool hasHeart);

    void Deserialize(const nlohmann::json& data) override;
    void Prepare(IAPItemType product);

private:
    std::string _boosterBasePrefab;
    std::vector<std::string> _rows;
    std::string _heartAndPlusParent;
    std::vector<float> _spacing, _spacingWithHeart, _height, _heightWithHeart, _offsetWithHeart;
};

}  // namespace quorlin
