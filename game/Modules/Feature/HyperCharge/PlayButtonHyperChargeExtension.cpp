/*
 * Switches two lists of child objects on and off to match the hypercharge state when the menu
 * starts. Start turns both lists off, then either lights the effects from the current state or
 * waits for the activation screen to close. That event is the one path that turns the activation
 * effects on. The lists come from the template and are written back as plain paths.
 */
#include "game/Modules/Feature/HyperCharge/PlayButtonHyperChargeExtension.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "game/Modules/Feature/HyperCharge/HyperChargeHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"

namespace quorlin {
namespace {
// Clearing first makes a second read replace the list instead of adding to it. A missing key or a
// value that is no array leaves it empty, and entries that are not strings are skipped.
void ReadPaths(const nlohmann::json& data, const char* key, std::vector<engine::ChildRef<engine::Transform>>& out) {
    out.clear();
    if (const auto it = data.find(key); it != data.end() && it->is_array())
        for (const auto& path : *it)
            if (path.is_string()) out.emplace_back().SetPath(path.get<std::string>());
}
nlohmann::json WritePaths(const std::vector<engine::ChildRef<engine::Transform>>& refs) {
    // Starting from an array makes an empty list come out as [] and not as null.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& ref : refs) list.push_back(ref.Path());
    return list;
}
}  // namespace

void PlayButtonHyperChargeExtension::Deserialize(const nlohmann::json& data) {
    Component::Deserialize(data);
    ReadPaths(data, "effects", effects);
    ReadPaths(data, "onActivationEffects", onActivationEffects);
}

void PlayButtonHyperChargeExtension::Serialize(nlohmann::json& out) const {
    Component::Serialize(out);
    out["effects"] = WritePaths(effects);
    out["onActivationEffects"] = WritePaths(onActivationEffects);
}

void PlayButtonHyperChargeExtension::Switch(Refs& refs, bool on) {
    for (auto& ref : refs)
        if (engine::Transform* t = ref.Get(*this)) t->GetGameObject()->SetActive(on);
}

bool PlayButtonHyperChargeExtension::AllOn(const Refs& refs) const {
    // An empty list counts as off; without this test the loop would find nothing dark and report
    // true.
    if (refs.empty()) return false;
    for (const auto& ref : refs) {
        const engine::Transform* t = ref.Get(*this);
        if (!t || !t->GetGameObject()->ActiveSelf()) return false;
    }
    return true;
}

bool PlayButtonHyperChargeExtension::AreEffectsOn() const { return AllOn(effects); }
bool PlayButtonHyperChargeExtension::AreActivationEffectsOn() const { return AllOn(onActivationEffects); }

void PlayButtonHyperChargeExtension::Start() {
    Switch(effects, false);
    Switch(onActivationEffects, false);
    const bool afterWin = SceneHandler::GetSceneLoadParameter<bool>(SceneLoadParametersKeys::AfterWin, false);
    // Only the exact count waits: a win that brings it to 12 defers the lights, while 13 takes the
    // ordinary path below.
    if (afterWin && HyperChargeHelper::CumulativeWinCount() == HyperChargeHelper::MAX_WIN_COUNT) {
        _activationClosed = HyperChargeHelper::OnActivationScreenClosed().Subscribe(
            engine::WeakCall(this, &PlayButtonHyperChargeExtension::OnActivationScreenClosed));
        // Leaving here keeps the lights dark until the screen has closed, even if hypercharge
        // already counts as active.
        return;
    }
    Switch(effects, HyperChargeHelper::IsHyperChargeActive());
}

void PlayButtonHyperChargeExtension::OnActivationScreenClosed() {
    Switch(effects, true);
    Switch(onActivationEffects, true);
}

void PlayButtonHyperChargeExtension::OnEventTimeUpdated(int seconds) {
    // Time still left changes nothing, and the activation effects are not touched here.
    if (seconds <= 0) Switch(effects, false);
}

void PlayButtonHyperChargeExtension::OnDestroy() {
    _activationClosed.Reset();
    _timeUpdated.Reset();
}

}  // namespace quorlin
