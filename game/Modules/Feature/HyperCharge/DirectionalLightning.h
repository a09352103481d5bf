#pragma once
#include <functional>

#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace engine {
class TrailRenderer;
}

namespace quorlin {

// A zig-zag lightning bolt: its trail follows `pieceCount` straight pieces
// from a start to a target, each piece ending on the straight line with a
// random sideways (x) and lengthwise (y) offset, the last piece exactly on
// the target. It draws on the sorting layer "Collect", above the board.
//   {"type": "DirectionalLightning", "pieceCount": 14, "pieceDuration": 0.05, "xRandomRange": 3,
//    "yRandomRange": 1, "trailRenderer": path}
class DirectionalLightning : public engine::Component {
public:
    static constexpr const char* SortingLayerName = "Collect";
    // The pause after the bolt has arrived, before it reports completion.
    static constexpr float EndPause = 0.5f;

    // Places the bolt at `start`, shows it and runs the zig-zag; `onComplete`
    // runs EndPause seconds after the arrival (not when the bolt is destroyed first).
    void MoveTween(engine::Vector3 start, engine::Vector3 target, std::function<void()> onComplete);

    int PieceCount() const { return pieceCount; }
    float PieceDuration() const { return pieceDuration; }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int pieceCount = 14;
    float pieceDuration = 0.05f;
    float xRandomRange = 3;
    float yRandomRange = 1;
    engine::ChildRef<engine::TrailRenderer> trailRenderer;
};

}  // namespace quorlin
