#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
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

// The amount texts of the larger arrangement: booster i's amount goes into
// text item i.
//   {"type": "ShopTextContainer"}
class ShopTextContainer : public engine::Component {
public:
    // The ShopTextItems on the active objects below this one, in hierarchy order.
    void CollectShopTextItems();
    // The booster rewards, in list order, go to the texts in list order;
    // boosters beyond the texts there are are not shown.
    void UpdateVisuals(const std::vector<RewardData>& rewards);

    size_t ItemCount() const { return _items.size(); }

private:
    std::vector<engine::Tracked<ShopTextItem>> _items;
};

// On an icon of the larger arrangement: places its amount text (a copy of
// the text template under the icon's first child), optionally where a
// reference rect sits, and optionally sizes its font by the icon's height,
// from minSize at minSizeAtHeight to maxSize at maxSizeAtHeight.
//   {"type": "ShopTextItemPositioner", "_textPrefab": "Shop/Parts/BoosterAmount",
//    "_willAutoPositionTextItem": true, "_textItemPositionReference": "Icon/AmountPlace",
//    "_willAutoResizeFont": true, "_minSize": 30, "_minSizeAtHeight": 100, "_maxSize": 50, "_maxSizeAtHeight": 200}
class ShopTextItemPositioner : public engine::Component {
public:
    std::string _textPrefab;
    bool _willAutoPositionTextItem = false;
    std::string _textItemPositionReference;
    bool _willAutoResizeFont = false;
    float _minSize = 0, _minSizeAtHeight = 0, _maxSize = 0, _maxSizeAtHeight = 0;

    // The font size the icon's height gives.
    static int FontSizeForHeight(float height, float minSize, float minSizeAtHeight, float maxSize,
                                 float maxSizeAtHeight);

    void Deserialize(const nlohmann::json& data) override;
    void UpdateVisuals();
    ShopTextItem* shopTextItem() const { return _shopTextItem.Get(); }

private:
    engine::Tracked<ShopTextItem> _shopTextItem;
};

// The larger arrangement of a product's boosters, built from an icon
// template into three rows (nothing in this game prepares one yet).
//   {"type": "ShopBoosterObjectPositioner", "boosterBasePrefab": "Shop/Parts/BoosterIcon",
//    "rows": ["Rows/Row1", "Rows/Row2", "Rows/Row3"], "heartAndPlusParent": "Heart",
//    "verticalLayoutRectTransform": "Rows", "textContainer": "Rows", "spriteUpdaterContainer": "Rows",
//    "coinShopTextItem": "Coins",
//    "spacing": [s1, s2, s3], "spacingWithHeart": [...], "height": [...], "heightWithHeart": [...],
//    "offsetWithHeart": [...]}
// Entry k - 1 of each list applies to k rows used.
class ShopBoosterObjectPositioner : public engine::Component {
public:
    // How many boosters go into rows 1 to 3 for n boosters; empty for none
    // or more than nine.
    static std::vector<int> Distribution(int boosterCount, bool hasHeart);

    void Deserialize(const nlohmann::json& data) override;
    void Prepare(IAPItemType product);

private:
    engine::Transform* Part(const std::string& path) const;

    std::string _boosterBasePrefab;
    std::vector<std::string> _rows;
    std::string _heartAndPlusParent;
    std::string _verticalLayoutRectTransform;
    std::string _textContainer;
    std::string _spriteUpdaterContainer;
    std::string _coinShopTextItem;
    std::vector<float> _spacing, _spacingWithHeart, _height, _heightWithHeart, _offsetWithHeart;
};

}  // namespace quorlin
