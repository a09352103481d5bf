#pragma once

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace quorlin {

// What the bar and both screens show of one step, and their one-second
// refresh of the time left.
struct StarCollectionStepView {
    // "p/t" and the slider at p / t for the step's progress before or after
    // the last addition (clamped to the step).
    static void ShowProgress(engine::Text* text, engine::Slider* slider, int stepIndex, bool beforeAdd);
    // The step's picture and amount; nothing for a step that does not exist.
    static void ShowReward(engine::Image* image, engine::Text* amount, int stepIndex);

    // True once a second of unscaled time has gathered since the last true.
    struct SecondTimer {
        float elapsed = 0;
        bool Tick();
    };
};

}  // namespace quorlin
