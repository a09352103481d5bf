/*
 * Draws a product's rewards on its card, in one of two arrangements. ShopBoosterLayout switches
 * and sizes slots that the template already has, while ShopBoosterObjectPositioner creates icons
 * in rows, has each one place its amount text, and then collects those texts to fill them. Both
 * first reduce the rewards to boosters and choose their sizes by count: of boosters in the first,
 * of rows in the second. Parts are found by paths from the template data, and a missing optional
 * part is skipped.
 */
#include "game/Modules/Monetization/Shop/ShopRewardLayouts.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/HorizontalOrVerticalLayoutGroup.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/Art/SpriteLibrary/SpriteUpdater.h"
#include "game/Modules/Art/SpriteLibrary/SpriteUpdaterContainer.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"

namespace quorlin {
namespace {
// Keeps the order of the rewards, which matters because booster i is later matched with slot i or
// text i.
std::vector<RewardData> Boosters(const std::vector<RewardData>& rewards) {
    std::vector<RewardData> boosters;
    for (const RewardData& r : rewards)
        if (InventoryHelper::IsBoosterType(r.Type)) boosters.push_back(r);
    return boosters;
}

bool Has(const std::vector<RewardData>& rewards, InventoryItemType type) {
    return std::any_of(rewards.begin(), rewards.end(), [type](const RewardData& r) { return r.Type == type; });
}

// A missing key or a value that is no array gives an empty list. Entries that are not numbers are
// left out and later ones move up: [10, "a", 30] gives {10, 30}.
std::vector<float> Floats(const nlohmann::json& data, const char* key) {
    std::vector<float> values;
    if (auto it = data.find(key); it != data.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_number()) values.push_back(v.get<float>());
    return values;
}

std::vector<std::string> Strings(const nlohmann::json& data, const char* key) {
    std::vector<std::string> values;
    if (auto it = data.find(key); it != data.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_string()) values.push_back(v.get<std::string>());
    return values;
}

void SetSpacing(engine::Transform* t, float spacing) {
    if (!t) return;
    if (auto* group = t->GetComponent<engine::HorizontalOrVerticalLayoutGroup>()) group->SetSpacing(spacing);
}

// The cast of a null transform is null as well, so callers can pass the result of Part without
// checking it.
void SetSize(engine::Transform* t, float width, float height) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) rect->SetSizeDelta({width, height});
}
}  // namespace

void ShopBoosterItem::Prepare(const RewardData& reward) {
    if (auto* icon = GetGameObject()->GetComponentInChildren<SpriteUpdater>(true)) {
        // A reward type without a sprite leaves the icon as it was.
        if (const auto type = SpriteLibraryHelper::GetSpriteType(reward.Type))
            icon->UpdateSprite(*type, SpriteStyle::Default);
    }
    if (engine::Transform* t = GetTransform()->Find("Amount"))
        if (auto* text = t->GetComponent<engine::Text>()) text->SetText("x" + std::to_string(reward.Amount));
}

void ShopTextItem::Deserialize(const nlohmann::json& data) {
    isStartingWithX = engine::TemplateFields::Bool(data, "isStartingWithX", false, "ShopTextItem");
    isSkipAdSpecialOffer = engine::TemplateFields::Bool(data, "isSkipAdSpecialOffer", false, "ShopTextItem");
}

void ShopTextItem::UpdateVisuals(const RewardData& reward) {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    // This form takes the plain amount and ignores isStartingWithX: an amount of 5 reads "x 5"
    // with "Tickets" on the next line.
    if (isSkipAdSpecialOffer) {
        text->SetText(fmt::format("x {}\nTickets", reward.Amount));
        return;
    }
    text->SetText(std::string(isStartingWithX ? "x" : "") + InventoryHelper::GetAmountString(reward));
}

// Unlike UpdateVisuals, this does not look at isSkipAdSpecialOffer, so the text gets the
// GetAmountString form even with that flag set.
void ShopTextItem::UpdateVisualsForSpecialOffer(const RewardData& reward, int) {
    auto* text = GetComponent<engine::Text>();
    if (text) text->SetText(std::string(isStartingWithX ? "x" : "") + InventoryHelper::GetAmountString(reward));
}

void ShopBoosterLayout::Deserialize(const nlohmann::json& data) {
    // Emptied first, so that reading the data again replaces the slots instead of adding to them.
    items.clear();
    if (auto it = data.find("items"); it != data.end() && it->is_array())
        for (const auto& entry : *it) {
            // A skipped entry takes no slot, so the entries after it move up by one.
            if (!entry.is_object()) continue;
            items.push_back({engine::TemplateFields::String(entry, "path", "", "ShopBoosterLayout"),
                             engine::TemplateFields::Int(entry, "lineIndex", 0, "ShopBoosterLayout")});
        }
    rows = Strings(data, "rows");
    lifeLayoutGroup = engine::TemplateFields::String(data, "lifeLayoutGroup", "", "ShopBoosterLayout");
    unlimitedLifeContainer = engine::TemplateFields::String(data, "unlimitedLifeContainer", "", "ShopBoosterLayout");
    // Each size starts from zeros, so a number left out of the data counts as 0. The keys
    // "verticalWith" and "lifeWith" are spelled this way in the data and must match it.
    auto readSizes = [&data](const char* key) {
        std::vector<Size> list;
        if (auto it = data.find(key); it != data.end() && it->is_array())
            for (const auto& e : *it) {
                if (!e.is_object()) continue;
                auto f = [&e](const char* name) {
                    return engine::TemplateFields::Float(e, name, 0, "ShopBoosterLayout");
                };
                list.push_back({f("verticalWith"), f("verticalHeight"), f("verticalSpacing"), f("horizontalSpacing"),
                                f("lifeWith"), f("lifeHeight"), f("lifeSpacing")});
            }
        return list;
    };
    sizes = readSizes("sizes");
    sizesWithLife = readSizes("sizesWithLife");
}

// An empty path means that the part does not exist. ShopBoosterObjectPositioner::Part differs:
// there an empty path is the component's own transform.
engine::Transform* ShopBoosterLayout::Part(const std::string& path) const {
    return path.empty() ? nullptr : GetTransform()->Find(path);
}

// Can run again on the same card: every slot, row and the life container is switched on or off
// anew, so nothing shown for an earlier product stays visible by accident.
void ShopBoosterLayout::Prepare(const std::vector<RewardData>& rewards) {
    const std::vector<RewardData> boosters = Boosters(rewards);
    const int n = static_cast<int>(boosters.size());
    // Looked up in the full reward list, because the filtered one holds only what IsBoosterType
    // accepts.
    const bool hasLife = Has(rewards, InventoryItemType::UnlimitedLifeTimed);
    if (engine::Transform* life = Part(unlimitedLifeContainer)) life->GetGameObject()->SetActive(hasLife);
    int lastRow = 0;
    if (n > 0) {
        const std::vector<Size>& list = hasLife ? sizesWithLife : sizes;
        if (!list.empty()) {
            // A product with more boosters than the layout has sizes for
            // takes the largest size there is.
            if (n > static_cast<int>(list.size()))
                engine::Log::Error(
                    fmt::format("ShopBoosterLayout on {}: no size for {} boosters; the last of {} is used", GetName(),
                                n, list.size()));
            // With five sizes, 3 boosters take list[2] and 7 boosters take list[4]. The checks for
            // n > 0 and a filled list keep the index from going below zero.
            const Size& size = list[std::min<size_t>(n, list.size()) - 1];
            SetSize(GetTransform(), size.verticalWith, size.verticalHeight);
            SetSpacing(GetTransform(), size.verticalSpacing);
            for (size_t r = 0; r < rows.size() && r < 2; ++r) SetSpacing(Part(rows[r]), size.horizontalSpacing);
            if (hasLife) {
                SetSize(Part(lifeLayoutGroup), size.lifeWith, size.lifeHeight);
                SetSpacing(Part(lifeLayoutGroup), size.lifeSpacing);
            }
        }
        // The rows needed come from the line of the slots in use. If the first four slots have
        // lineIndex 0, 0, 0 and 1, four boosters give lastRow 1, so rows 0 and 1 are shown and row
        // 2 is hidden.
        for (int i = 0; i < n && i < static_cast<int>(items.size()); ++i)
            lastRow = std::max(lastRow, items[i].lineIndex);
    }
    // Without boosters lastRow is still 0, so the first row stays active while its slots are
    // hidden below.
    for (size_t r = 0; r < rows.size(); ++r)
        if (engine::Transform* row = Part(rows[r])) row->GetGameObject()->SetActive(static_cast<int>(r) <= lastRow);
    // Runs over all slots and not just the first n, because the slots past the last booster have
    // to be hidden.
    for (size_t i = 0; i < items.size(); ++i) {
        engine::Transform* slot = Part(items[i].path);
        if (!slot) continue;
        const bool shown = static_cast<int>(i) < n;
        slot->GetGameObject()->SetActive(shown);
        if (shown)
            if (auto* item = slot->GetComponent<ShopBoosterItem>()) item->Prepare(boosters[i]);
    }
}

// The parts add up to the booster count, and the number of parts is the number of rows used. With
// a heart no row holds more than three, without one no more than four: 7 boosters become {3, 2, 2}
// or {4, 3}.
std::vector<int> ShopBoosterObjectPositioner::Distribution(int n, bool hasHeart) {
    if (n <= 0 || n > 9) return {};
    if (n <= 2) return {n};
    if (hasHeart) {
        switch (n) {
            case 3: return {2, 1};
            case 4: return {2, 2};
            case 5:
            // Five boosters give {3, 2} and six give {3, 3}.
            case 6: return {3, n - 3};
            case 7: return {3, 2, 2};
            case 8: return {3, 3, 2};
            default: return {3, 3, 3};
        }
    }
    switch (n) {
        case 3: return {3};
        case 4: return {2, 2};
        case 5:
        case 6: return {3, n - 3};
        case 7: return {4, 3};
        case 8: return {4, 4};
        default: return {3, 3, 3};
    }
}

void ShopBoosterObjectPositioner::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    constexpr const char* kContext = "ShopBoosterObjectPositioner";
    _boosterBasePrefab = F::String(data, "boosterBasePrefab", "", kContext);
    _rows = Strings(data, "rows");
    _heartAndPlusParent = F::String(data, "heartAndPlusParent", "", kContext);
    _verticalLayoutRectTransform = F::String(data, "verticalLayoutRectTransform", "", kContext);
    _textContainer = F::String(data, "textContainer", "", kContext);
    _spriteUpdaterContainer = F::String(data, "spriteUpdaterContainer", "", kContext);
    _coinShopTextItem = F::String(data, "coinShopTextItem", "", kContext);
    // Each of these lists is read at the number of rows used minus one, so the order of its
    // entries carries the meaning.
    _spacing = Floats(data, "spacing");
    _spacingWithHeart = Floats(data, "spacingWithHeart");
    _height = Floats(data, "height");
    _heightWithHeart = Floats(data, "heightWithHeart");
    _offsetWithHeart = Floats(data, "offsetWithHeart");
}

// An empty path answers this component's own transform. Prepare relies on that for the vertical
// layout, which is then this object itself; for the optional parts it tests for an empty path
// first.
engine::Transform* ShopBoosterObjectPositioner::Part(const std::string& path) const {
    return path.empty() ? GetTransform() : GetTransform()->Find(path);
}

// The order of the steps matters: old icons are hidden, new ones created, rows sized, amount texts
// placed, and only then are texts and sprites collected and filled.
void ShopBoosterObjectPositioner::Prepare(IAPItemType product) {
    std::vector<engine::Transform*> rows;
    for (const std::string& path : _rows) {
        engine::Transform* row = GetTransform()->Find(path);
        // A row that is not found is kept as null, so that index r still means the same row in
        // _rows, rows and split.
        rows.push_back(row);
        // Hiding the icons of an earlier call also keeps their texts out of CollectShopTextItems,
        // which passes over inactive objects.
        if (row)
            for (engine::Transform* child : row->Children()) child->GetGameObject()->SetActive(false);
    }
    const std::vector<RewardData>& rewards = IAPHelper::GetRewards(product);
    const std::vector<RewardData> boosters = Boosters(rewards);
    // The heart stands for a Life reward here, whereas ShopBoosterLayout reacts to
    // UnlimitedLifeTimed.
    const bool hasHeart = Has(rewards, InventoryItemType::Life);
    const std::vector<int> split = Distribution(static_cast<int>(boosters.size()), hasHeart);
    std::vector<ShopTextItemPositioner*> positioners;
    size_t next = 0;
    // The counter next runs on across the rows. For 7 boosters without a heart the split is {4,
    // 3}, so the first row takes boosters 0 to 3 and the second 4 to 6.
    for (size_t r = 0; r < split.size() && r < rows.size(); ++r) {
        if (!rows[r]) continue;
        for (int k = 0; k < split[r] && next < boosters.size(); ++k, ++next) {
            engine::GameObject* icon = engine::Templates::Instantiate(_boosterBasePrefab, rows[r]);
            if (!icon) continue;
            if (auto* positioner = icon->GetComponent<ShopTextItemPositioner>()) positioners.push_back(positioner);
        }
    }
    if (engine::Transform* heart = _heartAndPlusParent.empty() ? nullptr : GetTransform()->Find(_heartAndPlusParent))
        heart->GetGameObject()->SetActive(hasHeart);
    auto* vertical = dynamic_cast<engine::RectTransform*>(Part(_verticalLayoutRectTransform));
    if (!split.empty()) {
        // Two rows in use read entry 1 of each list. The subtraction cannot wrap, because an empty
        // split does not get here.
        const size_t used = split.size() - 1;
        // A list that is too short gives the fallback: 0 for the spacing, the present value for
        // height and offset.
        auto pick = [used](const std::vector<float>& list, float fallback) {
            return used < list.size() ? list[used] : fallback;
        };
        for (size_t r = 0; r < split.size() && r < rows.size(); ++r) {
            if (!rows[r]) continue;
            rows[r]->GetGameObject()->SetActive(true);
            SetSpacing(rows[r], pick(hasHeart ? _spacingWithHeart : _spacing, 0));
        }
        if (vertical) {
            const engine::Vector2 size = vertical->GetSizeDelta();
            vertical->SetSizeDelta({size.x, pick(hasHeart ? _heightWithHeart : _height, size.y)});
            if (hasHeart) {
                const engine::Vector2 pos = vertical->GetAnchoredPosition();
                vertical->SetAnchoredPosition({pick(_offsetWithHeart, pos.x), pos.y});
            }
        }
    }
    // Has to come before the collecting below, since these calls create the text items that
    // CollectShopTextItems looks for.
    for (ShopTextItemPositioner* positioner : positioners) positioner->UpdateVisuals();
    if (engine::Transform* t = _textContainer.empty() ? nullptr : Part(_textContainer))
        if (auto* texts = t->GetComponent<ShopTextContainer>()) {
            texts->CollectShopTextItems();
            texts->UpdateVisuals(rewards);
        }
    if (engine::Transform* t = _spriteUpdaterContainer.empty() ? nullptr : Part(_spriteUpdaterContainer))
        if (auto* sprites = t->GetComponent<SpriteUpdaterContainer>()) {
            // Collected on each call, because the icons just created were not there for an earlier
            // one.
            sprites->CollectSpriteUpdaterItems();
            sprites->UpdateSprites(rewards);
        }
    if (engine::Transform* t = _coinShopTextItem.empty() ? nullptr : Part(_coinShopTextItem))
        if (auto* coins = t->GetComponent<ShopTextItem>()) {
            const auto it = std::find_if(rewards.begin(), rewards.end(),
                                         [](const RewardData& r) { return r.Type == InventoryItemType::Currency1; });
            // A product without coins leaves the coin text unchanged.
            if (it != rewards.end()) coins->UpdateVisuals(*it);
        }
    // Comes last, when icons, texts, spacing and height are all set, so the rebuild works on the
    // final contents.
    if (vertical) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(vertical);
}

void ShopTextContainer::CollectShopTextItems() {
    _items.clear();
    std::vector<engine::Transform*> pending{GetTransform()};
    // Depth first, in hierarchy order; inactive branches hold no text of this product.
    while (!pending.empty()) {
        engine::Transform* t = pending.back();
        pending.pop_back();
        // Skipping an inactive object skips its whole branch, as its children are not added to the
        // list.
        if (!t->GetGameObject()->ActiveSelf()) continue;
        // Held through Tracked, because a text can be destroyed between collecting and filling;
        // UpdateVisuals checks for that.
        if (auto* item = t->GetComponent<ShopTextItem>()) _items.emplace_back(item);
        const auto& children = t->Children();
        // The last entry of pending is taken first, so children are added in reverse. For A with
        // children A1 and A2, followed by B, the visits run A, A1, A2, B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
    }
}

void ShopTextContainer::UpdateVisuals(const std::vector<RewardData>& rewards) {
    const std::vector<RewardData> boosters = Boosters(rewards);
    size_t i = 0;
    for (const RewardData& booster : boosters) {
        // Passes over texts that no longer exist without using up a booster: with a destroyed text
        // followed by two live ones, two boosters go to the live ones.
        for (; i < _items.size() && !_items[i].Get(); ++i) {
        }
        if (i == _items.size()) {
            engine::Log::Error(
                fmt::format("ShopTextContainer on {}: {} boosters, fewer texts", GetName(), boosters.size()));
            return;
        }
        _items[i++].Get()->UpdateVisuals(booster);
    }
}

// Interpolates between the two sizes and rounds. With 30 at height 100 and 50 at height 200, a
// height of 150 gives t = 0.5 and size 40; 80 is held at 30 and 300 at 50. Equal heights would
// divide by zero, so they give the minimum size.
int ShopTextItemPositioner::FontSizeForHeight(float h, float minSize, float minSizeAtHeight, float maxSize,
                                              float maxSizeAtHeight) {
    const float t = minSizeAtHeight == maxSizeAtHeight
                        ? 0.0f
                        : std::clamp((h - minSizeAtHeight) / (maxSizeAtHeight - minSizeAtHeight), 0.0f, 1.0f);
    return static_cast<int>(std::lround(minSize + (maxSize - minSize) * t));
}

void ShopTextItemPositioner::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    constexpr const char* kContext = "ShopTextItemPositioner";
    _textPrefab = F::String(data, "_textPrefab", _textPrefab, kContext);
    _willAutoPositionTextItem = F::Bool(data, "_willAutoPositionTextItem", false, kContext);
    _textItemPositionReference = F::String(data, "_textItemPositionReference", "", kContext);
    _willAutoResizeFont = F::Bool(data, "_willAutoResizeFont", false, kContext);
    _minSize = F::Float(data, "_minSize", 0, kContext);
    _minSizeAtHeight = F::Float(data, "_minSizeAtHeight", 0, kContext);
    _maxSize = F::Float(data, "_maxSize", 0, kContext);
    _maxSizeAtHeight = F::Float(data, "_maxSizeAtHeight", 0, kContext);
}

void ShopTextItemPositioner::UpdateVisuals() {
    const auto& children = GetTransform()->Children();
    if (children.empty()) {
        engine::Log::Error("ShopTextItemPositioner on " + GetName() + ": no child to hold its text");
        return;
    }
    // A second call replaces the text the first one placed.
    if (ShopTextItem* old = _shopTextItem.Get()) engine::GameObject::Destroy(old->GetGameObject());
    // Cleared before the new copy is made, so that shopTextItem() answers null if the template
    // turns out to be unusable.
    _shopTextItem = {};
    engine::GameObject* copy = engine::Templates::Instantiate(_textPrefab, children.front());
    ShopTextItem* item = copy ? copy->GetComponent<ShopTextItem>() : nullptr;
    if (!item) {
        engine::Log::Error("ShopTextItemPositioner on " + GetName() + ": the text template " + _textPrefab +
                           " has no ShopTextItem");
        return;
    }
    _shopTextItem = item;
    auto* rect = copy->GetRectTransform();
    // If the reference is not found, the text keeps the position its template gives it.
    if (_willAutoPositionTextItem && rect)
        if (auto* reference = dynamic_cast<engine::RectTransform*>(GetTransform()->Find(_textItemPositionReference)))
            rect->SetAnchoredPosition(reference->GetAnchoredPosition());
    if (_willAutoResizeFont)
        if (auto* text = copy->GetComponent<engine::Text>()) {
            auto* own = GetGameObject()->GetRectTransform();
            // An icon without a rect counts as height 0.
            const float h = own ? own->GetRect().height : 0.0f;
            text->SetFontSize(FontSizeForHeight(h, _minSize, _minSizeAtHeight, _maxSize, _maxSizeAtHeight));
        }
}

}  // namespace quorlin
