#pragma once
#include <optional>

#include "engine/Vector3.h"
#include "game/Modules/Analytics/ParameterDictionary.h"

namespace quorlin {

// The entries of the hub's MoveSuccess, raised by the level controller when a
// walk seats a passenger on its own seat: where that passenger now sits and
// whether that seating won the level. The position travels as the JSON
// object {"x", "y", "z"} (world units).
struct MoveParameters {
    static constexpr const char* MovePosition = "move_position";
    static constexpr const char* GameOver = "game_over";

    static ParameterDictionary MoveSuccess(engine::Vector3 position, bool gameOver);
    // Absent or not a position of three numbers: none.
    static std::optional<engine::Vector3> TryGetMovePosition(const ParameterDictionary& parameters);
    // Absent or not a bool: none.
    static std::optional<bool> TryGetGameOver(const ParameterDictionary& parameters);
};

}  // namespace quorlin
