/*
 * Gives fixed preference keys their typed getters and setters. Most build a short-lived
 * PersistedItem from a key and a default and pass it to PersistenceManager; the rest call
 * PlayerPrefs directly. Both routes end in the same store, so a key deleted directly is seen by
 * its typed getter as absent. No values are held here, and each call goes to the store afresh. Key
 * and default are written out again in the getter and the setter, so a change to a key has to be
 * made in each place that spells it.
 */
#include "game/Modules/Utility/Persistence/PersistenceManagerOld.h"

#include "engine/PlayerPrefs.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {
using engine::PlayerPrefs;

// Keys and defaults are those earlier builds wrote; "LevelRaceSownAfterEnd" and
// "ConsestAccepted" are spelled as they were stored.
bool PersistenceManagerOld::GetIsInGameplay() {
    // With no stored value the default false goes in as 0, 0 == 1 fails, and the result is false.
    return PersistenceManager::Get(PersistedItem<bool>("IsInGameplay", false));
}
void PersistenceManagerOld::SetIsInGameplay(bool value) {
    // The default in a setter's item has no effect on the store. The item is there to carry the
    // key and to pick the bool overload, which writes 1 or 0.
    PersistenceManager::Set(PersistedItem<bool>("IsInGameplay", false), value);
}
std::string PersistenceManagerOld::GetLevelName() {
    // The default is returned as if it had been stored, so a caller cannot tell an absent name
    // from a stored one that equals the default.
    return PersistenceManager::Get(PersistedItem<std::string>("LevelName", ""));
}
void PersistenceManagerOld::SetLevelName(const std::string& value) {
    PersistenceManager::Set(PersistedItem<std::string>("LevelName", ""), value);
}
bool PersistenceManagerOld::GetLetterFirst() {
    // True until told otherwise: an absent key yields the default as 1, and 1 == 1 passes. After
    // SetLetterFirst(false) the store holds 0 and this reads false.
    return PersistenceManager::Get(PersistedItem<bool>("LetterFirst", true));
}
void PersistenceManagerOld::SetLetterFirst(bool value) {
    PersistenceManager::Set(PersistedItem<bool>("LetterFirst", true), value);
}
int PersistenceManagerOld::GetPlaytimeInSeconds() {
    // The key begins with a lower-case letter although the method name does not. It has to stay
    // that way to reach the value already stored.
    return PersistenceManager::Get(PersistedItem<int>("playtimeInSeconds", 0));
}
void PersistenceManagerOld::SetPlaytimeInSeconds(int value) {
    // Replaces the stored number and adds nothing to it. A caller that accumulates must read, add
    // and write back: with 120 stored and 30 more to count, it passes 150.
    PersistenceManager::Set(PersistedItem<int>("playtimeInSeconds", 0), value);
}
bool PersistenceManagerOld::GetHapticsEnabled() {
    // An absent key means enabled, so a stored 0 is the only thing SetHapticsEnabled can leave
    // behind that reads as off.
    return PersistenceManager::Get(PersistedItem<bool>("HapticsEnabled", true));
}
void PersistenceManagerOld::SetHapticsEnabled(bool value) {
    PersistenceManager::Set(PersistedItem<bool>("HapticsEnabled", true), value);
}
bool PersistenceManagerOld::GetSoundOn() { return PersistenceManager::Get(PersistedItem<bool>("SoundOn", true)); }
// Turning sound off needs the stored 0. Deleting the key instead would turn it on again, because
// the getter's default is true.
void PersistenceManagerOld::SetSoundOn(bool value) {
    PersistenceManager::Set(PersistedItem<bool>("SoundOn", true), value);
}
bool PersistenceManagerOld::GetAdAutoSuccess() {
    return PersistenceManager::Get(PersistedItem<bool>("AdAutoSuccess", false));
}
void PersistenceManagerOld::SetAdAutoSuccess(bool value) {
    PersistenceManager::Set(PersistedItem<bool>("AdAutoSuccess", false), value);
}
bool PersistenceManagerOld::GetFirstAppLaunch() {
    // Reading does not use the flag up. It stays true, over later runs as well, until
    // SetFirstAppLaunch(false) is called.
    return PersistenceManager::Get(PersistedItem<bool>("FirstAppLaunch", true));
}
void PersistenceManagerOld::SetFirstAppLaunch(bool value) {
    PersistenceManager::Set(PersistedItem<bool>("FirstAppLaunch", true), value);
}
// A result of 0 means that no version was stored or that 0 was; the two look the same to the
// caller.
int PersistenceManagerOld::GetVersion() { return PersistenceManager::Get(PersistedItem<int>("Version", 0)); }
void PersistenceManagerOld::SetVersion(int value) { PersistenceManager::Set(PersistedItem<int>("Version", 0), value); }
bool PersistenceManagerOld::GetDailyQuestTutorialShown() {
    // ResetDailyQuestTutorialShown deletes this key, after which the default applies and this
    // reads false.
    return PersistenceManager::Get(PersistedItem<bool>("DailyQuestTutorialShown", false));
}
void PersistenceManagerOld::SetDailyQuestTutorialShown(bool value) {
    PersistenceManager::Set(PersistedItem<bool>("DailyQuestTutorialShown", false), value);
}
bool PersistenceManagerOld::GetFortuneWheelTutorialShown() {
    return PersistenceManager::Get(PersistedItem<bool>("FortuneWheelTutorialShown", false));
}
void PersistenceManagerOld::SetFortuneWheelTutorialShown(bool value) {
    // PersistenceManager::GetFortuneWheelTutorialShown reads this same key, so the write shows
    // there as well. Renaming the key here alone would split the two.
    PersistenceManager::Set(PersistedItem<bool>("FortuneWheelTutorialShown", false), value);
}
int PersistenceManagerOld::GetDailyRewardLastClaimDate() {
    // The number is passed through as stored, with no conversion to or from a date, so readers and
    // writers must agree on what it counts.
    return PersistenceManager::Get(PersistedItem<int>("DailyRewardLastClaimDate", 0));
}
void PersistenceManagerOld::SetDailyRewardLastClaimDate(int value) {
    PersistenceManager::Set(PersistedItem<int>("DailyRewardLastClaimDate", 0), value);
}
int PersistenceManagerOld::GetDailyRewardLastClaimed() {
    // The default is -1 rather than 0, so a stored 0 can be told from nothing stored.
    return PersistenceManager::Get(PersistedItem<int>("DailyRewardLastClaimed", -1));
}
void PersistenceManagerOld::SetDailyRewardLastClaimed(int value) {
    // The claim date has its own key and is not touched here. A caller that records both must make
    // both calls.
    PersistenceManager::Set(PersistedItem<int>("DailyRewardLastClaimed", -1), value);
}
std::string PersistenceManagerOld::GetDailyQuestPersistedDataString() {
    // The key lacks the "String" ending of the method name. ResetDailyQuestPersistedDataString
    // deletes the same key, so the two spellings must stay equal.
    return PersistenceManager::Get(PersistedItem<std::string>("DailyQuestPersistedData", ""));
}
void PersistenceManagerOld::SetDailyQuestPersistedDataString(const std::string& value) {
    // Stores the text as given. Nothing is parsed or checked, so a malformed document would only
    // show when a reader tries to use it.
    PersistenceManager::Set(PersistedItem<std::string>("DailyQuestPersistedData", ""), value);
}
int PersistenceManagerOld::GetSkipAdSpecialOfferStep() {
    return PersistenceManager::Get(PersistedItem<int>("SkipAdSpecialOfferStep", 0));
}
void PersistenceManagerOld::SetSkipAdSpecialOfferStep(int value) {
    PersistenceManager::Set(PersistedItem<int>("SkipAdSpecialOfferStep", 0), value);
}
std::string PersistenceManagerOld::GetLevelRacePersistedData() {
    return PersistenceManager::Get(PersistedItem<std::string>("LevelRacePersistedData", ""));
}
void PersistenceManagerOld::SetLevelRacePersistedData(const std::string& value) {
    PersistenceManager::Set(PersistedItem<std::string>("LevelRacePersistedData", ""), value);
}
int PersistenceManagerOld::GetLevelRaceNextDifficulty() {
    // Starts at 1 when nothing is stored. The default does not act as a lower limit: a stored 0
    // comes back as 0.
    return PersistenceManager::Get(PersistedItem<int>("LevelRaceNextDifficulty", 1));
}
void PersistenceManagerOld::SetLevelRaceNextDifficulty(int value) {
    PersistenceManager::Set(PersistedItem<int>("LevelRaceNextDifficulty", 1), value);
}
bool PersistenceManagerOld::GetLevelRaceSownAfterEnd() {
    // Reads true while the key is absent, so a caller that needs to see false must have stored it
    // first.
    return PersistenceManager::Get(PersistedItem<bool>("LevelRaceSownAfterEnd", true));
}
void PersistenceManagerOld::SetLevelRaceSownAfterEnd(bool value) {
    PersistenceManager::Set(PersistedItem<bool>("LevelRaceSownAfterEnd", true), value);
}
int PersistenceManagerOld::GetLevelRaceEnterCount() {
    // The default 0 is also the base for IncrementLevelRaceEnterCount, which makes the first
    // increment store 1.
    return PersistenceManager::Get(PersistedItem<int>("LevelRaceEnterCount", 0));
}
void PersistenceManagerOld::SetLevelRaceEnterCount(int value) {
    PersistenceManager::Set(PersistedItem<int>("LevelRaceEnterCount", 0), value);
}
int PersistenceManagerOld::GetLastFreeChestTime() {
    return PersistenceManager::Get(PersistedItem<int>("LastFreeChestTime", 0));
}
void PersistenceManagerOld::SetLastFreeChestTime(int value) {
    PersistenceManager::Set(PersistedItem<int>("LastFreeChestTime", 0), value);
}
int PersistenceManagerOld::GetLastFreeChestIndex() {
    // As with the daily reward, -1 marks an absent key and leaves 0 free as a real index.
    return PersistenceManager::Get(PersistedItem<int>("LastFreeChestIndex", -1));
}
void PersistenceManagerOld::SetLastFreeChestIndex(int value) {
    PersistenceManager::Set(PersistedItem<int>("LastFreeChestIndex", -1), value);
}
int PersistenceManagerOld::GetLastFreeCoinTime() {
    // The free coin values sit under four separate keys: this time, the cycle, the step and the
    // total count. Each is written on its own, so a caller that moves several of them forward must
    // set each one.
    return PersistenceManager::Get(PersistedItem<int>("LastFreeCoinTime", 0));
}
void PersistenceManagerOld::SetLastFreeCoinTime(int value) {
    PersistenceManager::Set(PersistedItem<int>("LastFreeCoinTime", 0), value);
}
int PersistenceManagerOld::GetFreeCoinCycle() {
    return PersistenceManager::Get(PersistedItem<int>("FreeCoinCycle", 0));
}
void PersistenceManagerOld::SetFreeCoinCycle(int value) {
    PersistenceManager::Set(PersistedItem<int>("FreeCoinCycle", 0), value);
}
int PersistenceManagerOld::GetCurrentStepInFreeCoin() {
    return PersistenceManager::Get(PersistedItem<int>("CurrentStepInFreeCoin", 0));
}
void PersistenceManagerOld::SetCurrentStepInFreeCoin(int value) {
    PersistenceManager::Set(PersistedItem<int>("CurrentStepInFreeCoin", 0), value);
}
int PersistenceManagerOld::GetFreeCoinTotalCycleCount() {
    return PersistenceManager::Get(PersistedItem<int>("FreeCoinTotalCycleCount", 0));
}
void PersistenceManagerOld::SetFreeCoinTotalCycleCount(int value) {
    // Not derived from FreeCoinCycle. Setting the cycle leaves this total as it was, and the other
    // way round.
    PersistenceManager::Set(PersistedItem<int>("FreeCoinTotalCycleCount", 0), value);
}
bool PersistenceManagerOld::GetTrackingAuthorizationStatus() {
    // One yes or no is all that is kept, so a stored false and an absent key give the same answer.
    return PersistenceManager::Get(PersistedItem<bool>("TrackingAuthorizationStatus", false));
}
void PersistenceManagerOld::SetTrackingAuthorizationStatus(bool value) {
    PersistenceManager::Set(PersistedItem<bool>("TrackingAuthorizationStatus", false), value);
}
bool PersistenceManagerOld::GetConsestAccepted() {
    // An absent key counts as not accepted; only a stored 1 reads true.
    return PersistenceManager::Get(PersistedItem<bool>("ConsestAccepted", false));
}
void PersistenceManagerOld::SetConsestAccepted(bool value) {
    PersistenceManager::Set(PersistedItem<bool>("ConsestAccepted", false), value);
}
std::string PersistenceManagerOld::GetLeaguePersistedData() {
    return PersistenceManager::Get(PersistedItem<std::string>("LeaguePersistedData", ""));
}
void PersistenceManagerOld::SetLeaguePersistedData(const std::string& value) {
    PersistenceManager::Set(PersistedItem<std::string>("LeaguePersistedData", ""), value);
}
bool PersistenceManagerOld::GetFirstLeagueStarted() {
    return PersistenceManager::Get(PersistedItem<bool>("FirstLeagueStarted", false));
}
void PersistenceManagerOld::SetFirstLeagueStarted(bool value) {
    PersistenceManager::Set(PersistedItem<bool>("FirstLeagueStarted", false), value);
}
int PersistenceManagerOld::GetX2MultiplierActivationCount() {
    // The four activation counts have a key each and no link between them. Raising the rewarded,
    // league or star collection count does not raise this one.
    return PersistenceManager::Get(PersistedItem<int>("X2MultiplierActivationCount", 0));
}
void PersistenceManagerOld::SetX2MultiplierActivationCount(int value) {
    PersistenceManager::Set(PersistedItem<int>("X2MultiplierActivationCount", 0), value);
}
int PersistenceManagerOld::GetX2MultiplierActivationCountWithRewarded() {
    return PersistenceManager::Get(PersistedItem<int>("X2MultiplierActivationCountWithRewarded", 0));
}
void PersistenceManagerOld::SetX2MultiplierActivationCountWithRewarded(int value) {
    PersistenceManager::Set(PersistedItem<int>("X2MultiplierActivationCountWithRewarded", 0), value);
}
int PersistenceManagerOld::GetX2MultiplierActivationCountForLeague() {
    return PersistenceManager::Get(PersistedItem<int>("X2MultiplierActivationCountForLeague", 0));
}
void PersistenceManagerOld::SetX2MultiplierActivationCountForLeague(int value) {
    PersistenceManager::Set(PersistedItem<int>("X2MultiplierActivationCountForLeague", 0), value);
}
int PersistenceManagerOld::GetX2MultiplierActivationCountForStarCollection() {
    return PersistenceManager::Get(PersistedItem<int>("X2MultiplierActivationCountForStarCollection", 0));
}
void PersistenceManagerOld::SetX2MultiplierActivationCountForStarCollection(int value) {
    PersistenceManager::Set(PersistedItem<int>("X2MultiplierActivationCountForStarCollection", 0), value);
}
bool PersistenceManagerOld::GetSkipAdBoughtBeforeStartLevel() {
    return PersistenceManager::Get(PersistedItem<bool>("SkipAdBoughtBeforeStartLevel", false));
}
void PersistenceManagerOld::SetSkipAdBoughtBeforeStartLevel(bool value) {
    PersistenceManager::Set(PersistedItem<bool>("SkipAdBoughtBeforeStartLevel", false), value);
}
bool PersistenceManagerOld::GetSkipAdFreeIntroShown() {
    return PersistenceManager::Get(PersistedItem<bool>("SkipAdFreeIntroShown", false));
}
void PersistenceManagerOld::SetSkipAdFreeIntroShown(bool value) {
    PersistenceManager::Set(PersistedItem<bool>("SkipAdFreeIntroShown", false), value);
}
bool PersistenceManagerOld::GetFreeSkipAdTicketClaimed() {
    return PersistenceManager::Get(PersistedItem<bool>("FreeSkipAdTicketClaimed", false));
}
void PersistenceManagerOld::SetFreeSkipAdTicketClaimed(bool value) {
    PersistenceManager::Set(PersistedItem<bool>("FreeSkipAdTicketClaimed", false), value);
}
std::string PersistenceManagerOld::GetStarCollectionPersistedData() {
    return PersistenceManager::Get(PersistedItem<std::string>("StarCollectionPersistedData", ""));
}
void PersistenceManagerOld::SetStarCollectionPersistedData(const std::string& value) {
    PersistenceManager::Set(PersistedItem<std::string>("StarCollectionPersistedData", ""), value);
}
int PersistenceManagerOld::GetEquippedAvatar() {
    // A player with nothing stored gets 6. A stored number is returned unchecked, so whoever looks
    // up the avatar must cope with a value outside its list.
    return PersistenceManager::Get(PersistedItem<int>("EquippedAvatar", 6));
}
void PersistenceManagerOld::SetEquippedAvatar(int value) {
    PersistenceManager::Set(PersistedItem<int>("EquippedAvatar", 6), value);
}
int PersistenceManagerOld::GetEquippedFrame() {
    // Works like the avatar but with 2 as the default. The two numbers are stored apart, so
    // changing the avatar keeps the frame.
    return PersistenceManager::Get(PersistedItem<int>("EquippedFrame", 2));
}
void PersistenceManagerOld::SetEquippedFrame(int value) {
    PersistenceManager::Set(PersistedItem<int>("EquippedFrame", 2), value);
}
std::string PersistenceManagerOld::GetPlayerName() {
    return PersistenceManager::Get(PersistedItem<std::string>("PlayerName", ""));
}
void PersistenceManagerOld::SetPlayerName(const std::string& value) {
    PersistenceManager::Set(PersistedItem<std::string>("PlayerName", ""), value);
}
std::string PersistenceManagerOld::GetWinStreakEventPersistedData() {
    return PersistenceManager::Get(PersistedItem<std::string>("WinStreakEventPersistedData", ""));
}
void PersistenceManagerOld::SetWinStreakEventPersistedData(const std::string& value) {
    PersistenceManager::Set(PersistedItem<std::string>("WinStreakEventPersistedData", ""), value);
}
bool PersistenceManagerOld::GetWinStreakEventFirstIntroPopupShowed() {
    return PersistenceManager::Get(PersistedItem<bool>("WinStreakEventFirstIntroPopupShowed", false));
}
void PersistenceManagerOld::SetWinStreakEventFirstIntroPopupShowed(bool value) {
    PersistenceManager::Set(PersistedItem<bool>("WinStreakEventFirstIntroPopupShowed", false), value);
}
int PersistenceManagerOld::GetWinStreakEventDailyJoinCount() {
    // No date is compared here. The count keeps its value across days until it is set again or its
    // key is deleted.
    return PersistenceManager::Get(PersistedItem<int>("WinStreakEventDailyJoinCount", 0));
}
void PersistenceManagerOld::SetWinStreakEventDailyJoinCount(int value) {
    PersistenceManager::Set(PersistedItem<int>("WinStreakEventDailyJoinCount", 0), value);
}
int PersistenceManagerOld::GetWinStreakMultiplierStreakCount() {
    // Breaking a streak takes an explicit SetWinStreakMultiplierStreakCount(0); nothing here
    // lowers the number.
    return PersistenceManager::Get(PersistedItem<int>("WinStreakMultiplierStreakCount", 0));
}
void PersistenceManagerOld::SetWinStreakMultiplierStreakCount(int value) {
    PersistenceManager::Set(PersistedItem<int>("WinStreakMultiplierStreakCount", 0), value);
}
bool PersistenceManagerOld::GetIsForceLeagueUserID() {
    return PersistenceManager::Get(PersistedItem<bool>("IsForceLeagueUserID", false));
}
void PersistenceManagerOld::SetIsForceLeagueUserID(bool value) {
    PersistenceManager::Set(PersistedItem<bool>("IsForceLeagueUserID", false), value);
}
std::string PersistenceManagerOld::GetCountryCode() {
    return PersistenceManager::Get(PersistedItem<std::string>("CountryCode", ""));
}
void PersistenceManagerOld::SetCountryCode(const std::string& value) {
    PersistenceManager::Set(PersistedItem<std::string>("CountryCode", ""), value);
}

// This and the next two getters return the raw int instead of a bool. A stored 2 comes back as 2,
// where a bool getter would read false.
int PersistenceManagerOld::GetSwapTutorialShown() { return PlayerPrefs::GetInt("SwapTutorialShown", 0); }
// Takes no value because it works one way. Back to 0 means deleting the key, as
// PersistenceManager::ResetAllData does for the whole store.
void PersistenceManagerOld::SetSwapTutorialShown() { PlayerPrefs::SetInt("SwapTutorialShown", 1); }
int PersistenceManagerOld::GetTeleportTutorialShown() { return PlayerPrefs::GetInt("TeleportTutorialShown", 0); }
void PersistenceManagerOld::SetTeleportTutorialShown() { PlayerPrefs::SetInt("TeleportTutorialShown", 1); }
int PersistenceManagerOld::GetTutorialShown() { return PlayerPrefs::GetInt("TutorialShown", 0); }
// Keeps whatever number the caller passes, so unlike the swap and teleport flags this one can also
// be lowered.
void PersistenceManagerOld::SetTutorialShown(int value) { PlayerPrefs::SetInt("TutorialShown", value); }

// Deletes the key instead of writing 0. The getter reads false either way, but after a delete each
// reader of the key falls back to its own default.
void PersistenceManagerOld::ResetDailyQuestTutorialShown() { PlayerPrefs::DeleteKey("DailyQuestTutorialShown"); }
void PersistenceManagerOld::ResetDailyQuestPersistedDataString() { PlayerPrefs::DeleteKey("DailyQuestPersistedData"); }

int PersistenceManagerOld::GetFortuneWheelResultIndex(bool rewarded) {
    // The flag selects one of two independent entries. Both default to 0, so a stored index 0 and
    // an absent one look alike.
    return PlayerPrefs::GetInt(rewarded ? "FortuneWheelRewardedResultIndex" : "FortuneWheelTicketResultIndex", 0);
}
void PersistenceManagerOld::SetFortuneWheelResultIndex(bool rewarded, int value) {
    // The choice of key must match the getter's. SetFortuneWheelResultIndex(true, 3) makes the
    // getter return 3 for true and leaves the result for false as it was.
    PlayerPrefs::SetInt(rewarded ? "FortuneWheelRewardedResultIndex" : "FortuneWheelTicketResultIndex", value);
}

// The local and the UTC entry are separate keys, and setting one does not fill in the other.
void PersistenceManagerOld::SetInstallDay(int value) { PlayerPrefs::SetInt("InstallDay", value); }
void PersistenceManagerOld::SetInstallDayUTC(int value) { PlayerPrefs::SetInt("InstallDayUTC", value); }
int PersistenceManagerOld::GetIsRated() { return PlayerPrefs::GetInt("IsRated", 0); }
void PersistenceManagerOld::SetIsRated() { PlayerPrefs::SetInt("IsRated", 1); }

std::optional<std::string> PersistenceManagerOld::GetSpecialOfferSteps() {
    // No default is put in place of an absent value, so the caller can tell "never stored" from
    // any stored text, which the plain string getters cannot show.
    return PlayerPrefs::GetStringOrNull("SpecialOfferSteps");
}
void PersistenceManagerOld::SetSpecialOfferSteps(const std::string& value) {
    PlayerPrefs::SetString("SpecialOfferSteps", value);
}

// Reads, adds one and writes back: an absent key gives 0 + 1 = 1, a stored 4 becomes 5. These are
// two separate store calls, so no other write to the count may fall between them.
void PersistenceManagerOld::IncrementLevelRaceEnterCount() { SetLevelRaceEnterCount(GetLevelRaceEnterCount() + 1); }

// Goes past the bool overload and so converts to 1 or 0 itself, which keeps the entry readable
// through a PersistedItem<bool> with this key.
void PersistenceManagerOld::SetIsOldPayerUser(bool value) { PlayerPrefs::SetInt("is_old_payer_user", value ? 1 : 0); }

}  // namespace quorlin
