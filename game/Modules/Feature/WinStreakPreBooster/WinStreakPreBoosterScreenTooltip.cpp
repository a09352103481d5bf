/*
 * Colours one number image per win-streak stage when the tooltip initialises, so that the player's
 * current stage stands out from the others. The image paths and both colours come from the
 * template data and go back out through Serialize.
 */
#include "game/Modules/Feature/WinStreakPreBooster/WinStreakPreBoosterScreenTooltip.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"
#include "game/Modules/Feature/WinStreakPreBooster/WinStreakPreBoosterHelper.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "WinStreakPreBoosterScreenTooltip";
}

void WinStreakPreBoosterScreenTooltip::Init() {
    CustomTooltipBase::Init();
    const int progress = WinStreakPreBoosterHelper::GetProgressCount();
    for (size_t i = 0; i < _stageNumberImages.size(); ++i) {
        // A path that finds no transform, or one without an Image, is skipped. Its place in the
        // list still counts, so the later images keep their stage numbers.
        engine::Transform* t = GetTransform()->Find(_stageNumberImages[i]);
        engine::Image* image = t ? t->GetComponent<engine::Image>() : nullptr;
        if (!image) continue;
        // Stages count from 1 and the list from 0: progress 2 colours index 1, while progress 0
        // leaves all images in the base colour.
        image->SetColor(progress == static_cast<int>(i) + 1 ? _currentStageColor : _baseColor);
    }
}

void WinStreakPreBoosterScreenTooltip::Deserialize(const nlohmann::json& data) {
    CustomTooltipBase::Deserialize(data);
    engine::JsonReader read;
    if (!read.Optional(data, "stageNumberImages", _stageNumberImages))
        engine::Log::Error(std::string(kContext) + ": " + read.Error());
    _baseColor = engine::TemplateFields::Colour(data, "baseColor", _baseColor, kContext);
    _currentStageColor = engine::TemplateFields::Colour(data, "currentStageColor", _currentStageColor, kContext);
}

void WinStreakPreBoosterScreenTooltip::Serialize(nlohmann::json& out) const {
    CustomTooltipBase::Serialize(out);
    out["stageNumberImages"] = _stageNumberImages;
    out["baseColor"] = engine::TemplateFields::Write(_baseColor);
    out["currentStageColor"] = engine::TemplateFields::Write(_currentStageColor);
}

}  // namespace quorlin
