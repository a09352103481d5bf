#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace quorlin {

class NuboButton;
class PreBoosterButton;
class UITutorial;

// The screen before a level: its number and type, one button per
// pre-booster, Play and Close. Opened from the menu's Play it starts the
// level; opened in a level after a loss it restarts the level after an
// interstitial. Play spends one of each chosen pre-booster and hands the
// ones spent to the level; Close forgets the choice (and in a level goes home).
// At each pre-booster's open level a one-time lesson points at its button.
//
// Template children: "Panel/LevelText", "Panel/PlayButton", "Panel/CloseButton",
// "Panel/Buttons/PreBooster1..3" (PreBoosterButton), "Panel/LockOnly",
// "Panel/MenuOnly", "Panel/LevelFailOnly", "Panel/LevelTypes/Normal|Medium|Hard|SuperHard",
// "Panel/WinStreakPanel" (with "InfoButton"), "Tutorials/Tutorial0..6" (UITutorial).
class PreBoosterScreen : public BaseScreen {
public:
    void PrepareOnce() override;
    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void OnPlayButtonClicked();
    void OnCloseButtonClicked();
    void CloseScreenForPurchase();

    // For the interface and tests: the lesson chosen at the last opening
    // (index 0 to 6) and the button it points at, if any.
    std::optional<int> currentTutorialIndex() const { return _currentTutorialIndex; }
    NuboButton* currentTutorialTarget() const { return _tutorialTarget.Get(); }
    bool isTutorialShown() const { return _tutorialShown; }
    const std::vector<engine::Tracked<PreBoosterButton>>& preBoosterButtons() const { return _preBoosterButtons; }

private:
    void ShowTutorialIfExist();
    void EnableTutorial(int index);
    void DisableTutorial();
    void OnTutorialClosed();
    void SetActive(const char* path, bool active);
    void LoadLevel();

    engine::Tracked<NuboButton> playButton, closeButton, _infoButton;
    engine::Tracked<engine::Text> levelText;
    std::vector<engine::Tracked<PreBoosterButton>> _preBoosterButtons;
    std::array<engine::Tracked<UITutorial>, 7> tutorialObjects;
    std::optional<int> _currentTutorialIndex;
    const PersistedItem<bool>* _currentTutorialPersistedItem = nullptr;
    engine::Tracked<NuboButton> _tutorialTarget;
    bool _tutorialShown = false;
    std::optional<uint64_t> _infoButtonListener;
    bool _playPending = false;
};

}  // namespace quorlin
