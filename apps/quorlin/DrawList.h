#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Rect.h"

namespace quorlin::host {

// A point in window pixels: origin top-left, y downwards.
struct PixelPoint {
    float x = 0;
    float y = 0;
};

// One thing to draw, already placed in window pixels. The list is built from
// what the engine holds after a frame and drawn as it is; comparing two
// lists tells whether the picture changed at all.
struct DrawItem {
    enum class Kind { Polygon, Outline, Ellipse, Text };
    Kind kind = Kind::Polygon;
    // Polygon and outline: a convex outline in order. Ellipse and text: the
    // four corners of the box (top-left, top-right, bottom-right, bottom-left).
    std::vector<PixelPoint> points;
    engine::Color color;
    // Text only.
    std::string text;
    float fontPixels = 0;
    int alignment = 4;  // engine::TextAnchor, MiddleCenter by default
    bool bold = false;
    bool italic = false;
    bool bestFit = false;
    bool wrap = true;
    // A clip rectangle in window pixels (x, y top-left, width, height) when clipped.
    bool clipped = false;
    engine::Rect clip;
};

struct DrawList {
    engine::Color background = engine::Color::Black();
    std::vector<DrawItem> items;
    // Equal pictures give equal digests.
    uint64_t Digest() const;
};

// The picture of the engine's current state at this pixel size: the world
// through the main camera (renderers and world texts, far first), then every
// canvas graphic in drawing order.
DrawList BuildDrawList(int widthPixels, int heightPixels);

}  // namespace quorlin::host
