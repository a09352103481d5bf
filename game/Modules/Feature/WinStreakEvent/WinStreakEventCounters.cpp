#include "game/Modules/Feature/WinStreakEvent/WinStreakEventCounters.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/TemplateFields.h"
#include "engine/Tween.h"
#include "game/League/UI/TournamentUiParts.h"
#include "game/Modules/Feature/WinStreakEvent/WinStreakEventHelper.h"

namespace quorlin {
namespace {
using namespace tournament_ui;

int Remaining() { return static_cast<int>(WinStreakEventHelper::GetPersistedData().ParticipantBots.size()) + 1; }
int Dropped() { return static_cast<int>(WinStreakEventHelper::LastDroppedBots().size()); }

// Rolls the "Number" label of `owner` from one count to another.
void Roll(engine::Component& owner, int from, int to, float delay, float duration) {
    engine::Tweens::Kill(&owner);
    SetLabel(owner, "Number", std::to_string(from));
    if (from == to) return;
    engine::Tweens::Virtual(static_cast<float>(from), static_cast<float>(to), duration,
                            [&owner](float v) { SetLabel(owner, "Number", std::to_string(std::lround(v))); })
        .SetDelay(delay)
        .SetTarget(&owner);
}
}  // namespace

void WinStreakEventParticipantCount::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    participantAnimationDelay =
        F::Float(data, "animationDelay", participantAnimationDelay, "WinStreakEventParticipantCount");
    participantAnimationDuration =
        F::Float(data, "animationDuration", participantAnimationDuration, "WinStreakEventParticipantCount");
    participantAnimationDurationMax =
        F::Float(data, "animationDurationMax", participantAnimationDurationMax, "WinStreakEventParticipantCount");
}

void WinStreakEventParticipantCount::Prepare(bool forAnim) {
    engine::Tweens::Kill(this);
    SetLabel(*this, "Number", std::to_string(Remaining() + (forAnim ? Dropped() : 0)));
    const auto* data = WinStreakEventHelper::GetEventData();
    SetLabel(*this, "Total", "/" + std::to_string(data ? data->ParticipantCount : 0));
}

void WinStreakEventParticipantCount::PlayAnimation() {
    const int k = Dropped();
    if (k <= 0) return;
    Roll(*this, Remaining() + k, Remaining(), participantAnimationDelay,
         std::min(participantAnimationDuration * static_cast<float>(k), participantAnimationDurationMax));
}

void WinStreakEventStageCount::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    animationDelay = F::Float(data, "animationDelay", animationDelay, "WinStreakEventStageCount");
    animationDuration = F::Float(data, "animationDuration", animationDuration, "WinStreakEventStageCount");
}

void WinStreakEventStageCount::Prepare(bool isWin, bool) {
    engine::Tweens::Kill(this);
    const int wins = WinStreakEventHelper::GetPersistedData().WinCount;
    SetLabel(*this, "Number", std::to_string(wins - (isWin ? 1 : 0)));
    const auto* data = WinStreakEventHelper::GetEventData();
    SetLabel(*this, "Total", "/" + std::to_string(data ? data->StepCount : 0));
}

void WinStreakEventStageCount::PlayAnimation(bool isWin) {
    const int wins = WinStreakEventHelper::GetPersistedData().WinCount;
    if (isWin) Roll(*this, wins - 1, wins, animationDelay, animationDuration);
}

}  // namespace quorlin
