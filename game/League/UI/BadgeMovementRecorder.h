#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Transform;
}

namespace quorlin {

// Authoring tool that records falling badges for the replay of the
// participating screen: while enabled it samples every registered badge's
// world position and rotation on every third frame, and at frame 300 writes
// the records as the "BadgeMovementData" resource to `outputPath` (relative to
// the working folder) and stops. Nothing in the game registers badges.
class BadgeMovementRecorder : public engine::Component {
public:
    static constexpr int SampleEvery = 3;
    static constexpr int LastFrame = 300;

    std::string outputPath = "Assets/Modules/UI/SuccessScreen/Physics/BadgeMovementData.json";

    // Gives the badge an empty record; a second call clears it.
    static void RegisterBadge(engine::Transform* badge);
    // The badges registered and alive, in registration order.
    static size_t RegisteredCount();

    void Deserialize(const nlohmann::json& data) override;  // {"outputPath"}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Record();
    engine::RoutineHandle _routine;
};

}  // namespace quorlin
