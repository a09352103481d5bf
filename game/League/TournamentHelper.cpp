#include "game/League/TournamentHelper.h"

#include <optional>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/MenuFlow/DynamicFlowSystem.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
struct State {
    std::optional<quorlin::TournamentPersistedData> record;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

quorlin::TournamentPersistedData& TournamentHelper::TournamentPersistedData() {
    State& s = S();
    if (!s.record) {
        const std::string text = PersistenceManager::Get(PersistedTypes::TournamentData);
        std::string error;
        if (text.empty()) {
            s.record.emplace();
        } else if (auto parsed = quorlin::TournamentPersistedData::FromJson(text, &error)) {
            s.record = *parsed;
        } else {
            // Starting over keeps the game playable; the old text stays
            // stored until the ladder next saves.
            engine::Log::Error("Stored tournament record is unreadable (" + error + "); a new one is used");
            s.record.emplace();
        }
    }
    return *s.record;
}

void TournamentHelper::UpdatePersistedData() {
    PersistenceManager::Set(PersistedTypes::TournamentData, TournamentPersistedData().ToJson());
}

bool TournamentHelper::IsTournamentEnabled(TournamentType type) {
    switch (type) {
        case TournamentType::Tournament1: return ConfigSystem::GetBool(ConfigKey::Tournament1Enabled);
        case TournamentType::Tournament2: return ConfigSystem::GetBool(ConfigKey::Tournament2Enabled);
        case TournamentType::Tournament3: return true;
    }
    return false;
}

TournamentType TournamentHelper::GetFirstEnabledTournamentType() {
    for (int i = 0; i < TournamentTypeCount; ++i)
        if (IsTournamentEnabled(static_cast<TournamentType>(i))) return static_cast<TournamentType>(i);
    return TournamentType::Tournament1;
}

TournamentType TournamentHelper::GetActiveTournamentType() {
    const auto& record = TournamentPersistedData();
    for (int i = TournamentTypeCount - 1; i >= 0; --i)
        if (record.TournamentStatuses[static_cast<size_t>(i)] != TournamentStatus::Inactive)
            return static_cast<TournamentType>(i);
    return GetFirstEnabledTournamentType();
}

TournamentStatus TournamentHelper::GetActiveTournamentStatus() {
    return TournamentPersistedData().StatusOf(GetActiveTournamentType());
}

bool TournamentHelper::IsAnyTournamentActive() {
    if (DynamicFlowSystem::GetStatus(DynamicFlowEvent::Tournament) == EventFlowHoldStatus::BeingHold) return false;
    for (TournamentStatus status : TournamentPersistedData().TournamentStatuses)
        if (status == TournamentStatus::Active || status == TournamentStatus::Failed || status == TournamentStatus::Won)
            return true;
    return false;
}

std::optional<TournamentType> TournamentHelper::GetPreviousTournamentType() {
    return TournamentPersistedData().PreviousTournament;
}

bool TournamentHelper::IsCurrentTournamentActive() {
    if (DynamicFlowSystem::GetStatus(DynamicFlowEvent::Tournament) == EventFlowHoldStatus::BeingHold) return false;
    return GetActiveTournamentStatus() == TournamentStatus::Active;
}

bool TournamentHelper::IsCurrentTournamentEnded() {
    const TournamentStatus status = GetActiveTournamentStatus();
    return status == TournamentStatus::Won || status == TournamentStatus::Failed;
}

bool TournamentHelper::CanParticipate() { return LevelHelper::GetLevelIndex() > 4; }

std::string TournamentHelper::GetActiveTournamentRemainingTimeString() { return DateTimeUtils::GetSecondsString(0); }

}  // namespace quorlin
