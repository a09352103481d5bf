#pragma once
#include "engine/Color.h"

namespace quorlin {

// The three colours of a saga cell's road piece.
struct TrackColor {
    engine::Color Color = engine::Color::White();
    engine::Color ShadowColor = engine::Color::White();
    engine::Color SideLightColor = engine::Color::White();
};

}  // namespace quorlin
