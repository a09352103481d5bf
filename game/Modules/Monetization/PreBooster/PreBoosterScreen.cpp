/*
 * Prepares a level start: it shows the level and the pre-booster buttons, runs at most one lesson,
 * and on Play spends the chosen pre-boosters and loads the game scene. PrepareOnce looks up the
 * template's children once, and Prepare refreshes them at each showing. ShowTutorialIfExist picks
 * a lesson by level and remembers its index, its saved "seen" flag and its target button, which
 * the enable, close and Play steps then share. The choice of pre-boosters itself lives in
 * PreBoosterHelper, not in this class.
 */
#include "game/Modules/Monetization/PreBooster/PreBoosterScreen.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/LevelType.h"
#include "game/Game/UITutorial.h"
#include "game/Modules/Feature/WinStreakPreBooster/WinStreakPreBoosterHelper.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterButton.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterHelper.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenButton.h"
#include "game/Modules/Utility/Config/ConfigKey.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"

namespace quorlin {
namespace {
// Ordered like PreBoosterType, because ShowTutorialIfExist uses the type's number as the index of
// its button.
constexpr const char* kButtonPaths[] = {"Panel/Buttons/PreBooster1", "Panel/Buttons/PreBooster2",
                                        "Panel/Buttons/PreBooster3"};
constexpr const char* kLevelTypePaths[] = {"Panel/LevelTypes/Normal", "Panel/LevelTypes/Medium",
                                           "Panel/LevelTypes/Hard", "Panel/LevelTypes/SuperHard"};
constexpr int kWinStreakTutorial = 6;
}  // namespace

void PreBoosterScreen::PrepareOnce() {
    playButton = WireScreenButton(*this, "Panel/PlayButton", [this] { OnPlayButtonClicked(); });
    closeButton = WireScreenButton(*this, "Panel/CloseButton", [this] { OnCloseButtonClicked(); });
    if (engine::Transform* t = GetTransform()->Find("Panel/WinStreakPanel/InfoButton"))
        _infoButton = engine::Tracked<NuboButton>(t->GetGameObject()->GetComponent<NuboButton>());
    if (engine::Transform* t = GetTransform()->Find("Panel/LevelText"))
        levelText = engine::Tracked<engine::Text>(t->GetGameObject()->GetComponent<engine::Text>());
    for (const char* path : kButtonPaths) {
        engine::Transform* t = GetTransform()->Find(path);
        PreBoosterButton* button = t ? t->GetGameObject()->GetComponent<PreBoosterButton>() : nullptr;
        if (!button) engine::Log::Error(fmt::format("PreBoosterScreen: no PreBoosterButton at \"{}\"", path));
        // Added even when the button was not found, so the later ones keep their index: without
        // PreBooster1, PreBooster2 is still at 1.
        _preBoosterButtons.emplace_back(button);
    }
    // TutorialCount must not exceed the seven slots of tutorialObjects. Each lesson object starts
    // hidden, and a failed lookup leaves an empty slot that EnableTutorial skips.
    for (int i = 0; i < PreBoosterHelper::PersistedTypes::TutorialCount; ++i) {
        engine::Transform* t = GetTransform()->Find(fmt::format("Tutorials/Tutorial{}", i));
        UITutorial* lesson = t ? t->GetGameObject()->GetComponent<UITutorial>() : nullptr;
        if (!lesson) engine::Log::Error(fmt::format("PreBoosterScreen: no UITutorial at Tutorials/Tutorial{}", i));
        tutorialObjects[static_cast<size_t>(i)] = engine::Tracked<UITutorial>(lesson);
        if (t) t->GetGameObject()->SetActive(false);
    }
}

void PreBoosterScreen::SetActive(const char* path, bool active) {
    if (engine::Transform* t = GetTransform()->Find(path)) t->GetGameObject()->SetActive(active);
}

void PreBoosterScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    // Play locks itself on the first tap, so a screen that is shown again has to be unlocked here.
    _playPending = false;
    if (NuboButton* play = playButton.Get()) play->SetInteractable(true);
    const int level = LevelHelper::GetLevelIndex();
    if (engine::Text* text = levelText.Get()) text->SetText(fmt::format("Level {0}", level));
    // Shown strictly below the open level: if that were 10, level 9 would show it and level 10
    // would not.
    SetActive("Panel/LockOnly", level < PreBoosterHelper::OpenLevel());
    for (const auto& button : _preBoosterButtons)
        if (PreBoosterButton* b = button.Get()) b->Prepare(this);
    if (NuboButton* info = _infoButton.Get()) info->SetInteractable(true);
    const SceneType scene = SceneHandler::GetCurrentScene();
    SetActive("Panel/MenuOnly", scene == SceneType::Menu);
    SetActive("Panel/LevelFailOnly", scene == SceneType::Game);
    const LevelType type = LevelHelper::GetLevelType(level);
    for (int i = 0; i < 4; ++i) SetActive(kLevelTypePaths[i], static_cast<int>(type) == i);
    ShowTutorialIfExist();
    // Shown again when the feature comes on while the screen is kept (a
    // configuration that arrives during the scene).
    SetActive("Panel/WinStreakPanel", WinStreakPreBoosterHelper::Enabled());
}

void PreBoosterScreen::ShowTutorialIfExist() {
    // A lesson still open from the last showing goes without its close action.
    _tutorialTarget = {};
    // Has to run before the index is reset, since DisableTutorial does nothing without one. The
    // target is cleared first so that OnTutorialClosed finds no button to lock.
    if (_tutorialShown) DisableTutorial();
    _currentTutorialIndex.reset();
    _currentTutorialPersistedItem = nullptr;
    const int level = LevelHelper::GetLevelIndex();
    const bool winStreak = WinStreakPreBoosterHelper::Enabled();
    const bool forced = ConfigSystem::GetBool(ConfigKey::IsPreBoosterTutorialForced);
    auto openLevel = [](PreBoosterType type) {
        const PreBoosterData* data = PreBoosterHelper::GetPreBoosterData(type);
        // A type without data gets -1, which matches no level from 0 up.
        return data ? data->OpenLevel : -1;
    };
    auto buttonAt = [this](int i) -> NuboButton* {
        PreBoosterButton* b =
            _preBoosterButtons.size() > static_cast<size_t>(i) ? _preBoosterButtons[i].Get() : nullptr;
        return b ? b->button() : nullptr;
    };
    // With the win-streak panel on screen its lesson comes first and the
    // pre-boosters' lessons are 0 to 2; without it they are 3 to 5.
    int index = -1;
    NuboButton* target = nullptr;
    if (winStreak && level == WinStreakPreBoosterHelper::OPEN_LEVEL()) {
        index = kWinStreakTutorial;
        target = _infoButton.Get();
    } else {
        // With the panel on, PreBooster2 uses lesson 0 + 1 = 1; with it off, lesson 3 + 1 = 4.
        const int first = winStreak ? 0 : 3;
        for (int i = 0; i < 3; ++i) {
            // If two pre-boosters open at the same level, the one with the lower number gets the
            // lesson.
            if (level != openLevel(static_cast<PreBoosterType>(i))) continue;
            index = first + i;
            // Without the forced setting the target stays null, so the lesson opens with no button
            // to point at and none is locked when it closes.
            if (forced) target = buttonAt(i);
            break;
        }
    }
    if (index < 0) return;
    // Added once and kept across showings, so repeated openings don't stack listeners. A tap on
    // the info button marks lesson 6 as seen.
    if (index == kWinStreakTutorial && !_infoButtonListener)
        if (NuboButton* info = _infoButton.Get())
            _infoButtonListener = info->AddListener([] {
                PersistenceManager::Set(PreBoosterHelper::PersistedTypes::PreBoosterScreenTutorialShowed(6), true);
            });
    _currentTutorialIndex = index;
    // Set even if the lesson was seen before. Within this class, lessons 0 to 5 are marked as seen
    // by Play alone, so closing a lesson without playing lets it open again next time.
    _currentTutorialPersistedItem = &PreBoosterHelper::PersistedTypes::PreBoosterScreenTutorialShowed(index);
    _tutorialTarget = engine::Tracked<NuboButton>(target);
    if (!PersistenceManager::Get(*_currentTutorialPersistedItem)) EnableTutorial(index);
}

void PreBoosterScreen::EnableTutorial(int index) {
    UITutorial* lesson = tutorialObjects[static_cast<size_t>(index)].Get();
    if (!lesson) return;
    // Set before the lesson is started, so that a close callback arriving during that call can
    // still clear it.
    _tutorialShown = true;
    lesson->EnableTutorial(engine::WeakCall(this, &PreBoosterScreen::OnTutorialClosed), _tutorialTarget.Get());
}

// Leaves _tutorialShown alone: OnTutorialClosed clears it, as the callback EnableTutorial gave to
// the lesson.
void PreBoosterScreen::DisableTutorial() {
    if (!_tutorialShown || !_currentTutorialIndex) return;
    if (UITutorial* lesson = tutorialObjects[static_cast<size_t>(*_currentTutorialIndex)].Get())
        lesson->DisableTutorial();
}

void PreBoosterScreen::OnTutorialClosed() {
    _tutorialShown = false;
    // A pre-booster picked by a forced lesson stays picked.
    NuboButton* target = _tutorialTarget.Get();
    // Locking the button keeps a further tap from changing the pick. The info button is left out
    // because it isn't a pre-booster and has to stay usable.
    if (target && target != _infoButton.Get() && ConfigSystem::GetBool(ConfigKey::IsPreBoosterTutorialForced))
        target->SetInteractable(false);
}

void PreBoosterScreen::OnPlayButtonClicked() {
    // A second tap would spend the pre-boosters again while the scene or the ad is still loading;
    // Prepare lifts the lock.
    if (_playPending) return;
    _playPending = true;
    if (NuboButton* play = playButton.Get()) play->SetInteractable(false);
    // Only what could be spent reaches the level: a pre-booster chosen and
    // then lost (spent elsewhere, taken back) is dropped from the choice.
    for (PreBoosterType type : PreBoosterHelper::GetSelectedPreBoosters()) {
        // One of each is spent on its own, so one failure doesn't stop the rest: with three chosen
        // and one of them gone, two are spent and stay selected for the level.
        if (!InventoryHelper::TrySpendItem(PreBoosterHelper::PreBoosterTypeToInventoryType(type), 1,
                                           "pre_booster_level_start", PreBoosterTypeName(type))) {
            engine::Log::Warning(fmt::format("PreBoosterScreen: no {} left to spend; the level starts without it",
                                             PreBoosterTypeName(type)));
            PreBoosterHelper::UpdateSelectionPreBooster(type, false);
        }
    }
    SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelIndex, LevelHelper::GetLevelIndex());
    // Playing counts as having seen the lesson, even if it was still open.
    if (_currentTutorialPersistedItem) PersistenceManager::Set(*_currentTutorialPersistedItem, true);
    if (_tutorialShown) DisableTutorial();
    if (SceneHandler::GetCurrentScene() == SceneType::Game) {
        // The reload waits for the ad's callback and goes ahead whatever result it reports. The
        // callback captures nothing, so it doesn't depend on this screen still existing.
        AdManagerAdapter::ShowInterstitialAd({"fail_retry", ""}, [](AdShowResult) {
            SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelIndex, LevelHelper::GetLevelIndex());
            SceneHandler::LoadScene(SceneType::Game, "PreBooster InGame", true);
        });
        return;
    }
    SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelIndex, LevelHelper::GetLevelIndex());
    SceneHandler::LoadScene(SceneType::Game, "PreBooster Menu", true);
}

// The choice is dropped in both scenes. In the menu the screen just hides; elsewhere leaving is
// handed to the ReturnHome event.
void PreBoosterScreen::OnCloseButtonClicked() {
    PreBoosterHelper::ResetSelectedPreBoosters();
    if (_tutorialShown) DisableTutorial();
    if (SceneHandler::GetCurrentScene() == SceneType::Menu) {
        HideScreen();
        return;
    }
    GameEventHubHelper::TriggerEvent(GameEventType::ReturnHome, nullptr, std::nullopt, std::nullopt, true);
}

// Unlike Close, this keeps the selected pre-boosters, so the choice survives a visit to the
// purchase screen.
void PreBoosterScreen::CloseScreenForPurchase() { HideScreen(); }

}  // namespace quorlin
