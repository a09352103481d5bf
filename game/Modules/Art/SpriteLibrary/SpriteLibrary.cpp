/*
 * Reads a sprite library from JSON text and finds entries in it by picture type. Parse keeps valid
 * entries in the order of the text, and Find scans them from the front, so that order decides
 * between entries sharing a type.
 */
#include "game/Modules/Art/SpriteLibrary/SpriteLibrary.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace quorlin {

// The pointer leads into the SpriteData vector, so it stays valid only until that vector changes
// or the library goes.
const quorlin::SpriteData* SpriteLibrary::Find(SpriteType type) const {
    for (const auto& entry : SpriteData)
        if (entry.SpriteType == type) return &entry;
    return nullptr;
}

// Tests the enum's numbers: 6 and 140 are inside, 7 and 143 are not. Renumbering SpriteType means
// changing these bounds too.
bool SpriteLibrary::IsBoosterSpriteType(SpriteType type) {
    const int v = static_cast<int>(type);
    return (v >= 1 && v <= 6) || (v >= 140 && v <= 142);
}

std::optional<SpriteLibrary> SpriteLibrary::Parse(const std::string& text, const std::string& name) {
    // With exceptions turned off, malformed text gives a discarded value, which is no object and
    // so ends in the error below.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    const auto entries = json.is_object() ? json.find("SpriteData") : json.end();
    if (!json.is_object() || entries == json.end() || !entries->is_array()) {
        engine::Log::Error("SpriteLibrary " + name + " is not a sprite library (no \"SpriteData\" list)");
        return std::nullopt;
    }
    SpriteLibrary library;
    for (size_t i = 0; i < entries->size(); ++i) {
        const nlohmann::json& entry = (*entries)[i];
        const std::string where = "SpriteLibrary " + name + " entry " + std::to_string(i);
        const auto type = entry.is_object() ? entry.find("SpriteType") : entry.end();
        // Read wide, so that a huge number cannot wrap onto a known type.
        const int64_t value = type != entry.end() && type->is_number_integer() ? type->get<int64_t>() : -1;
        // The upper bound is checked before the cast to int: 4294967296 would otherwise become 0
        // in a 32-bit int. A missing or non-integer type arrives here as -1.
        if (value < 0 || value > 1'000'000 || !SpriteTypes::IsValid(static_cast<int>(value))) {
            engine::Log::Error(where + ": no known \"SpriteType\"");
            continue;
        }
        quorlin::SpriteData data;
        data.SpriteType = static_cast<SpriteType>(value);
        std::string error;
        const auto sprite = entry.find("Sprite");
        if (sprite == entry.end() || !engine::Sprite::FromJson(*sprite, data.Sprite, error)) {
            // `error` is still empty when the key is missing, since FromJson was not called; that
            // case gets its own text.
            engine::Log::Error(where + ": " + (error.empty() ? std::string("no \"Sprite\"") : error));
            continue;
        }
        library.SpriteData.push_back(std::move(data));
    }
    return library;
}

}  // namespace quorlin
