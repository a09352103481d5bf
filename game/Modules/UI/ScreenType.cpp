/*
 * Maps screen types to text names and back through one constant table, so a type's name is written
 * down in a single place. Naming and exact parsing hand over to the table, while the case-blind
 * parse walks the enum values itself and compares every name until one fits. The case-blind result
 * is an optional, which a caller has to test before using it.
 */
#include "game/Modules/UI/ScreenType.h"

#include <cctype>

#include "game/Modules/Utils/EnumNameTable.h"

namespace quorlin {
namespace {
// A name's position is its enum value, so the list must keep the order of the ScreenType
// enumerators: "None" stands at 0, "SettingsScreen" at 9, "ShopScreen" at 12. A name inserted in
// the middle without its enumerator would shift all later ones.
constexpr EnumNameTable<ScreenType, ScreenTypeCount> kNames{{
    "None",
    "ProfileScreen",
    "MultiplierPopUp",
    "LeagueLeaderboardScreen",
    "LevelRaceClaimScreen",
    "LeagueRankScreen",
    "LevelRaceLeaderboardScreen",
    "LevelRaceIntroScreen",
    "EndGameOfferScreen",
    "SettingsScreen",
    "PurchaseSuccess",
    "PurchaseFail",
    "ShopScreen",
    "ConnectionProblems",
    "SpecialOffer1",
    "SpecialOffer2",
    "SpecialOffer3",
    "SpecialOffer4",
    "SpecialOffer5",
    "SpecialOffer6",
    "SpecialOffer7",
    "RateUsScreen",
    "RewardScreen",
    "WinStreakEventScreen",
    "WinStreakEventScreenNight",
    "WinStreakEventIntroScreen",
    "WinStreakEventIntroScreenNight",
    "WinStreakEventRewardScreen",
    "WinStreakEventRewardScreenNight",
    "WinStreakEventStartScreen",
    "WinStreakEventStartScreenNight",
    "QuitScreen",
    "LevelIntroScreen_Hard",
    "LevelIntroScreen_SuperHard",
    "LifeScreen",
    "DailyRewardScreen",
    "StarCollectionIntroScreen",
    "StarCollectionScreen",
    "HyperChargeScreen",
    "HyperChargeActivationScreen",
    "HyperChargeInGameScreen",
    "DailyQuestScreen",
    "DailyQuestReminderScreen",
    "ConnectionProblemsScreenInitial",
    "FreeChestScreen",
    "FreeChestIntroScreen",
    "SkipAdFreeIntroScreen",
    "TournamentIntroScreen",
    "LeagueLeaderboardScreen_Rookie",
    "LeagueLeaderboardScreen_Starter",
    "LeagueLeaderboardScreen_Trophy",
    "LeagueLeaderboardCompleteScreen_Empty",
    "LeagueLeaderboardCompleteScreen_Rookie",
    "LeagueLeaderboardCompleteScreen_Starter",
    "LeagueLeaderboardCompleteScreen_Trophy",
    "LevelRaceLeaderboardEndScreen",
    "LeagueResultScreen_Rookie",
    "LeagueResultScreen_Starter",
    "LeagueResultScreen_Trophy",
    "TournamentParticipatingScreen_Rookie",
    "TournamentParticipatingScreen_Starter",
    "TournamentParticipatingScreen_Trophy",
    "SagaChestScreen",
    "PreBoosterScreen",
    "PreBoosterPurchaseScreen",
    "WinStreakPreBoosterInfoScreen",
    "SeasonalEventScreenChristmas",
    "SeasonalEventScreenValentine",
    "SubscriptionScreen",
    "LimitedTimeOfferScreen",
    "HyperstrikeScreen",
    "HyperstrikeActivationScreen",
    "HyperstrikeIngameScreen",
    "HyperstrikeTooltipScreen",
    "ConsentScreen",
    "PrivacySettingsScreen",
    "DoNotSellScreen",
    "FortuneWheelScreen",
    "FortuneWheelIntroScreen",
    "MultiplierIntroScreen",
    "DefaultSettingsScreen",
    "DefaultSuccessScreen",
    "DefaultFailScreen",
    "DefaultInfoScreen",
}};

// The sizes are compared first, which keeps b[i] in range and rules out prefixes: "shop" against
// "ShopScreen" fails on 4 against 10 characters. Two empty views count as equal.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Each byte passes through unsigned char because std::tolower is undefined for negative values
    // other than EOF, and a plain char above 127 can be negative.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

std::string_view ScreenTypeName(ScreenType type) { return kNames.Name(type); }

std::optional<ScreenType> ParseScreenType(std::string_view name) { return kNames.Parse(name); }

// A linear scan from 0, where the lowest value wins if two names differ only in case. "shopscreen"
// fails on the entries 0 to 11 and returns the type with value 12.
std::optional<ScreenType> ParseScreenTypeIgnoreCase(std::string_view name) {
    for (int i = 0; i < ScreenTypeCount; ++i) {
        const auto type = static_cast<ScreenType>(i);
        if (EqualsIgnoreCase(kNames.Name(type), name)) return type;
    }
    // An unknown name gives no value, which differs from "none": that text matches the entry at 0
    // and returns a type.
    return std::nullopt;
}

}  // namespace quorlin
