/*
 * Declares static accessors for single values in the preference store, mostly a getter and a
 * setter per key. The class keeps no state of its own, so its calls need no order among
 * themselves, and a write affects another method only where both use the same key. A getter's
 * signature does not show what an absent key returns; that default is set in the .cpp and differs
 * from key to key.
 */
#pragma once
#include <optional>
#include <string>

namespace quorlin {

// The fixed keys that earlier builds wrote. Several modules declare the same
// keys in their PersistedTypes so stored values carry over; keys this build no
// longer uses keep their accessors so that nothing gives them a new meaning.
// A bool getter reads the int and compares it with 1; a bool setter writes 1/0.
class PersistenceManagerOld {
public:
    static bool GetIsInGameplay();
    static void SetIsInGameplay(bool value);
    static std::string GetLevelName();
    static void SetLevelName(const std::string& value);
    // True while nothing is stored, unlike GetIsInGameplay, which starts out false.
    static bool GetLetterFirst();
    static void SetLetterFirst(bool value);
    static int GetPlaytimeInSeconds();
    // Takes the new total, not the seconds to add.
    static void SetPlaytimeInSeconds(int value);

    // An int, not a bool: 0 before the setter has run, 1 after it.
    static int GetSwapTutorialShown();
    static void SetSwapTutorialShown();  // always writes 1
    static int GetTeleportTutorialShown();
    static void SetTeleportTutorialShown();  // always writes 1
    static int GetTutorialShown();
    // Stores any number, so readers should not assume 0 or 1.
    static void SetTutorialShown(int value);

    // Haptics and sound both read as on while their keys are absent.
    static bool GetHapticsEnabled();
    static void SetHapticsEnabled(bool value);
    static bool GetSoundOn();
    static void SetSoundOn(bool value);
    static bool GetAdAutoSuccess();
    static void SetAdAutoSuccess(bool value);
    // Stays true until SetFirstAppLaunch(false) is called; the getter itself writes nothing.
    static bool GetFirstAppLaunch();
    static void SetFirstAppLaunch(bool value);
    // 0 while no version is stored.
    static int GetVersion();
    static void SetVersion(int value);

    static bool GetDailyQuestTutorialShown();
    static void SetDailyQuestTutorialShown(bool value);
    // GetDailyQuestTutorialShown reads false afterwards.
    static void ResetDailyQuestTutorialShown();  // deletes the key
    static bool GetFortuneWheelTutorialShown();
    static void SetFortuneWheelTutorialShown(bool value);
    static int GetDailyRewardLastClaimDate();
    static void SetDailyRewardLastClaimDate(int value);
    // -1 while absent, which keeps 0 usable as a stored value.
    static int GetDailyRewardLastClaimed();
    static void SetDailyRewardLastClaimed(int value);
    // "FortuneWheelRewardedResultIndex" when rewarded, else "FortuneWheelTicketResultIndex".
    static int GetFortuneWheelResultIndex(bool rewarded);
    // Pass the same flag that the later read will use, since each flag value has its own entry.
    static void SetFortuneWheelResultIndex(bool rewarded, int value);
    static std::string GetDailyQuestPersistedDataString();
    static void SetDailyQuestPersistedDataString(const std::string& value);
    // The getter falls back to its default afterwards.
    static void ResetDailyQuestPersistedDataString();  // deletes the key

    static void SetInstallDay(int value);
    static void SetInstallDayUTC(int value);
    static int GetIsRated();
    // There is no parameter, so the mark cannot be taken back through this method.
    static void SetIsRated();                                  // writes 1
    static std::optional<std::string> GetSpecialOfferSteps();  // null while absent
    static void SetSpecialOfferSteps(const std::string& value);
    static int GetSkipAdSpecialOfferStep();
    static void SetSkipAdSpecialOfferStep(int value);

    static std::string GetLevelRacePersistedData();
    static void SetLevelRacePersistedData(const std::string& value);
    // 1 while absent; stored values are not limited to any range.
    static int GetLevelRaceNextDifficulty();
    static void SetLevelRaceNextDifficulty(int value);
    // True while absent.
    static bool GetLevelRaceSownAfterEnd();
    static void SetLevelRaceSownAfterEnd(bool value);
    static int GetLevelRaceEnterCount();
    static void SetLevelRaceEnterCount(int value);
    // Adds one to the stored count and stores the result, so the first call leaves 1.
    static void IncrementLevelRaceEnterCount();

    static int GetLastFreeChestTime();
    static void SetLastFreeChestTime(int value);
    // -1 while absent, whereas GetLastFreeChestTime gives 0.
    static int GetLastFreeChestIndex();
    static void SetLastFreeChestIndex(int value);
    static int GetLastFreeCoinTime();
    static void SetLastFreeCoinTime(int value);
    // Cycle, step and total count are stored independently; setting one never adjusts the others.
    static int GetFreeCoinCycle();
    static void SetFreeCoinCycle(int value);
    static int GetCurrentStepInFreeCoin();
    static void SetCurrentStepInFreeCoin(int value);
    static int GetFreeCoinTotalCycleCount();
    static void SetFreeCoinTotalCycleCount(int value);

    static bool GetTrackingAuthorizationStatus();
    static void SetTrackingAuthorizationStatus(bool value);
    // False while absent, so no stored answer counts as not accepted.
    static bool GetConsestAccepted();
    static void SetConsestAccepted(bool value);
    static std::string GetLeaguePersistedData();
    static void SetLeaguePersistedData(const std::string& value);
    static bool GetFirstLeagueStarted();
    static void SetFirstLeagueStarted(bool value);

    // Four separate counters follow. An activation that belongs to more than one of them has to be
    // written to each by the caller.
    static int GetX2MultiplierActivationCount();
    static void SetX2MultiplierActivationCount(int value);
    static int GetX2MultiplierActivationCountWithRewarded();
    static void SetX2MultiplierActivationCountWithRewarded(int value);
    static int GetX2MultiplierActivationCountForLeague();
    static void SetX2MultiplierActivationCountForLeague(int value);
    static int GetX2MultiplierActivationCountForStarCollection();
    static void SetX2MultiplierActivationCountForStarCollection(int value);

    static bool GetSkipAdBoughtBeforeStartLevel();
    static void SetSkipAdBoughtBeforeStartLevel(bool value);
    static bool GetSkipAdFreeIntroShown();
    static void SetSkipAdFreeIntroShown(bool value);
    static bool GetFreeSkipAdTicketClaimed();
    static void SetFreeSkipAdTicketClaimed(bool value);
    static std::string GetStarCollectionPersistedData();
    static void SetStarCollectionPersistedData(const std::string& value);

    // 6 while absent, and 2 for the frame below. Neither getter checks that the number names an
    // existing item.
    static int GetEquippedAvatar();
    static void SetEquippedAvatar(int value);
    static int GetEquippedFrame();
    static void SetEquippedFrame(int value);
    static std::string GetPlayerName();
    static void SetPlayerName(const std::string& value);

    static std::string GetWinStreakEventPersistedData();
    static void SetWinStreakEventPersistedData(const std::string& value);
    static bool GetWinStreakEventFirstIntroPopupShowed();
    static void SetWinStreakEventFirstIntroPopupShowed(bool value);
    // Does not start over by itself on a new day; a caller has to write the new value.
    static int GetWinStreakEventDailyJoinCount();
    static void SetWinStreakEventDailyJoinCount(int value);
    static int GetWinStreakMultiplierStreakCount();
    static void SetWinStreakMultiplierStreakCount(int value);

    // Written as the int 1 or 0, like the other bool setters.
    static void SetIsOldPayerUser(bool value);  // "is_old_payer_user"
    static bool GetIsForceLeagueUserID();
    static void SetIsForceLeagueUserID(bool value);
    static std::string GetCountryCode();
    static void SetCountryCode(const std::string& value);
};

}  // namespace quorlin
