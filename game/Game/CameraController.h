#pragma once
#include "engine/Component.h"

namespace quorlin {

// Frames the carriage on the main camera by the board's width and plays the
// camera's clips at the level's start and end. The whole carriage (walls and
// seat labels) stays between the interface's top bar and the bottom of the
// screen: a tall carriage widens the view beyond the width rule, and the view
// is centred on the band between the bars.
class CameraController : public engine::Component {
public:
    // Columns beyond three widen the view by this much each (at most three of them).
    static constexpr float kSizeStepPerColumn = 0.8333333f;
    static constexpr float kSizeStepPerColumnBig = 0.9266666f;
    static constexpr float kBaseSize = 6.0f;

    // The part of the screen's height the interface's top covers (its large
    // background, 360 of 1920 units), and the room kept around the walls.
    static constexpr float kHudTopShare = 360.0f / 1920.0f;
    // The part the booster bar covers at the bottom (300 of 1920 units).
    static constexpr float kHudBottomShare = 300.0f / 1920.0f;
    static constexpr float kCarriageMargin = 0.3f;

    // The orthographic size for a board by its width; a level of more than eight rows uses the larger step.
    static float SizeFor(int columns, bool bigLevel);

    struct Framing {
        float size;     // orthographic size
        float centreY;  // the camera's height over the board's centre
    };
    // The width rule's size, made larger when the carriage of `rows` x
    // `columns` cells would not fit below the top bar or across a screen of
    // `aspect` (width / height).
    static Framing FrameFor(int rows, int columns, bool bigLevel, float aspect);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameStarted();
    void OnLevelSuccess();
    void OnLevelFailed();
    void OnLevelResumeAfterFailed();
    void Play(const char* clip);
    void Apply(const Framing& framing);
};

}  // namespace quorlin
