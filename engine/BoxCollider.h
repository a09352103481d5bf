#pragma once
#include "engine/Component.h"
#include "engine/Ray.h"
#include "engine/Vector3.h"

namespace engine {

// A box in the object's local space (centre and size, scaled, rotated and
// moved with the object) that ray casts can hit. It is found on its
// object's layer; a disabled collider or one on an inactive object is not hit.
class BoxCollider : public Component {
public:
    Vector3 GetCenter() const { return _center; }
    void SetCenter(Vector3 c) { _center = c; }
    Vector3 GetSize() const { return _size; }
    void SetSize(Vector3 s) { _size = s; }
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool t) { _isTrigger = t; }

    // The distance along the ray to where it enters the box, if it does so
    // within maxDistance. A ray that starts inside the box does not hit it.
    bool Raycast(const Ray& ray, float maxDistance, float& distance) const;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
    std::string Describe() const override;

private:
    Vector3 _center;
    Vector3 _size = Vector3::One();
    bool _isTrigger = false;
};

}  // namespace engine
