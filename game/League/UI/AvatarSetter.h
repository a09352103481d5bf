#pragma once
#include "engine/Component.h"

namespace quorlin {

// An avatar of the tournament screens: "Icon" and "Frame" images take the
// profile catalogue's elements by index.
class AvatarSetter : public engine::Component {
public:
    void Set(int iconIndex, int frameIndex);
};

}  // namespace quorlin
