#pragma once
#include "engine/Component.h"

namespace quorlin {

// The look in a level of a pre-booster the level started with.
class PreBoosterInGameVisualBase : public engine::Component {
public:
    virtual void PlayAnimation() = 0;
};

}  // namespace quorlin
