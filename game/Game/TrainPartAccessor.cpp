/*
 * Resolves a stored list of child paths to renderers, and reads and writes that list as JSON. The
 * paths are looked up again at each call, so the result follows the current children.
 */
#include "game/Game/TrainPartAccessor.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"

namespace quorlin {

std::vector<engine::Renderer*> TrainPartAccessor::TrainRenderers() const {
    std::vector<engine::Renderer*> out;
    for (const std::string& path : _trainRelatedRenderers) {
        engine::Transform* t = path.empty() ? GetTransform() : GetTransform()->Find(path);
        engine::Renderer* r = t ? t->GetComponent<engine::Renderer>() : nullptr;
        // A bad path is logged and left out, so the result can be shorter than the list and its
        // positions need not match.
        if (r) {
            out.push_back(r);
        } else {
            engine::Log::Error("TrainPartAccessor: no renderer at \"" + path + "\"");
        }
    }
    return out;
}

void TrainPartAccessor::Deserialize(const nlohmann::json& data) {
    // Cleared first, so data without the key leaves an empty list; entries that are not strings
    // are passed over.
    _trainRelatedRenderers.clear();
    if (auto it = data.find("_trainRelatedRenderers"); it != data.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_string()) _trainRelatedRenderers.push_back(v.get<std::string>());
}

void TrainPartAccessor::Serialize(nlohmann::json& out) const { out["_trainRelatedRenderers"] = _trainRelatedRenderers; }

}  // namespace quorlin
