/*
 * Decides which parts of the settings popup are visible and what its buttons do. Prepare records
 * where the popup was opened, which governs the home button's visibility and later whether a press
 * on it also hides the popup. Start wires the buttons and hides the info text, which
 * OnInfoTriggerClicked toggles. Parts are looked up by path at each use instead of being cached.
 */
#include "game/Modules/UI/Settings/SettingsScreen.h"

#include <optional>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Monetization/EndGameOffer/FailWarningHelper.h"
#include "game/Modules/Monetization/Lives/LifeSystemHelper.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"

namespace quorlin {
namespace {
// A path that finds nothing comes back as null, so callers test the result and skip a missing
// part.
engine::GameObject* Part(const engine::Component& screen, const char* path) {
    engine::Transform* t = screen.GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}
}  // namespace

void SettingsScreen::Start() {
    if (auto* home = ChildComponent<NuboButton>(*this, "Popup/HomeButtonParent/HomeButton"))
        home->AddListener(engine::WeakCall(this, &SettingsScreen::OnHomeButtonClick));
    WireScreenButton(*this, "Popup/ExitButton", engine::WeakCall(this, [](SettingsScreen& s) { s.HideScreen(); }));
    WireScreenButton(*this, "Popup/InfoButton", engine::WeakCall(this, &SettingsScreen::OnInfoTriggerClicked));
    if (engine::GameObject* info = Part(*this, "Popup/InfoText")) {
        // The A/B tests' status text joins with the A/B module; until then
        // there is nothing to tell support.
        if (auto* text = info->GetComponent<engine::Text>()) text->SetText("");
        info->SetActive(false);
    }
}

void SettingsScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    // The cast gives null for a null pointer as well as for parameters of another class. Both
    // cases log and fall back to Menu, which hides the home button.
    const auto* own = dynamic_cast<const SettingsScreenParameters*>(parameters.get());
    if (!own) engine::Log::Error("SettingsScreen opened without SettingsScreenParameters; it opens as the menu's");
    source = own ? own->source : SettingsScreenOpenSource::Menu;
    // Both conditions are needed: with a start level of 10, a popup opened in a level shows the
    // button at index 10 but not at 9. SetActive runs in either case, so nothing is left over from
    // an earlier opening.
    if (engine::GameObject* home = Part(*this, "Popup/HomeButtonParent"))
        home->SetActive(source == SettingsScreenOpenSource::Gameplay &&
                        LevelHelper::GetLevelIndex() >= ConfigSystem::GetInt(ConfigKey::SagaStartLevel));
    // Hearts are hidden while the unlimited-life item has any amount left, even if the life system
    // is active.
    if (engine::GameObject* hearts = Part(*this, "Popup/HeartContainer"))
        hearts->SetActive(LifeSystemHelper::IsLifeSystemActive() &&
                          InventoryHelper::GetInventoryItem(InventoryItemType::UnlimitedLifeTimed) <= 0);
}

// If a quit warning is due, the quit screen is shown and no Quit event is sent from here;
// otherwise the event goes out at once.
void SettingsScreen::OnHomeButtonClick() {
    if (FailWarningHelper::ShouldShowQuitWarning())
        ScreenManager::ShowScreen(ScreenType::QuitScreen);
    else
        GameEventHubHelper::TriggerEvent(GameEventType::Quit, nullptr, std::nullopt);
    // From a level it stays under the quit screen or the scene change.
    if (source != SettingsScreenOpenSource::Gameplay) HideScreen();
}

void SettingsScreen::OnInfoTriggerClicked() {
    const double t = engine::Clock::Time();
    if (t - lastPressedTime > tapInterval) {
        lastPressedTime = t;
        pressCount = 1;
        return;
    }
    ++pressCount;
    lastPressedTime = t;
    if (pressCount < 3) return;
    if (engine::GameObject* info = Part(*this, "Popup/InfoText")) info->SetActive(!info->ActiveSelf());
    // Without this reset a fourth quick tap would count 4 and toggle the text again; now it begins
    // a new series.
    lastPressedTime = 0;
    pressCount = 0;
}

}  // namespace quorlin
