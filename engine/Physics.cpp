/*
 * Casts a ray by testing the box colliders the object search returns one by one, then sorting the
 * hits; the single-hit call takes the first of that list.
 */
#include "engine/Physics.h"

#include <algorithm>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    for (BoxCollider* c : GameObject::FindObjectsOfType<BoxCollider>()) {
        const int layer = c->GetGameObject()->GetLayer();
        // Layer n is bit n of the mask: layer 3 needs the bit worth 8.
        if ((layerMask & (1u << layer)) == 0) continue;
        float d = 0;
        if (!c->Raycast(ray, maxDistance, d)) continue;
        hits.push_back({c, c->GetTransform(), ray.GetPoint(d), d});
    }
    // Stable, so hits at equal distance keep the search order, which decides the one Raycast
    // returns.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

}  // namespace engine
