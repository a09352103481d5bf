/*
 * Keeps a reminder object in step with one quest. Quest events and the first refresh lead to
 * UpdateActivity, which asks GetCondition and switches the object and its companions on or off
 * together. A tap asks the same condition again before it opens the reminder screen for that
 * quest. Both subscriptions last from Awake to OnDestroy, so a tracker that has hidden itself
 * still hears the event that brings it back.
 */
#include "game/Modules/Feature/DailyQuest/DailyQuestTracker.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestHelper.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestReminderScreen.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "DailyQuestTracker";
}  // namespace

void DailyQuestTracker::Awake() {
    _progress = DailyQuestHelper::onProgress().Subscribe(engine::WeakCall(this, &DailyQuestTracker::OnProgress));
    _questChange =
        DailyQuestHelper::onQuestChange().Subscribe(engine::WeakCall(this, &DailyQuestTracker::UpdateActivity));
    if (auto* button = GetComponent<NuboButton>())
        button->AddListener(engine::WeakCall(this, &DailyQuestTracker::OnClick));
    // The events report only later changes, so the starting state has to be set here.
    UpdateActivity();
}

void DailyQuestTracker::OnDestroy() {
    _progress.Reset();
    _questChange.Reset();
}

bool DailyQuestTracker::GetCondition() { return DailyQuestHelper::ShouldShowReminderForQuest(questId); }

void DailyQuestTracker::UpdateActivity() {
    const bool shown = GetCondition();
    GetGameObject()->SetActive(shown);
    // An object without a parent has nowhere to look the paths up, so only the tracker itself is
    // switched; a path that finds nothing is skipped.
    engine::Transform* parent = GetTransform()->GetParent();
    for (const std::string& path : additionalObjects)
        if (engine::Transform* part = parent ? parent->Find(path) : nullptr) part->GetGameObject()->SetActive(shown);
}

void DailyQuestTracker::OnProgress(DailyQuestId id) {
    // Progress of other quests is ignored: with questId 10, an event for quest 3 changes nothing.
    if (id == questId) UpdateActivity();
}

void DailyQuestTracker::OnClick() {
    // The condition may have lapsed since the last refresh; such a tap hides the tracker instead
    // of opening a reminder.
    if (!GetCondition()) {
        UpdateActivity();
        return;
    }
    AudioManager::PlayAudio(AudioType::Button);
    auto parameters = std::make_shared<DailyQuestReminderScreenParameters>();
    parameters->id = questId;
    ScreenManager::ShowScreen(ScreenType::DailyQuestReminderScreen, parameters, "", "daily_quest_tracker");
}

void DailyQuestTracker::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    // The current quest is the default, and an unknown number is logged and leaves it in place, so
    // questId always holds a known quest.
    const int id = F::Int(data, "questId", static_cast<int>(questId), kContext);
    if (const auto known = DailyQuestIdFromNumber(id))
        questId = *known;
    else
        engine::Log::Error(std::string(kContext) + ": no quest " + std::to_string(id));
    additionalObjects.clear();
    if (const auto it = data.find("additionalObjects"); it != data.end() && it->is_array())
        for (const auto& path : *it)
            if (path.is_string()) additionalObjects.push_back(path.get<std::string>());
}

void DailyQuestTracker::Serialize(nlohmann::json& out) const {
    out["questId"] = static_cast<int>(questId);
    out["additionalObjects"] = additionalObjects;
}

void DailyQuestFortuneWheelTracker::Deserialize(const nlohmann::json& data) {
    DailyQuestTracker::Deserialize(data);
    isRewarded = engine::TemplateFields::Bool(data, "isRewarded", isRewarded, "DailyQuestFortuneWheelTracker");
}

void DailyQuestFortuneWheelTracker::Serialize(nlohmann::json& out) const {
    DailyQuestTracker::Serialize(out);
    out["isRewarded"] = isRewarded;
}

}  // namespace quorlin
