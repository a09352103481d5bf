#pragma once
#include <string>

#include "engine/Component.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2Bucket.h"

namespace quorlin {

// A second-kind fly-to-target animation set in a screen template. Object
// fields are child paths from this component's object ("" the object
// itself); particles are template resource paths; sounds are AudioType names.
//   {"type": "CurvedCollect2ParametersMono", "bucket": {"movementObject": "Chest", "goingTo": "Target",
//    "movementDuration": 0.6, "movementCurveY": [[0,0,0,0],[1,1,0,0]], "onHitAudioType": "RewardBoostersHitToButton"}}
class CurvedCollect2ParametersMono : public engine::Component {
public:
    CurvedCollect2Bucket bucket;

    // Plays the bucket as it is now; the result is not kept.
    void Play();

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Awake() override;

private:
    nlohmann::json _fields = nlohmann::json::object();
};

}  // namespace quorlin
