#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/LayerMask.h"
#include "engine/Ray.h"
#include "engine/Vector3.h"

namespace engine {

class BoxCollider;
class Transform;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Transform* transform = nullptr;
    Vector3 point;
    float distance = 0;
};

// Ray casts against the enabled box colliders of active objects whose layer
// is in the mask.
class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest hit; false when nothing is hit. Equal distances go to the
    // collider made first.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        uint32_t layerMask = LayerMask::DefaultRaycastLayers);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              uint32_t layerMask = LayerMask::DefaultRaycastLayers);
};

}  // namespace engine
