/*
 * Picks one of two ribbon looks by asking whether the free multiplier can be given now, then
 * writes sprites and a timer text to named child parts. The sprite names come from Deserialize, so
 * that has to run before Prepare can change an image. Prepare applies what holds at the moment of
 * the call and does not follow later changes.
 */
#include "game/Modules/Feature/Multiplier/X2MultiplierVisualUpdater.h"

#include "engine/Image.h"
#include "engine/Text.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"

namespace quorlin {
namespace {
void ReadPair(const nlohmann::json& data, const char* key, std::array<std::string, 2>& out) {
    // A missing key, a short array or a non-string entry leaves the slot as it was: ["a"] sets
    // slot 0 and keeps slot 1.
    const auto it = data.find(key);
    if (it == data.end() || !it->is_array()) return;
    for (size_t i = 0; i < out.size() && i < it->size(); ++i)
        if ((*it)[i].is_string()) out[i] = (*it)[i].get<std::string>();
}
}  // namespace

void X2MultiplierVisualUpdater::Deserialize(const nlohmann::json& data) {
    Component::Deserialize(data);
    ReadPair(data, "ribbonSprites", ribbonSprites);
    ReadPair(data, "ribbonBackSprites", ribbonBackSprites);
}

void X2MultiplierVisualUpdater::Serialize(nlohmann::json& out) const {
    Component::Serialize(out);
    out["ribbonSprites"] = ribbonSprites;
    out["ribbonBackSprites"] = ribbonBackSprites;
}

void X2MultiplierVisualUpdater::Prepare() {
    const size_t look = MultiplierManager::CanGiveFreeMultiplier() ? 1 : 0;
    // An absent child or an empty sprite name is skipped, so the image keeps the sprite it has.
    if (auto* ribbon = ChildComponent<engine::Image>(*this, "Ribbon"); ribbon && !ribbonSprites[look].empty())
        ribbon->SetSprite(ribbonSprites[look]);
    if (auto* back = ChildComponent<engine::Image>(*this, "RibbonBack"); back && !ribbonBackSprites[look].empty())
        back->SetSprite(ribbonBackSprites[look]);
    if (auto* text = ChildComponent<engine::Text>(*this, "TimeText"))
        text->SetText(MultiplierManager::GetX2MultiplierTimerString());
}

}  // namespace quorlin
