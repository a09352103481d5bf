/*
 * Turns the object by speed times frame time, so the pace does not depend on the frame rate: at 50
 * degrees per second, a frame of 0.02 seconds takes 1 degree off the z angle.
 */
#include "game/Modules/UI/TurnerMain.h"

#include "engine/Clock.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"

namespace quorlin {

void TurnerMain::Deserialize(const nlohmann::json& data) {
    rotationSpeed = engine::TemplateFields::Float(data, "rotationSpeed", rotationSpeed, "TurnerMain");
}

void TurnerMain::Update() {
    GetTransform()->Rotate({0, 0, -rotationSpeed * static_cast<float>(engine::Clock::DeltaTime())});
}

}  // namespace quorlin
