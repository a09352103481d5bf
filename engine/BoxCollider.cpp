/*
 * Tests a ray against a box by moving the ray into the object's local space and intersecting it
 * there with three pairs of parallel faces. The fields it reads are the ones Deserialize fills and
 * Serialize writes back.
 */
#include "engine/BoxCollider.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/TemplateFields.h"
#include "engine/Transform.h"

namespace engine {

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, float& distance) const {
    // In the box's local space the box is axis aligned. The map is affine, so
    // the ray's parameter (its world distance, the direction being a unit
    // vector) is the same on both sides.
    const Transform::Matrix toLocal = GetTransform()->WorldToLocal();
    const Vector3 o = toLocal.Apply(ray.origin) - _center;
    // Must not be normalised again: on an object scaled by 2 the local direction is half as long,
    // which keeps t equal to the world distance.
    const Vector3 d = toLocal.ApplyLinear(ray.direction);
    const Vector3 half = _size * 0.5f;
    float tmin = -std::numeric_limits<float>::infinity();
    float tmax = std::numeric_limits<float>::infinity();
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z},
                hs[3] = {std::abs(half.x), std::abs(half.y), std::abs(half.z)};
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces can't be divided by its direction; it either misses
        // outright or leaves the interval alone.
        if (std::abs(ds[axis]) < 1e-12f) {
            if (os[axis] < -hs[axis] || os[axis] > hs[axis]) return false;
            continue;
        }
        float t1 = (-hs[axis] - os[axis]) / ds[axis];
        float t2 = (hs[axis] - os[axis]) / ds[axis];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    // A negative entry means the ray starts inside the box or past it. For a box of size 2, a ray
    // starting 5 units before the centre gets the interval 4 to 6, so distance becomes 4. On a
    // miss distance is left untouched.
    if (tmin < 0 || tmin > maxDistance) return false;
    distance = tmin;
    return true;
}

void BoxCollider::Deserialize(const nlohmann::json& data) {
    _center = TemplateFields::Vec3(data, "center", _center, "BoxCollider");
    _size = TemplateFields::Vec3(data, "size", _size, "BoxCollider");
    _isTrigger = TemplateFields::Bool(data, "isTrigger", _isTrigger, "BoxCollider");
}

void BoxCollider::Serialize(nlohmann::json& out) const {
    out["center"] = TemplateFields::Write(_center);
    out["size"] = TemplateFields::Write(_size);
    out["isTrigger"] = _isTrigger;
}

std::string BoxCollider::Describe() const {
    return fmt::format("box collider {:.2f}x{:.2f}x{:.2f}", _size.x, _size.y, _size.z);
}

}  // namespace engine
