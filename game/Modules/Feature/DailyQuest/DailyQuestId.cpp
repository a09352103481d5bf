/*
 * Translates quest ids to names and names or numbers back to ids by scanning one constant table,
 * so a quest added to the enum is known to these lookups only once it has a row there.
 */
#include "game/Modules/Feature/DailyQuest/DailyQuestId.h"

#include <array>
#include <utility>

namespace quorlin {
namespace {
constexpr std::array<std::pair<DailyQuestId, std::string_view>, 8> kNames{{
    {DailyQuestId::LevelWin, "LevelWin"},
    {DailyQuestId::LevelWinSuperHard, "LevelWinSuperHard"},
    {DailyQuestId::FortuneWheelSpin, "FortuneWheelSpin"},
    {DailyQuestId::Booster1Use, "Booster1Use"},
    {DailyQuestId::Booster2Use, "Booster2Use"},
    {DailyQuestId::Booster3Use, "Booster3Use"},
    {DailyQuestId::ActivateX2Multiplier, "ActivateX2Multiplier"},
    {DailyQuestId::LevelRace, "LevelRace"},
}};
}  // namespace

std::string_view DailyQuestIdName(DailyQuestId id) {
    for (const auto& [value, name] : kNames)
        if (value == id) return name;
    return {};
}

std::optional<DailyQuestId> DailyQuestIdFromName(std::string_view name) {
    for (const auto& [value, known] : kNames)
        if (known == name) return value;
    return std::nullopt;
}

// Compares as long long, so a number too large for an int is not cut down to a valid id: 11 gives
// Booster2Use, 4 gives none.
std::optional<DailyQuestId> DailyQuestIdFromNumber(long long number) {
    for (const auto& entry : kNames)
        if (static_cast<long long>(entry.first) == number) return entry.first;
    return std::nullopt;
}

}  // namespace quorlin
