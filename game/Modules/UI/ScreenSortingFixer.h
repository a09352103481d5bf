#pragma once
#include "engine/Component.h"

namespace quorlin {

// A part of a screen that draws with its own renderer or canvas (particles,
// a nested canvas): it is drawn SortingOffset above its screen.
class ScreenSortingFixer : public engine::Component {
public:
    int SortingOffset = 0;

    // {"sortingOffset": 1}
    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
};

}  // namespace quorlin
