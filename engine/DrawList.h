#pragma once
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Rect.h"
#include "engine/Text.h"
#include "engine/Vector3.h"

namespace engine {

class Component;

// One thing for the host to draw, already placed on the screen: a quad in
// screen pixels (origin bottom-left) with what fills it. The engine draws
// nothing; a renderer walks DrawList::Collect() in order and paints each
// item over the earlier ones.
struct DrawItem {
    enum class Kind { Sprite, Mesh, Image, Text };
    Kind kind = Kind::Image;
    const Component* source = nullptr;
    Vector3 corners[4];  // bottom-left, top-left, top-right, bottom-right
    Color color;         // alpha already multiplied by canvas groups
    std::string sprite;  // sprite name (Sprite, Image) or shape name (Mesh); "" a plain quad
    bool flipX = false, flipY = false;
    // Images.
    Image::ImageType imageType = Image::ImageType::Simple;
    float fillAmount = 1;
    Image::FillMethod fillMethod = Image::FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Texts; the font size is in pixels (reference units times the canvas scale).
    std::string text;
    float fontSize = 0;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Text::FontStyle fontStyle = Text::FontStyle::Normal;
    std::string font;
    // The clip rectangle in screen pixels, when a mask clips the item.
    bool clipped = false;
    Rect clip;
    // Where it sorts.
    std::string sortingLayer;
    int sortingOrder = 0;
};

class DrawList {
public:
    // Everything visible, in drawing order: world renderers seen by the main
    // camera and interface graphics together, by overlay last, then sorting
    // layer, sorting order, distance from the camera (farther first) and,
    // inside a canvas, the hierarchy's order.
    static std::vector<DrawItem> Collect();
};

}  // namespace engine
