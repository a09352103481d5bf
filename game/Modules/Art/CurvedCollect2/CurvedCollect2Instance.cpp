/*
 * Turns the action lists of a template into callable functions and runs them on request.
 * Deserialize checks each entry, binds it to this instance and adds it to the list of its phase,
 * while keeping the raw JSON for Serialize. Invoke runs a list in order, and each template action
 * looks up its child object only at that moment.
 */
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2Instance.h"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace quorlin {
namespace {
// The order must match the array of list pointers in Deserialize, since one index picks both the
// key and the list that receives its actions.
constexpr std::array<const char*, 7> kLists = {
    "preMovementStartActions",  "preMovementLateStartActions",  "movementStartActions", "movementLateStartActions",
    "postMovementStartActions", "postMovementLateStartActions", "onCompleteActions"};

// One template action, bound to the instance that runs it: it acts on the
// object found when it runs, so a copy acts on its own children.
CurvedCollect2Instance::Action MakeAction(CurvedCollect2Instance* owner, const nlohmann::json& entry,
                                          const std::string& where) {
    if (!entry.is_object() || !entry.contains("object") || !entry["object"].is_string() ||
        !(entry.contains("active") || entry.contains("play"))) {
        engine::Log::Error("CurvedCollect2Instance: an action of " + where +
                           " is not {\"object\": path, \"active\": bool} or {\"object\": path, \"play\": name}");
        // An empty function marks a rejected entry; Deserialize drops it and goes on with the next
        // one.
        return {};
    }
    const std::string path = entry["object"].get<std::string>();
    // The optional keeps an explicit false, which hides the object, apart from a missing or
    // non-boolean value, which leaves its state alone.
    const std::optional<bool> active =
        entry.contains("active") && entry["active"].is_boolean() ? std::optional<bool>(entry["active"]) : std::nullopt;
    const std::string play =
        entry.contains("play") && entry["play"].is_string() ? entry["play"].get<std::string>() : "";
    // A tracked reference, because a copied action can outlive the instance; it then does nothing.
    engine::Tracked<CurvedCollect2Instance> self(owner);
    return [self, path, active, play] {
        CurvedCollect2Instance* instance = self.Get();
        if (!instance) return;
        engine::Transform* t = path == "." ? instance->GetTransform() : instance->GetTransform()->Find(path);
        if (!t) {
            engine::Log::Error("CurvedCollect2Instance: no child \"" + path + "\" for an action");
            return;
        }
        engine::GameObject* object = t->GetGameObject();
        // Activation comes before playing, so one entry can show an object and start its
        // animation.
        if (active) object->SetActive(*active);
        if (!play.empty()) {
            if (auto* animator = object->GetComponent<engine::Animator>())
                animator->Play(play);
            else if (auto* animation = object->GetComponent<engine::Animation>())
                animation->Play(play);
            else
                engine::Log::Error("CurvedCollect2Instance: \"" + path + "\" has nothing to play " + play);
        }
    };
}
}  // namespace

void CurvedCollect2Instance::Invoke(const ActionList& actions) {
    // A copy: an action may change the list it belongs to.
    const ActionList run = actions;
    for (const Action& action : run)
        if (action) action();
}

void CurvedCollect2Instance::Deserialize(const nlohmann::json& data) {
    ActionList* lists[] = {&preMovementStartActions,  &preMovementLateStartActions, &movementStartActions,
                           &movementLateStartActions, &postMovementStartActions,    &postMovementLateStartActions,
                           &onCompleteActions};
    // Functions cannot be turned back into JSON, so the source lists are kept for Serialize.
    // Actions added by code are therefore not written out.
    _templateActions = nlohmann::json::object();
    for (size_t i = 0; i < kLists.size(); ++i) {
        const auto it = data.find(kLists[i]);
        if (it == data.end()) continue;
        if (!it->is_array()) {
            engine::Log::Error(std::string("CurvedCollect2Instance: \"") + kLists[i] + "\" is not a list");
            continue;
        }
        // Stored whole before its entries are checked, so rejected entries are written back too.
        _templateActions[kLists[i]] = *it;
        for (const auto& entry : *it)
            if (Action action = MakeAction(this, entry, kLists[i])) lists[i]->push_back(std::move(action));
    }
}

void CurvedCollect2Instance::Serialize(nlohmann::json& out) const {
    for (const auto& [key, value] : _templateActions.items()) out[key] = value;
}

}  // namespace quorlin
