#pragma once
#include <string>

namespace engine {

class GameObject;

// What a description shows beyond its default: every active object, indented
// under its parent, with its layer and tag when set, its position, and a line
// for each enabled component that has something to show (an image's sprite
// and colour, a text's string, a button, a canvas's sorting).
struct DescribeOptions {
    // Each object by its whole path from its root ("ScreenCanvas/Popup/OkButton"),
    // the way scripts and Transform::Find name it, instead of its name alone.
    bool Paths = false;
    // Inactive objects too, marked "(inactive)", with what is below them.
    bool Inactive = false;
};

// A readable text of what the loaded scenes hold. For tests, the headless
// host's scripts and debugging.
std::string DescribeScene(const DescribeOptions& options = {});
// The same for one object and what is below it; with Paths, the paths start
// at its root.
std::string DescribeObject(const GameObject& object, const DescribeOptions& options = {});

}  // namespace engine
