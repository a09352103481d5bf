/*
 * Turns the stored JSON fields of the menu's Play button into live references, paints the current
 * level and its type on it, and loads the game scene on a click. Awake resolves the child paths
 * that Deserialize kept and hooks up the menu flow, the x2 multiplier and the animation event;
 * OnEnable repaints from LevelHelper. Two flags carry state between calls: isX2Enabled pairs the
 * showing of the x2 effect with its hiding, and _sceneLoadInProgress blocks clicks once a load has
 * begun. A click passes the entry check, the pre-booster setting and the level type, in that
 * order.
 */
#include "game/Modules/UI/Saga/MenuPlayButton.h"

#include <string>

#include "engine/Animation.h"
#include "engine/AnimationEvents.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/GameType.h"
#include "game/Game/LevelType.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/UI/Saga/SurvivorAdapter.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/UI/ScreenType.h"
#include "game/Modules/Utility/Config/ConfigKey.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/EnterGameplay/EnterGameplayHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/MenuFlow/MenuFlowManagerBase.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"
#include "game/Modules/Utility/SceneHandler/SceneType.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "MenuPlayButton";

engine::GameObject* ChildObject(const engine::Transform* root, const std::string& path) {
    // An empty path means the template does not use this part, so it yields null without an error;
    // a path that leads nowhere is logged.
    if (path.empty()) return nullptr;
    engine::Transform* t = root->Find(path);
    if (!t) engine::Log::Error("MenuPlayButton: no child \"" + path + "\"");
    return t ? t->GetGameObject() : nullptr;
}

// Keeps one slot per list entry, null where the entry is no string or finds no child.
// UpdateVisuals matches slots to level types by index, so dropping a bad entry would shift the
// later ones to the wrong type.
std::vector<engine::Tracked<engine::GameObject>> ChildObjects(const engine::Transform* root, const nlohmann::json& data,
                                                              const char* key) {
    std::vector<engine::Tracked<engine::GameObject>> out;
    const auto it = data.find(key);
    if (it == data.end() || !it->is_array()) return out;
    for (const auto& path : *it)
        out.emplace_back(path.is_string() ? ChildObject(root, path.get<std::string>()) : nullptr);
    return out;
}

void SetActive(const engine::Tracked<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

// Only stores the data; the paths in it are looked up in Awake. Serialize writes the same fields
// back, without the type name.
void MenuPlayButton::Deserialize(const nlohmann::json& data) {
    _fields = data;
    _fields.erase("type");
}

void MenuPlayButton::Serialize(nlohmann::json& out) const {
    for (const auto& [key, value] : _fields.items()) out[key] = value;
}

void MenuPlayButton::Awake() {
    const engine::Transform* root = GetTransform();
    animator = engine::Tracked<engine::Animator>(GetComponent<engine::Animator>());
    _button = engine::Tracked<NuboButton>(GetComponent<NuboButton>());
    levelTypeVisuals = ChildObjects(root, _fields, "levelTypeVisuals");
    levelTypeTexts = ChildObjects(root, _fields, "levelTypeTexts");
    for (const auto& object : ChildObjects(root, _fields, "levelTexts"))
        levelTexts.emplace_back(object.Get() ? object->GetComponent<engine::Text>() : nullptr);
    levelNamesParent = ChildObject(root, engine::TemplateFields::String(_fields, "levelNamesParent", "", kContext));
    x2VFX = ChildObject(root, engine::TemplateFields::String(_fields, "x2VFX", "", kContext));
    if (engine::GameObject* hit =
            ChildObject(root, engine::TemplateFields::String(_fields, "x2HitAnimation", "", kContext)))
        x2HitAnimation = engine::Tracked<engine::Animation>(hit->GetComponent<engine::Animation>());

    // The callbacks capture this, so their handles are kept in members of the component.
    _subscriptions.Add(MultiplierManager::onX2MultiplierActivated().Subscribe(
        [this](bool isAfterAnim, bool isGoingToPlayButton) { EnableX2VFX(isAfterAnim, isGoingToPlayButton); }));
    // This tracker is registered apart from _subscriptions and has to be taken off by hand in
    // OnDestroy, with the same item type and handle.
    _x2Tracker =
        InventoryHelper::RegisterTracker(InventoryItemType::X2Multiplier, [this](int count) { TrackX2(count); });
    _subscriptions.Add(MenuFlowManagerBase::OnFlowStarted().Subscribe([this] { OnFlowStarted(); }));
    _subscriptions.Add(MenuFlowManagerBase::OnFlowInputEnable().Subscribe([this] { OnFlowInputEnable(); }));
    // The clip "UpdatePlayButtonVisuals" raises this event at the moment the new look should
    // appear; PlayProgressAnimation relies on it.
    _subscriptions.Add(
        engine::AnimationEvents::Subscribe(GetGameObject(), "UpdateVisualsForAnimation",
                                           [this](const engine::AnimationEvent&) { UpdateVisualsForAnimation(); }));
}

void MenuPlayButton::Start() {
    if (NuboButton* button = _button.Get()) button->AddListener([this] { OnButtonClicked(); });
    // A multiplier already owned when the menu opens shows its effect at once, without the hit
    // animation. The flag must be set too, or TrackX2 would ignore the later drop to zero and
    // leave the effect on.
    if (InventoryHelper::GetInventoryItem(InventoryItemType::X2Multiplier) > 0) {
        SetActive(x2VFX, true);
        isX2Enabled = true;
    }
}

void MenuPlayButton::OnEnable() {
    PlayNormalAnim();
    SetLevelTexts();
    UpdateVisuals(false);
}

void MenuPlayButton::OnDestroy() {
    if (NuboButton* button = _button.Get()) button->ClearListeners();
    InventoryHelper::RemoveTracker(InventoryItemType::X2Multiplier, _x2Tracker);
}

// Does nothing when there is no Animator or it lacks the state, so a template may leave out the
// press and normal clips.
void MenuPlayButton::Play(const char* state) {
    engine::Animator* a = animator.Get();
    if (a && a->HasState(state)) a->Play(state);
}

void MenuPlayButton::PlayNormalAnim() { Play("PlayButtonNormal"); }
void MenuPlayButton::PlayPressAnim() { Play("PlayButtonPressed"); }

// Level 12 gives "LEVEL 12" on every label found; null slots are skipped.
void MenuPlayButton::SetLevelTexts() {
    const std::string text = LevelTextPrefix + std::to_string(LevelHelper::GetLevelIndex());
    for (const auto& label : levelTexts)
        if (engine::Text* t = label.Get()) t->SetText(text);
}

// Shows one entry of each list and hides the rest. Type 2 turns on levelTypeVisuals[2] and
// levelTypeTexts[1], since the texts start at type 1; type 0 therefore has a visual but no text.
// The parent of the names is hidden for Normal levels.
void MenuPlayButton::UpdateVisuals(bool) {
    const int type = static_cast<int>(LevelHelper::GetLevelType(LevelHelper::GetLevelIndex()));
    SetActive(levelNamesParent, type != static_cast<int>(LevelType::Normal));
    for (size_t i = 0; i < levelTypeVisuals.size(); ++i) SetActive(levelTypeVisuals[i], type == static_cast<int>(i));
    for (size_t i = 0; i < levelTypeTexts.size(); ++i) SetActive(levelTypeTexts[i], type == static_cast<int>(i) + 1);
}

void MenuPlayButton::UpdateVisualsForAnimation() { UpdateVisuals(false); }

// A Normal level keeps the look it already has. For other types the clip is started and the
// visuals change when its event calls UpdateVisualsForAnimation.
void MenuPlayButton::PlayProgressAnimation() {
    if (LevelHelper::GetLevelType(LevelHelper::GetLevelIndex()) == LevelType::Normal) return;
    engine::Animator* a = animator.Get();
    if (a && a->HasState("UpdatePlayButtonVisuals")) {
        a->Play("UpdatePlayButtonVisuals");
    } else {
        // Without the clip its event would never come.
        UpdateVisuals(false);
    }
}

// Locks the button while the menu flow runs its steps; OnFlowInputEnable is the counterpart that
// unlocks it.
void MenuPlayButton::OnFlowStarted() {
    if (NuboButton* button = _button.Get()) button->SetInteractable(false);
}

void MenuPlayButton::OnFlowInputEnable() {
    if (NuboButton* button = _button.Get()) button->SetInteractable(true);
}

// Reacts only to the call made after the multiplier's own animation; a call with isAfterAnim false
// changes nothing. The hit clip plays only if the multiplier flew to this button, but the effect
// comes on either way.
void MenuPlayButton::EnableX2VFX(bool isAfterAnim, bool isGoingToPlayButton) {
    if (!isAfterAnim) return;
    if (isGoingToPlayButton) {
        if (engine::Animation* hit = x2HitAnimation.Get()) hit->Play();
    }
    SetActive(x2VFX, true);
    isX2Enabled = true;
}

// Only the drop to zero matters: going from 2 to 1 keeps the effect, going from 1 to 0 hides it
// and clears the flag, so further zero reports do nothing.
void MenuPlayButton::TrackX2(int count) {
    if (count != 0 || !isX2Enabled) return;
    isX2Enabled = false;
    SetActive(x2VFX, false);
}

void MenuPlayButton::OnButtonClicked() {
    // The flag is not cleared again in this class, so after the first load a double tap cannot
    // start a second one.
    if (_sceneLoadInProgress) return;
    if (!EnterGameplayHelper::TryEnterGameplay()) return;
    // Returns without setting _sceneLoadInProgress, so the button still answers when the player
    // leaves that screen without playing. The level type is not looked at on this path.
    if (ConfigSystem::GetBool(ConfigKey::PreBoosterEnabled)) {
        // The pre-booster screen starts the level itself.
        ScreenManager::ShowScreen(ScreenType::PreBoosterScreen);
        return;
    }
    const int levelIndex = LevelHelper::GetLevelIndex();
    const LevelType type = LevelHelper::GetLevelType(levelIndex);
    switch (type) {
        case LevelType::Normal:
        case LevelType::Medium:
        case LevelType::Hard:
        case LevelType::SuperHard: break;
        case LevelType::SurvivorMode:
            // The listeners are counted first because a handover nobody hears would leave the flag
            // set and no scene loading. Both parameters are stored before the notification, so a
            // listener can already read them.
            if (SurvivorAdapter::OnPlayButtonClick().Count() > 0) {
                _sceneLoadInProgress = true;
                SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelIndex, levelIndex);
                SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::GameStartType, GameType::SurvivorMode);
                SurvivorAdapter::NotifyPlayButtonClick();
                return;
            }
            // No survivor mode takes the level: rather than lock the button
            // for good, the level is played as a normal one.
            engine::Log::Warning("Level " + std::to_string(levelIndex) +
                                 " is a SurvivorMode level and no survivor mode is in the game; it is played as a "
                                 "normal level");
            break;
        // Leaves before the flag is set, so the button stays usable after the error.
        default:
            engine::Log::Error("MenuPlayButton: level type " + std::to_string(static_cast<int>(type)) +
                               " is out of range; nothing is loaded");
            return;
    }
    // Reached by the four ordinary types and by a SurvivorMode level without a listener. The
    // parameters go in before LoadScene so that they are there for the scene being loaded.
    _sceneLoadInProgress = true;
    SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelIndex, levelIndex);
    SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::GameStartType, GameType::Normal);
    SceneHandler::LoadScene(SceneType::Game, "MenuPlayButton", true);
}

}  // namespace quorlin
