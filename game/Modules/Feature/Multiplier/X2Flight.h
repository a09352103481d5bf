#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/Modules/Utility/Collectible/RewardTargetType.h"

namespace engine {
class RectTransform;
}

namespace quorlin {

// The flight of a claimed x2 icon, shared by the x2 pop-up and the x2
// introduction: "collectTime" and "collectPrefab" (the flying copy; the
// start object itself flies without one) from the screen's template.
struct X2Flight {
    float collectTime = 0.8f;
    std::string collectPrefab;

    void Read(const nlohmann::json& data, const char* context);
    void Write(nlohmann::json& out) const;
    // Flies from `start` to the scene's target of `target`; `onLanded` runs
    // exactly once: when the flight ends however it ends, or at once when
    // there is no start or no such target (the landed target's own
    // reaction has run by then).
    void Fly(engine::RectTransform* start, RewardTargetType target, std::function<void()> onLanded) const;
};

}  // namespace quorlin
