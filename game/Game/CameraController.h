#pragma once
#include "engine/Component.h"

namespace quorlin {

// Frames the carriage on the main camera by the board's width and plays the
// camera's clips at the level's start and end.
class CameraController : public engine::Component {
public:
    // Columns beyond three widen the view by this much each (at most three of them).
    static constexpr float kSizeStepPerColumn = 0.8333333f;
    static constexpr float kSizeStepPerColumnBig = 0.9266666f;
    static constexpr float kBaseSize = 6.0f;

    // The orthographic size for a board; a level of more than eight rows uses the larger step.
    static float SizeFor(int columns, bool bigLevel);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameStarted();
    void OnLevelSuccess();
    void OnLevelFailed();
    void OnLevelResumeAfterFailed();
    void Play(const char* clip);
};

}  // namespace quorlin
