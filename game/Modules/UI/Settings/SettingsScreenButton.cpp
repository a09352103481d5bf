/*
 * A two-state switch that keeps no copy of its own state: the haptic setting lives in
 * PersistenceManager and the sound setting in AudioManager. A click reads the state, stores the
 * opposite and then reads it back to choose which child objects are shown. Start does the same
 * reading once, so the switch first appears in line with the stored setting.
 */
#include "game/Modules/UI/Settings/SettingsScreenButton.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utils/HapticManager.h"

namespace quorlin {
namespace {
// Indexed by the enum value, Sound 0 and Haptic 1, for both reading and writing.
constexpr std::array<const char*, 2> kTypeNames{"Sound", "Haptic"};

// A missing key quietly gives an empty list, while a value that is not an array is logged and
// gives one too. Entries that are not strings are dropped: ["On", 5] becomes ["On"].
std::vector<std::string> Paths(const nlohmann::json& data, const char* key, const std::string& owner) {
    std::vector<std::string> paths;
    const auto it = data.find(key);
    if (it == data.end()) return paths;
    if (!it->is_array()) {
        engine::Log::Error("SettingsScreenButton on \"" + owner + "\": " + key + " is not a list of child paths");
        return paths;
    }
    for (const auto& p : *it)
        if (p.is_string()) paths.push_back(p.get<std::string>());
    return paths;
}
}  // namespace

void SettingsScreenButton::Start() {
    if (NuboButton* button = GetComponent<NuboButton>()) {
        button->ClearListeners();
        button->AddListener(engine::WeakCall(this, &SettingsScreenButton::OnClick));
    } else {
        engine::Log::Error("SettingsScreenButton on \"" + GetName() + "\" has no NuboButton beside it");
    }
    // Runs even without a button, so the switch still shows the right state though it cannot be
    // pressed.
    RefreshState();
}

// Sound is judged by the audio flag alone, though SetState writes the music flag too. With audio
// on and music off, the next press turns both off.
bool SettingsScreenButton::GetState() const {
    switch (buttonType) {
        case SettingsScreenButtonType::Haptic:
            return PersistenceManager::Get(HapticManager::PersistedTypes::HapticsEnabled);
        case SettingsScreenButtonType::Sound: return AudioManager::IsAudioOn();
    }
    // Reached only for a number outside the two enumerators; such a switch reads as off and
    // SetState stores nothing for it.
    return false;
}

void SettingsScreenButton::SetState(bool on) {
    ShowStates(on);
    switch (buttonType) {
        case SettingsScreenButtonType::Haptic:
            PersistenceManager::Set(HapticManager::PersistedTypes::HapticsEnabled, on);
            break;
        case SettingsScreenButtonType::Sound:
            // One switch for both.
            AudioManager::SetIsAudioOn(on);
            AudioManager::SetIsMusicOn(on);
            break;
    }
}

void SettingsScreenButton::RefreshState() { ShowStates(GetState()); }

// The second read shows what was really stored, so the display follows the setting and not the
// request.
void SettingsScreenButton::OnClick() {
    SetState(!GetState());
    RefreshState();
}

// The off list is handled last, so a path named in both lists ends up hidden when the switch is
// on. A missing child is logged and the rest still change.
void SettingsScreenButton::ShowStates(bool on) {
    auto show = [this](const std::vector<std::string>& paths, bool active) {
        for (const std::string& path : paths) {
            if (engine::Transform* t = GetTransform()->Find(path))
                t->GetGameObject()->SetActive(active);
            else
                engine::Log::Error("SettingsScreenButton on \"" + GetName() + "\": no state object " + path);
        }
    };
    show(enabledStates, on);
    show(disabledStates, !on);
}

void SettingsScreenButton::Deserialize(const nlohmann::json& data) {
    buttonType = engine::TemplateFields::Enum(data, "buttonType", buttonType, kTypeNames, "SettingsScreenButton");
    // Both lists are replaced whole, so a key absent from the data empties its list.
    enabledStates = Paths(data, "enabledStates", GetName());
    disabledStates = Paths(data, "disabledStates", GetName());
}

void SettingsScreenButton::Serialize(nlohmann::json& out) const {
    out["buttonType"] = engine::TemplateFields::EnumName(buttonType, kTypeNames);
    out["enabledStates"] = enabledStates;
    out["disabledStates"] = disabledStates;
}

}  // namespace quorlin
