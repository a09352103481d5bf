#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestId.h"

namespace quorlin {

// A reminder placed beside a control that serves one of the day's quests
// (the level's booster buttons, the wheel's spin): it shows while that quest
// is open and unfinished, and a tap opens the quest's reminder. The objects
// of `additionalObjects` (paths from the tracker's parent) are shown and
// hidden with it; a NuboButton on its object taps it.
//   {"type": "DailyQuestTracker", "questId": 10, "additionalObjects": ["QuestGlow"]}
class DailyQuestTracker : public engine::Component {
public:
    void UpdateActivity();
    void OnProgress(DailyQuestId id);
    void OnClick();
    virtual bool GetCondition();

    DailyQuestId QuestId() const { return questId; }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    DailyQuestId questId = DailyQuestId::LevelWin;
    std::vector<std::string> additionalObjects;
    engine::Event<DailyQuestId>::Handle _progress;
    engine::Event<>::Handle _questChange;
};

// The wheel's tracker; it behaves as any tracker.
//   {"type": "DailyQuestFortuneWheelTracker", "questId": 3, "isRewarded": true}
class DailyQuestFortuneWheelTracker : public DailyQuestTracker {
public:
    // A change of the player's wheel tickets refreshes it.
    void OnTicketItemChange(int) { UpdateActivity(); }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

private:
    bool isRewarded = false;
};

}  // namespace quorlin
