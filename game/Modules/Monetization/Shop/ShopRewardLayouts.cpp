#include "game/Modules/Monetization/Shop/ShopRewardLayouts.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/HorizontalOrVerticalLayoutGroup.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/Art/SpriteLibrary/SpriteUpdater.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"

namespace quorlin {
namespace {
std::vector<RewardData> Boosters(const std::vector<RewardData>& rewards) {
    std::vector<RewardData> boosters;
    for (const RewardData& r : rewards)
        if (InventoryHelper::IsBoosterType(r.Type)) boosters.push_back(r);
    return boosters;
}

bool Has(const std::vector<RewardData>& rewards, InventoryItemType type) {
    return std::any_of(rewards.begin(), rewards.end(), [type](const RewardData& r) { return r.Type == type; });
}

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

void SetSize(engine::Transform* t, float width, float height) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) rect->SetSizeDelta({width, height});
}
}  // namespace

void ShopBoosterItem::Prepare(const RewardData& reward) {
    if (auto* icon = GetGameObject()->GetComponentInChildren<SpriteUpdater>(true)) {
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
    if (isSkipAdSpecialOffer) {
        text->SetText(fmt::format("x {}\nTickets", reward.Amount));
        return;
    }
    text->SetText(std::string(isStartingWithX ? "x" : "") + InventoryHelper::GetAmountString(reward));
}

void ShopTextItem::UpdateVisualsForSpecialOffer(const RewardData& reward, int) {
    auto* text = GetComponent<engine::Text>();
    if (text) text->SetText(std::string(isStartingWithX ? "x" : "") + InventoryHelper::GetAmountString(reward));
}

void ShopBoosterLayout::Deserialize(const nlohmann::json& data) {
    items.clear();
    if (auto it = data.find("items"); it != data.end() && it->is_array())
        for (const auto& entry : *it) {
            if (!entry.is_object()) continue;
            items.push_back({engine::TemplateFields::String(entry, "path", "", "ShopBoosterLayout"),
                             engine::TemplateFields::Int(entry, "lineIndex", 0, "ShopBoosterLayout")});
        }
    rows = Strings(data, "rows");
    lifeLayoutGroup = engine::TemplateFields::String(data, "lifeLayoutGroup", "", "ShopBoosterLayout");
    unlimitedLifeContainer = engine::TemplateFields::String(data, "unlimitedLifeContainer", "", "ShopBoosterLayout");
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

engine::Transform* ShopBoosterLayout::Part(const std::string& path) const {
    return path.empty() ? nullptr : GetTransform()->Find(path);
}

void ShopBoosterLayout::Prepare(const std::vector<RewardData>& rewards) {
    const std::vector<RewardData> boosters = Boosters(rewards);
    const int n = static_cast<int>(boosters.size());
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
            const Size& size = list[std::min<size_t>(n, list.size()) - 1];
            SetSize(GetTransform(), size.verticalWith, size.verticalHeight);
            SetSpacing(GetTransform(), size.verticalSpacing);
            for (size_t r = 0; r < rows.size() && r < 2; ++r) SetSpacing(Part(rows[r]), size.horizontalSpacing);
            if (hasLife) {
                SetSize(Part(lifeLayoutGroup), size.lifeWith, size.lifeHeight);
                SetSpacing(Part(lifeLayoutGroup), size.lifeSpacing);
            }
        }
        for (int i = 0; i < n && i < static_cast<int>(items.size()); ++i)
            lastRow = std::max(lastRow, items[i].lineIndex);
    }
    for (size_t r = 0; r < rows.size(); ++r)
        if (engine::Transform* row = Part(rows[r])) row->GetGameObject()->SetActive(static_cast<int>(r) <= lastRow);
    for (size_t i = 0; i < items.size(); ++i) {
        engine::Transform* slot = Part(items[i].path);
        if (!slot) continue;
        const bool shown = static_cast<int>(i) < n;
        slot->GetGameObject()->SetActive(shown);
        if (shown)
            if (auto* item = slot->GetComponent<ShopBoosterItem>()) item->Prepare(boosters[i]);
    }
}

std::vector<int> ShopBoosterObjectPositioner::Distribution(int n, bool hasHeart) {
    if (n <= 0 || n > 9) return {};
    if (n <= 2) return {n};
    if (hasHeart) {
        switch (n) {
            case 3: return {2, 1};
            case 4: return {2, 2};
            case 5:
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
    _boosterBasePrefab = engine::TemplateFields::String(data, "boosterBasePrefab", "", "ShopBoosterObjectPositioner");
    _rows = Strings(data, "rows");
    _heartAndPlusParent = engine::TemplateFields::String(data, "heartAndPlusParent", "", "ShopBoosterObjectPositioner");
    _spacing = Floats(data, "spacing");
    _spacingWithHeart = Floats(data, "spacingWithHeart");
    _height = Floats(data, "height");
    _heightWithHeart = Floats(data, "heightWithHeart");
    _offsetWithHeart = Floats(data, "offsetWithHeart");
}

void ShopBoosterObjectPositioner::Prepare(IAPItemType product) {
    std::vector<engine::Transform*> rows;
    for (const std::string& path : _rows) {
        engine::Transform* row = GetTransform()->Find(path);
        rows.push_back(row);
        if (row)
            for (engine::Transform* child : row->Children()) child->GetGameObject()->SetActive(false);
    }
    const std::vector<RewardData>& rewards = IAPHelper::GetRewards(product);
    const std::vector<RewardData> boosters = Boosters(rewards);
    const bool hasHeart = Has(rewards, InventoryItemType::Life);
    const std::vector<int> split = Distribution(static_cast<int>(boosters.size()), hasHeart);
    if (engine::Transform* heart = _heartAndPlusParent.empty() ? nullptr : GetTransform()->Find(_heartAndPlusParent))
        heart->GetGameObject()->SetActive(hasHeart);
    if (split.empty()) return;
    size_t next = 0;
    for (size_t r = 0; r < split.size() && r < rows.size(); ++r) {
        if (!rows[r]) continue;
        rows[r]->GetGameObject()->SetActive(true);
        for (int k = 0; k < split[r] && next < boosters.size(); ++k, ++next) {
            engine::GameObject* icon = engine::Templates::Instantiate(_boosterBasePrefab, rows[r]);
            if (!icon) continue;
            if (auto* item = icon->GetComponent<ShopBoosterItem>()) item->Prepare(boosters[next]);
        }
    }
    const size_t used = split.size() - 1;
    auto pick = [used](const std::vector<float>& list, float fallback) {
        return used < list.size() ? list[used] : fallback;
    };
    for (size_t r = 0; r < split.size() && r < rows.size(); ++r)
        SetSpacing(rows[r], pick(hasHeart ? _spacingWithHeart : _spacing, 0));
    if (auto* rect = dynamic_cast<engine::RectTransform*>(GetTransform())) {
        const engine::Vector2 size = rect->GetSizeDelta();
        rect->SetSizeDelta({size.x, pick(hasHeart ? _heightWithHeart : _height, size.y)});
        if (hasHeart) {
            const engine::Vector2 pos = rect->GetAnchoredPosition();
            rect->SetAnchoredPosition({pick(_offsetWithHeart, pos.x), pos.y});
        }
    }
}

}  // namespace quorlin
