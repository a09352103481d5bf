#pragma once

namespace quorlin {

// What a screen is opened with; each screen has its own subclass whose name
// ends in ScreenParameters.
class BaseScreenParameters {
public:
    virtual ~BaseScreenParameters() = default;
    // The screen manager could not open the screen these parameters were for
    // (a scene load was under way, the template is missing): parameters that
    // carry a completion action run it here, so no caller waits for ever.
    virtual void OnScreenDropped() {}
};

}  // namespace quorlin
