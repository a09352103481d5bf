/*
 * Keeps a list of screen numbers in a parameter dictionary as one JSON array. Add writes back an
 * extended copy, and Get turns the array into screen types.
 */
#include "game/Modules/UI/IntroScreens.h"

#include "engine/Log.h"

namespace quorlin {

void IntroScreens::Add(ParameterDictionary& parameters, ScreenType type) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    if (const ParamValue* v = parameters.TryGet(Key)) {
        const nlohmann::ordered_json* json = v->TryGet<nlohmann::ordered_json>();
        if (!json || !json->is_array()) {
            engine::Log::Error(std::string("IntroScreens: \"") + Key + "\" holds no list; " +
                               std::string(ScreenTypeName(type)) + " is not added");
            return;
        }
        list = *json;
    }
    // With 4 stored, adding 7 gives [4, 7]; a type added twice is listed twice.
    list.push_back(static_cast<int>(type));
    parameters.Set(Key, ParamValue::Json(std::move(list)));
}

std::vector<ScreenType> IntroScreens::Get(const ParameterDictionary& parameters) {
    std::vector<ScreenType> screens;
    const ParamValue* v = parameters.TryGet(Key);
    const nlohmann::ordered_json* json = v ? v->TryGet<nlohmann::ordered_json>() : nullptr;
    if (!json || !json->is_array()) return screens;
    // Entries that are not whole numbers are skipped; the rest keep their order.
    for (const auto& item : *json)
        if (item.is_number_integer()) screens.push_back(static_cast<ScreenType>(item.get<int>()));
    return screens;
}

}  // namespace quorlin
