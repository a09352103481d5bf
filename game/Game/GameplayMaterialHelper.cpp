/*
 * Supplies the materials, glow colours and top background of a level type from one built-in JSON
 * resource. The first Get loads the whole resource into shared state, and later calls only search
 * that state. A type the resource lacks gets a plain item that is built once and kept, so callers
 * always receive a reference to a stored item.
 */
#include "game/Game/GameplayMaterialHelper.h"

#include <fmt/format.h>

#include <deque>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "engine/TemplateFields.h"

namespace quorlin {
namespace {

constexpr const char* kResource = "Gameplay/LevelTypeMaterialData";

// Get returns references into both containers. The vector grows only during Load, before a
// reference is given out; the deque grows later, and its push_back leaves references to existing
// elements valid, which a vector's would not.
struct State {
    bool loaded = false;
    std::vector<LevelTypeMaterialDataItem> data;
    std::deque<LevelTypeMaterialDataItem> fallbacks;  // one per type asked for in vain
};
State& S() { return engine::StaticState<State>::Get(); }

// A string names an existing material and an object describes one inline. A missing key silently
// gives a new material called fallbackName; a value of another kind gives the same after an error
// is logged.
std::shared_ptr<engine::Material> ReadMaterial(const nlohmann::json& item, const char* key,
                                               const std::string& fallbackName) {
    auto it = item.find(key);
    if (it != item.end() && it->is_string()) return engine::Material::Find(it->get<std::string>());
    if (it != item.end() && it->is_object()) return engine::Material::FromJson(*it, fallbackName);
    if (it != item.end())
        engine::Log::Error(fmt::format("{}: \"{}\" must be a material name or object", kResource, key));
    return std::make_shared<engine::Material>(fallbackName);
}

void Load() {
    // Set before reading, so a missing or broken resource is reported once and not read again on
    // each Get.
    S().loaded = true;
    auto text = engine::Resources::LoadText(kResource);
    // With exceptions turned off, malformed text yields a discarded value, which fails the
    // is_object test below just as the null value for missing text does.
    const nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    // The order matters: operator[] on a const object requires the key to exist, so contains has
    // to come first.
    if (!doc.is_object() || !doc.contains("data") || !doc["data"].is_array()) {
        engine::Log::Error(fmt::format("{} is missing or not a {{\"data\": [...]}} object", kResource));
        return;
    }
    for (const auto& item : doc["data"]) {
        if (!item.is_object()) continue;
        LevelTypeMaterialDataItem d;
        d.Type = static_cast<LevelType>(engine::TemplateFields::Int(item, "Type", 0, kResource));
        // Names the materials the item leaves out: an item of Type 2 without "SeatMat" gets one
        // called "LevelType2Seat".
        const std::string prefix = fmt::format("LevelType{}", static_cast<int>(d.Type));
        d.TrainMat = ReadMaterial(item, "TrainMat", prefix + "Train");
        d.DarkTileMat = ReadMaterial(item, "DarkTileMat", prefix + "DarkTile");
        d.LightTileMat = ReadMaterial(item, "LightTileMat", prefix + "LightTile");
        d.PlateMaterial = ReadMaterial(item, "PlateMaterial", prefix + "Plate");
        d.RowColTextMat = ReadMaterial(item, "RowColTextMat", prefix + "RowColText");
        d.HudTopBackground = engine::TemplateFields::String(item, "HudTopBackground", "", kResource);
        d.LevelTextMat = ReadMaterial(item, "LevelTextMat", prefix + "LevelText");
        d.SeatMat = ReadMaterial(item, "SeatMat", prefix + "Seat");
        d.SelectedSeatMat = ReadMaterial(item, "SelectedSeatMat", prefix + "SelectedSeat");
        d.GridMat = ReadMaterial(item, "GridMat", prefix + "Grid");
        if (auto it = item.find("GlowColors"); it != item.end() && it->is_array()) {
            for (const auto& c : *it) {
                engine::Color colour;
                // A bad colour is dropped, not replaced, so the colours after it move up one
                // index.
                if (engine::TemplateFields::ParseColor(c, colour))
                    d.GlowColors.push_back(colour);
                else
                    engine::Log::Error(fmt::format("{}: a glow colour of level type {} is not a colour", kResource,
                                                   static_cast<int>(d.Type)));
            }
        }
        S().data.push_back(std::move(d));
    }
}

}  // namespace

const LevelTypeMaterialDataItem& GameplayMaterialHelper::Get(LevelType type) {
    if (!S().loaded) Load();
    for (const auto& item : S().data)
        if (item.Type == type) return item;
    // Finding the earlier fallback here keeps the error below to one per type and gives repeated
    // calls the same materials.
    for (const auto& item : S().fallbacks)
        if (item.Type == type) return item;
    engine::Log::Error(fmt::format("{} has no item for level type {}", kResource, static_cast<int>(type)));
    LevelTypeMaterialDataItem plain;
    plain.Type = type;
    // Every material slot is filled, so users of a fallback meet no null material; its GlowColors
    // and HudTopBackground stay empty.
    for (auto* slot :
         {&plain.TrainMat, &plain.DarkTileMat, &plain.LightTileMat, &plain.PlateMaterial, &plain.RowColTextMat,
          &plain.LevelTextMat, &plain.SeatMat, &plain.SelectedSeatMat, &plain.GridMat})
        *slot = std::make_shared<engine::Material>();
    S().fallbacks.push_back(std::move(plain));
    return S().fallbacks.back();
}

}  // namespace quorlin
