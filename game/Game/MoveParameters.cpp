/*
 * Packs where a passenger was seated and whether that won the level into a parameter dictionary,
 * and reads both back. The readers test presence and type at each step and return an empty
 * optional instead of a made-up default.
 */
#include "game/Game/MoveParameters.h"

namespace quorlin {

ParameterDictionary MoveParameters::MoveSuccess(engine::Vector3 position, bool gameOver) {
    ParameterDictionary p;
    p.Set(MovePosition, ParamValue::Json({{"x", position.x}, {"y", position.y}, {"z", position.z}}));
    p.Set(GameOver, gameOver);
    return p;
}

std::optional<engine::Vector3> MoveParameters::TryGetMovePosition(const ParameterDictionary& parameters) {
    const ParamValue* v = parameters.TryGet(MovePosition);
    if (!v) return std::nullopt;
    const nlohmann::ordered_json* json = v->TryGet<nlohmann::ordered_json>();
    if (!json || !json->is_object()) return std::nullopt;
    float xyz[3] = {0, 0, 0};
    const char* names[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        const auto it = json->find(names[i]);
        // One missing or non-numeric coordinate rejects the whole position: x and y without z give
        // none, not z = 0.
        if (it == json->end() || !it->is_number()) return std::nullopt;
        xyz[i] = it->get<float>();
    }
    return engine::Vector3{xyz[0], xyz[1], xyz[2]};
}

std::optional<bool> MoveParameters::TryGetGameOver(const ParameterDictionary& parameters) {
    const ParamValue* v = parameters.TryGet(GameOver);
    if (!v) return std::nullopt;
    // A stored false comes back as an optional that holds false, so callers must tell it apart
    // from an empty one.
    if (const bool* b = v->TryGet<bool>()) return *b;
    return std::nullopt;
}

}  // namespace quorlin
