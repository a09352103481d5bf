/*
 * Wires the quest button's click and keeps its two optional parts in step with the quest state:
 * the dot follows the helper's notification event, while the hand is decided on waking and after
 * each click. A missing template part is skipped.
 */
#include "game/Modules/Feature/DailyQuest/DailyQuestButton.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestHelper.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {
namespace {
void Show(const engine::Component& owner, const char* path, bool shown) {
    if (engine::Transform* part = owner.GetTransform()->Find(path)) part->GetGameObject()->SetActive(shown);
}
}  // namespace

void DailyQuestButton::Awake() {
    if (auto* button = GetComponent<NuboButton>())
        button->AddListener(engine::WeakCall(this, &DailyQuestButton::OpenDailyQuestScreen));
    // Below the open level the object is switched off before subscribing, and nothing in this
    // class switches it on again.
    if (!DailyQuestHelper::IsEntryLevelPassed()) {
        GetGameObject()->SetActive(false);
        return;
    }
    UpdateTutorialHand();
    OnNotificationChange();
    _notification = DailyQuestHelper::OnButtonNotificationChange().Subscribe(
        engine::WeakCall(this, &DailyQuestButton::OnNotificationChange));
}

void DailyQuestButton::OpenDailyQuestScreen() {
    ScreenManager::ShowScreen(ScreenType::DailyQuestScreen, "", "daily_quest_button");
    UpdateTutorialHand();
}

void DailyQuestButton::UpdateTutorialHand() {
    using Stored = DailyQuestHelper::PersistedTypes;
    const bool show = LevelHelper::GetLevelIndex() == DailyQuestHelper::OpenLevel() &&
                      !PersistenceManager::Get(Stored::DailyQuestTutorialShown);
    Show(*this, "TutorialHand", show);
    // The flag is saved as soon as the hand shows, so the next update, such as the one after a
    // click, hides it.
    if (show) PersistenceManager::Set(Stored::DailyQuestTutorialShown, true);
}

void DailyQuestButton::OnNotificationChange() {
    Show(*this, "Notification", DailyQuestHelper::IsNotificationAvailable());
}

}  // namespace quorlin
