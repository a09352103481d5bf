/*
 * Feeds the debug console with options and passes each edit or press on to the module that owns
 * the value. AddToConsole builds Option records through the small builders below and hands them
 * over with their callbacks. The options hold almost no state: a getter reads the module's value
 * at the moment it is called, and a setter writes it straight back. The exception is the last
 * accepted product number, kept on the shared instance that Current returns.
 */
#include "game/Modules/Utils/SRDebug/SROptions.h"
#include "game/Game/ChallengeModeDummyButton.h"

#include <functional>
#include <string>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Game/GameManager.h"
#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferHelper.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Monetization/Lives/LifeSystemHelper.h"
#include "game/Modules/Monetization/SkipAd/SkipAdTicketAdapter.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "sdk/DebugConsole/DebugConsole.h"

namespace quorlin {
namespace {
using Kind = sdk::DebugConsole::OptionKind;
using Option = sdk::DebugConsole::Option;

// Holds the one SROptions instance, so that Current gives every caller the same object.
struct State {
    SROptions options;
};
State& S() { return engine::StaticState<State>::Get(); }

// Fills only the fields common to all kinds. The builder that calls it adds the callbacks that fit
// the kind, so a Number option leaves the switch and action callbacks empty.
Option Named(std::string name, std::string category, Kind kind) {
    Option o;
    o.Name = std::move(name);
    o.Category = std::move(category);
    o.Kind = kind;
    return o;
}

Option Switch(std::string name, std::string category, std::function<bool()> get, std::function<void(bool)> set) {
    Option o = Named(std::move(name), std::move(category), Kind::Switch);
    o.GetSwitch = std::move(get);
    o.SetSwitch = std::move(set);
    return o;
}

Option Number(std::string name, std::string category, std::function<int()> get, std::function<void(int)> set) {
    Option o = Named(std::move(name), std::move(category), Kind::Number);
    o.GetNumber = std::move(get);
    o.SetNumber = std::move(set);
    return o;
}

// An action has no value to read, so it carries a single callback and no getter.
Option Action(std::string name, std::string category, std::function<void()> run) {
    Option o = Named(std::move(name), std::move(category), Kind::Action);
    o.Invoke = std::move(run);
    return o;
}
}  // namespace

SROptions& SROptions::Current() { return S().options; }

// The lambdas that capture this leave a raw pointer in the console, so the instance must outlive
// the options added here. Each call hands the whole set to AddOption again, so one call per
// console is enough.
void SROptions::AddToConsole() {
    using sdk::DebugConsole;
    // Getter and setter share one name, so a lambda picks the overload by passing an argument or
    // none.
    DebugConsole::AddOption(Switch(
        "ForceBotIDsToShown", "Tournament", [this] { return ForceBotIDsToShown(); },
        [this](bool v) { ForceBotIDsToShown(v); }));
    DebugConsole::AddOption(Number(
        "LevelIndex", "Level System", [this] { return LevelIndex(); }, [this](int v) { LevelIndex(v); }));
    DebugConsole::AddOption(Number(
        "LevelFolder", "Level System", [this] { return LevelFolder(); }, [this](int v) { LevelFolder(v); }));
    // Level and LevelIndex read and write the same index in LevelHelper, so a change made through
    // one is also read back by the other.
    DebugConsole::AddOption(Number(
        "Level", "Test", [this] { return Level(); }, [this](int v) { Level(v); }));
    DebugConsole::AddOption(Action("LoadMenu", "Test", [this] { LoadMenu(); }));
    DebugConsole::AddOption(Action("LoadLevelAfterWin", "Test", [this] { LoadLevelAfterWin(); }));
    DebugConsole::AddOption(Action("LoadGame", "Test", [this] { LoadGame(); }));
    DebugConsole::AddOption(Action("Win", "Test", [this] { Win(); }));
    DebugConsole::AddOption(Action("FailMoves", "Test", [this] { FailMoves(); }));
    // One row: the panel is full. Setting the number plays that challenge level.
    DebugConsole::AddOption(Number(
        "PlayChallengeLevel", "Test", [] { return ChallengeModeDummyButton::LevelInputField(); },
        [](int v) {
            // OnClick takes no argument, so the level number has to be stored before it is called.
            ChallengeModeDummyButton::LevelInputField(v);
            ChallengeModeDummyButton::OnClick();
        }));
    DebugConsole::AddOption(Switch(
        "FPSCounterEnabled", "Performance", [this] { return FPSCounterEnabled(); },
        [this](bool v) { FPSCounterEnabled(v); }));
    DebugConsole::AddOption(Number(
        "Purchase", "IAP", [this] { return Purchase(); }, [this](int v) { Purchase(v); }));

    // These callbacks go to static functions and capture nothing, so they do not depend on the
    // lifetime of this instance.
    DebugConsole::AddOption(Number(
        "CurrentLife", "Life", [] { return LifeSystemHelper::CurrentLife(); },
        [](int v) { LifeSystemHelper::CurrentLife(v); }));
    DebugConsole::AddOption(Number(
        "RemainingTimeForLifeGain", "Life", [] { return LifeSystemHelper::RemainingTimeForLifeGain(); },
        [](int v) { LifeSystemHelper::RemainingTimeForLifeGain(v); }));
    DebugConsole::AddOption(Number(
        "AddUnlimitedLife", "Life", [] { return LifeSystemHelper::AddUnlimitedLife(); },
        [](int v) { LifeSystemHelper::AddUnlimitedLife(v); }));

    // The time console and the inventory belong to the same console.
    DebugConsole::AddOption(Number(
        "TimeDayOffset", "---Time Console---", [] { return DateTimeUtils::TimeDayOffset(); },
        [](int v) { DateTimeUtils::TimeDayOffset(v); }));
    DebugConsole::AddOption(Number(
        "TimeHourOffset", "---Time Console---", [] { return DateTimeUtils::TimeHourOffset(); },
        [](int v) { DateTimeUtils::TimeHourOffset(v); }));
    DebugConsole::AddOption(Number(
        "TimeMinutesOffset", "---Time Console---", [] { return DateTimeUtils::TimeMinutesOffset(); },
        [](int v) { DateTimeUtils::TimeMinutesOffset(v); }));
    // The bare address works because this name has a single overload. The getter and setter pairs
    // around it need a lambda or a typed pointer to choose between theirs.
    DebugConsole::AddOption(Action("AddTimeSpan", "---Time Console---", &DateTimeUtils::AddTimeSpan));
    DebugConsole::AddOption(Action("ResetTimeSpan", "---Time Console---", &DateTimeUtils::ResetTimeSpan));
    DebugConsole::AddOption(Action("ResetOfferSR", "Limited Time Offer", &LimitedTimeOfferHelper::ResetOfferSR));
    // The exact pointer types pick the overload: CoinsSr assigned to get resolves to the one that
    // returns int, and assigned to set to the one that takes int.
    struct Count {
        const char* name;
        int (*get)();
        void (*set)(int);
    };
    // A new inventory counter needs only a row here, provided its getter and setter have these two
    // signatures.
    const Count counts[] = {
        {"Coins", &InventoryHelper::CoinsSr, &InventoryHelper::CoinsSr},
        {"Booster1", &InventoryHelper::Booster1Sr, &InventoryHelper::Booster1Sr},
        {"Booster2", &InventoryHelper::Booster2Sr, &InventoryHelper::Booster2Sr},
        {"Booster1Timed", &InventoryHelper::Booster1TimedSr, &InventoryHelper::Booster1TimedSr},
        {"Booster2Timed", &InventoryHelper::Booster2TimedSr, &InventoryHelper::Booster2TimedSr},
        {"WheelOfTicket", &InventoryHelper::WheelOfTicketSr, &InventoryHelper::WheelOfTicketSr},
    };
    for (const Count& c : counts) DebugConsole::AddOption(Number(c.name, "Inventory", c.get, c.set));
    DebugConsole::AddOption(Number(
        "SkipAdTicket", "Inventory", [] { return SkipAdTicketAdapter::SkipAdTicket(); },
        [](int v) { SkipAdTicketAdapter::SkipAdTicket(v); }));
}

bool SROptions::ForceBotIDsToShown() const { return PersistenceManager::Get(PersistedTypes::SRForceLeagueIDsToShow); }
void SROptions::ForceBotIDsToShown(bool value) {
    PersistenceManager::Set(PersistedTypes::SRForceLeagueIDsToShow, value);
}

int SROptions::LevelIndex() const { return LevelHelper::GetLevelIndex(); }
void SROptions::LevelIndex(int value) { LevelHelper::SetLevelIndex(value); }

// Edits the stored override that LevelHelper declares. Setting it does not load a level by itself.
int SROptions::LevelFolder() const {
    return PersistenceManager::Get(LevelHelper::PersistedTypes::LevelFolderSROverride);
}
void SROptions::LevelFolder(int value) {
    PersistenceManager::Set(LevelHelper::PersistedTypes::LevelFolderSROverride, value);
}

int SROptions::Level() const { return LevelHelper::GetLevelIndex(); }
void SROptions::Level(int value) { LevelHelper::SetLevelIndex(value); }

void SROptions::LoadMenu() { SceneHandler::LoadScene(SceneType::Menu, "", true); }

// Goes to the menu scene exactly as LoadMenu does; no level is loaded here.
void SROptions::LoadLevelAfterWin() { LoadMenu(); }

void SROptions::LoadGame() { SceneHandler::LoadScene(SceneType::Game, "", true); }

// When there is no GameManager the press does nothing. FailMoves has the same guard.
void SROptions::Win() {
    if (GameManager* gm = GameManager::instance()) gm->LevelSuccess();
}

void SROptions::FailMoves() {
    if (GameManager* gm = GameManager::instance()) gm->LevelFailed("person-out-of-moves");
}

int SROptions::Purchase() const { return _lastPurchase; }

// The number is checked before it is cast to the enum. A rejected number is logged and leaves the
// previous one in place, so the getter keeps returning the last valid request.
void SROptions::Purchase(int value) {
    if (!IAPItemTypes::IsValid(value)) {
        engine::Log::Error("Purchase: " + std::to_string(value) + " is not a product");
        return;
    }
    // Recorded before the store answers, so this is the last product asked for, whether or not it
    // was bought.
    _lastPurchase = value;
    // An owned copy of the name goes into the callback, which may run after this method has
    // returned.
    const std::string name(IAPItemTypes::Name(static_cast<IAPItemType>(value)));
    // Any result other than Success is logged as failed, without telling the causes apart.
    IAPHelper::StartPurchase(static_cast<IAPItemType>(value), "debug", [name](IAPResultType result) {
        engine::Log::Info("Purchase " + name + (result == IAPResultType::Success ? ": bought" : ": failed"));
    });
}

// The option only reads and writes the persisted flag; no counter is created or removed here.
bool SROptions::FPSCounterEnabled() const { return PersistenceManager::Get(PersistedTypes::FPSEnabled); }
void SROptions::FPSCounterEnabled(bool value) { PersistenceManager::Set(PersistedTypes::FPSEnabled, value); }

}  // namespace quorlin
