#pragma once
#include <vector>

#include "engine/Object.h"
#include "game/Game/LevelType.h"
#include "game/Modules/UI/Saga/TrackColor.h"

namespace engine {
class GameObject;
}

namespace quorlin {

// One look of a saga cell: its colours and the extra objects shown with it.
struct TrackData {
    quorlin::LevelType LevelType = quorlin::LevelType::Normal;
    std::vector<engine::Tracked<engine::GameObject>> AdditionalObjects;
    quorlin::TrackColor TrackColor;
};

}  // namespace quorlin
