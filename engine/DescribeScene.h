#pragma once
#include <string>

namespace engine {

class GameObject;

// A readable text of what the loaded scenes hold: every active object,
// indented under its parent, with its layer and tag when set, its position,
// and a line for each enabled component that has something to show (an
// image's sprite and colour, a text's string, a button, a canvas's sorting).
// For tests, the headless host and debugging.
std::string DescribeScene();
// The same for one object and what is below it.
std::string DescribeObject(const GameObject& object);

}  // namespace engine
