#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

// A reference from a component to a component of type T on one of its
// descendants, written in templates as a child path ("Viewport/Content";
// "." is the component's own object). The path is resolved on first use,
// since a template's children do not exist yet when its fields are read.
template <class T>
class ChildRef {
public:
    const std::string& Path() const { return _path; }
    void SetPath(const std::string& path) {
        _path = path;
        _cached = {};
    }
    // Set directly; the path is forgotten.
    void Set(T* target) {
        _cached = Tracked<T>(target);
        _path.clear();
    }
    T* Get(const Component& owner) const {
        if (T* t = _cached.Get()) return t;
        if (_path.empty() || !owner.GetTransform()) return nullptr;
        Transform* at = _path == "." ? owner.GetTransform() : owner.GetTransform()->Find(_path);
        T* found = at ? at->GetGameObject()->template GetComponent<T>() : nullptr;
        _cached = Tracked<T>(found);
        return found;
    }

private:
    std::string _path;
    mutable Tracked<T> _cached;
};

// A template's list of child paths under `key` (entries that are no text are skipped).
template <class T>
std::vector<ChildRef<T>> ReadChildRefs(const nlohmann::json& data, const char* key) {
    std::vector<ChildRef<T>> out;
    if (const auto it = data.find(key); it != data.end() && it->is_array())
        for (const auto& path : *it)
            if (path.is_string()) out.emplace_back().SetPath(path.get<std::string>());
    return out;
}

}  // namespace engine
