/*
 * Opens the settings screen when the button beside this component is pressed. Start hooks OnClick
 * to that button, and OnClick sends Source along in new parameters, from which the screen learns
 * where it was opened.
 */
#include "game/Modules/UI/Settings/SettingsButton.h"

#include <array>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin {
namespace {
// The index is the enum value, Menu 0 and Gameplay 1; reading and writing share this order.
constexpr std::array<const char*, 2> kSourceNames{"Menu", "Gameplay"};
}

void SettingsButton::Start() {
    NuboButton* button = GetComponent<NuboButton>();
    if (!button) {
        engine::Log::Error("SettingsButton on \"" + GetName() + "\" has no NuboButton beside it");
        return;
    }
    // Listeners already on the button are dropped first, so that running Start again would not
    // open the popup twice per press.
    button->ClearListeners();
    button->AddListener(engine::WeakCall(this, &SettingsButton::OnClick));
}

void SettingsButton::OnClick() {
    ScreenManager::ShowScreen(ScreenType::SettingsScreen, std::make_shared<SettingsScreenParameters>(Source));
}

void SettingsButton::Deserialize(const nlohmann::json& data) {
    Source = engine::TemplateFields::Enum(data, "Source", Source, kSourceNames, "SettingsButton");
}

void SettingsButton::Serialize(nlohmann::json& out) const {
    out["Source"] = engine::TemplateFields::EnumName(Source, kSourceNames);
}

}  // namespace quorlin
