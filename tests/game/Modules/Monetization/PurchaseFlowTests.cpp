/*
 * Drives in-app purchases from the request to the grant and checks what the stages leave behind:
 * answers to the caller, inventory, analytics events, revenue records and the saved attempt. The
 * fixture starts the program and listens for bought items; a test then asks for a product, plays
 * the user or the store through StoreSdk and ticks time until the answer is delivered. Results
 * pile up in lists during a test, so one that loops or restarts has to clear them before it
 * counts. The last two tests run no program and check price texts and order ids from tables.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Automation.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/GameControllerData.h"
#include "game/Modules/Analytics/SegmentationHelper.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Monetization/InAppPurchasing/BaseIAPPlatform.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPTrackSaveSystem.h"
#include "game/Modules/Monetization/LTVTracker/LTVTracker.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/Profile/RestorePurchasesButton.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "sdk/Attribution/AttributionSdk.h"
#include "sdk/Store/StoreSdk.h"
#include "tests/support/EconomyFixture.h"

namespace quorlin {
namespace {

using sdk::StoreSdk;

// A missing parameter becomes a readable mismatch instead of a null dereference. Two missing
// parameters compare equal, so a comparison between two events needs a second check on the value
// itself.
std::string Param(const test::RecordingAnalyticsPlatform::Event& e, const char* key) {
    const ParamValue* v = e.parameters.TryGet(key);
    return v ? v->ToString() : "<absent>";
}

class PurchaseFlowTest : public test::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        ASSERT_TRUE(StartProgram()) << Logs().AllText();
        // The handle is stored in a member so that the subscription outlasts SetUp.
        bought = IAPHelper::SubscribeOnItemBought([this](const IAPTrack& t) { tracks.push_back(t); });
    }
    // The next run, heard from its start: owned purchases arrive while it starts.
    void RestartAndListen(double seconds = 12) {
        Restart();
        // Tracks of the previous run are dropped, so the list afterwards holds only what this
        // start delivers. The subscription has to come before StartProgram, or purchases handed
        // over during start-up would be missed.
        tracks.clear();
        bought = IAPHelper::SubscribeOnItemBought([this](const IAPTrack& t) { tracks.push_back(t); });
        ASSERT_TRUE(StartProgram(seconds)) << Logs().AllText();
    }
    // Buys through the store's dialog and lets its answer arrive.
    void BuyAndPress(IAPItemType type, const std::string& source = "shop") {
        Buy(type, source);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(StoreSdk::IsDialogOpen()) << Logs().AllText();
        ASSERT_TRUE(StoreSdk::PressBuy());
        // PressBuy settles the purchase on the store's side only; the game hears of it on a later
        // tick.
        Tick(0.5);
    }
    // Keeps the order of sending, which lets a test pin the sequence and not just the set of
    // events. Searching backwards from position 0 is a prefix test, so "purchase_coin_1" passes,
    // while "in_app_purchase" has to be named on its own.
    std::vector<std::string> PurchaseEvents() const {
        std::vector<std::string> names;
        for (const auto& n : EventNames())
            if (n.rfind("purchase", 0) == 0 || n == "in_app_purchase" || n == "inventory_gain") names.push_back(n);
        return names;
    }
    int Tickets() const { return InventoryHelper::GetInventoryItem(InventoryItemType::SkipAdTicket); }
    // A file that cannot be opened gives an empty string, which the JSON parsers in the tests
    // reject by throwing.
    static std::string FileText() {
        std::ifstream in(IAPTrackSaveSystem::FilePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> OpenScreens() const { return engine::Automation::OpenScreens(); }

    // Filled by the subscription in the order of the grants. Cancelled, declined and still pending
    // purchases add nothing here.
    std::vector<IAPTrack> tracks;
    IAPHelper::ItemBoughtHandle bought;
};

TEST_F(PurchaseFlowTest, ABoughtProductIsGrantedOnceAndReportedInOrder) {
    const int coins = Coins();
    EXPECT_EQ(IAPHelper::GetPriceString(IAPItemType::coin_1), "$0.99");
    ParameterDictionary extra{{"offer_slot", 2}};
    IAPHelper::StartPurchase(
        IAPItemType::coin_1, "shop", [this](IAPResultType r) { answers.push_back(r); }, extra);
    EXPECT_TRUE(StoreSdk::IsDialogOpen());
    EXPECT_EQ(StoreSdk::DialogProductId(), "coin_1");
    EXPECT_TRUE(
        engine::GameObject::Find("IAPManager")->GetTransform()->Find("PurchaseCanvas")->GetGameObject()->ActiveSelf())
        << "the blocking overlay shows while the store is asked";
    // The callback stays silent while the dialog is open; it runs once the store's answer has been
    // delivered by the tick below.
    EXPECT_TRUE(answers.empty());
    StoreSdk::PressBuy();
    Tick(0.5);

    EXPECT_EQ(answers, (std::vector<IAPResultType>{IAPResultType::Success}));
    EXPECT_EQ(Coins(), coins + 1000);
    EXPECT_FALSE(
        engine::GameObject::Find("IAPManager")->GetTransform()->Find("PurchaseCanvas")->GetGameObject()->ActiveSelf());
    // The order matters: the reward is in the inventory before the approval is reported, and the
    // event named after the product comes last.
    EXPECT_EQ(PurchaseEvents(), (std::vector<std::string>{"purchase_attempt", "inventory_gain", "purchase_approved",
                                                          "in_app_purchase", "purchase_coin_1"}));
    const auto attempt = *analytics->Last("purchase_attempt");
    const auto approved = *analytics->Last("purchase_approved");
    EXPECT_EQ(Param(approved, "item_id"), "coin_1");
    EXPECT_EQ(Param(approved, "item_price"), "0.99");
    EXPECT_EQ(Param(approved, "purchase_currency"), "USD");
    EXPECT_EQ(Param(approved, "purchase_source"), "shop");
    EXPECT_EQ(Param(approved, "offer_slot"), "2");
    EXPECT_EQ(Param(approved, "purchase_attempt_uuid"), Param(attempt, "purchase_attempt_uuid"));
    // Two absent parameters would have passed the comparison above as "<absent>", which has 8
    // characters. Asking for 36, the length of a UUID with its hyphens, rules that out.
    EXPECT_EQ(Param(attempt, "purchase_attempt_uuid").size(), 36u);
    // A result of 0 means that the id begins with "GPA."; the rest of it is not pinned.
    EXPECT_EQ(Param(approved, "order_id").rfind("GPA.", 0), 0u) << Param(approved, "order_id");
    // The gain's source is the purchase source behind "iap-", so "shop" becomes "iap-shop", and
    // the product id travels in "custom".
    EXPECT_EQ(Param(*analytics->Last("inventory_gain"), "source"), "iap-shop");
    EXPECT_EQ(Param(*analytics->Last("inventory_gain"), "custom"), "coin_1");

    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_FALSE(tracks[0].IsRestore);
    EXPECT_EQ(tracks[0].PurchaseSource, "shop");
    // Value, records and segment of the payer.
    EXPECT_FLOAT_EQ(LTVTracker::GetIAPRevenueForCurrency("USD"), 0.99f);
    ASSERT_EQ(LTVTracker::GetIAPRecords().size(), 1u);
    EXPECT_EQ(IAPHelper::GetPurchaseCountForItem(IAPItemType::coin_1), 1);
    EXPECT_EQ(SegmentationHelper::GetPlayerSegment(SegmentGroup::IAP).Segment, PlayerSegment::Payer);
    // Attribution: the named event and the validated purchase report.
    ASSERT_EQ(sdk::AttributionSdk::PurchaseReports().size(), 1u);
    const auto& report = sdk::AttributionSdk::PurchaseReports()[0];
    EXPECT_EQ(report.price, "0.99");
    EXPECT_EQ(report.currency, "USD");
    // purchaseData is JSON held as text and has to be parsed before a field can be read.
    EXPECT_EQ(nlohmann::json::parse(report.purchaseData)["productId"], "coin_1");
    EXPECT_FALSE(report.signature.empty());
    EXPECT_EQ(report.validationKey, "placeholder-IAPValidationAppsFlyerKey");
    // The store has finished the transaction: a consumable is used up.
    EXPECT_EQ(StoreSdk::FinishedTransactions().size(), 1u);
    // A finished consumable leaves the account, which is what allows it to be bought again. The
    // non-consumable special_offer_1 stays there and is delivered again at later starts.
    EXPECT_TRUE(StoreSdk::Account().empty());
}

TEST_F(PurchaseFlowTest, PurchasesThatCannotStartAnswerFailAtOnceAndSendNothing) {
    // Start-up has already sent events, so the test compares with the count taken here instead of
    // with zero.
    const size_t events = analytics->events.size();
    Buy(IAPItemType::vehicle_0);  // no catalogue entry
    EXPECT_EQ(answers, (std::vector<IAPResultType>{IAPResultType::Fail}));
    EXPECT_TRUE(Logs().Contains("Undefined item tried to start purchase", engine::LogLevel::Error));
    EXPECT_FALSE(StoreSdk::IsDialogOpen());
    EXPECT_EQ(analytics->events.size(), events);
}

TEST_F(PurchaseFlowTest, ASecondTapWhileThePurchaseIsUnderWayFailsBeforeAnythingIsWritten) {
    Buy(IAPItemType::coin_2, "shop");
    // The attempt is on record as soon as the purchase starts, before the user has answered the
    // dialog. value() throws if no attempt was saved, which ends the test here.
    const std::string firstAttempt =
        IAPTrackSaveSystem::GetIAPTrackDataByProductId("coin_2").currentPurchaseUuid.value();
    Buy(IAPItemType::coin_2, "offer");
    // The single Fail belongs to the second tap; the first caller is still waiting for the store.
    EXPECT_EQ(answers, (std::vector<IAPResultType>{IAPResultType::Fail}));
    // Had the second tap overwritten the saved attempt, the approval below would be credited to
    // "offer" with the wrong id.
    EXPECT_EQ(IAPTrackSaveSystem::GetIAPTrackDataByProductId("coin_2").currentPurchaseUuid, firstAttempt);
    EXPECT_EQ(Count("purchase_attempt"), 1);
    StoreSdk::PressBuy();
    Tick(0.5);
    // The answers are in the order of arrival: the rejected tap first, then the purchase that had
    // started before it.
    EXPECT_EQ(answers, (std::vector<IAPResultType>{IAPResultType::Fail, IAPResultType::Success}));
    EXPECT_EQ(Param(*analytics->Last("purchase_approved"), "purchase_source"), "shop");
}

TEST_F(PurchaseFlowTest, ACancelledOrDeclinedPurchaseGrantsNothing) {
    struct Case {
        const char* name;
        bool cancel;
        const char* reason;
    };
    for (const Case c : {Case{"cancelled", true, "UserCancelled"}, Case{"declined", false, "PaymentDeclined"}}) {
        SCOPED_TRACE(c.name);
        // Both rounds share one program run, so the first round's Fail has to go before the second
        // is counted.
        answers.clear();
        const int coins = Coins();
        // Only the declined round needs a prepared outcome, and it must be set before the purchase
        // starts. There the user does press buy and the store refuses; in the other round the
        // dialog itself is cancelled.
        if (!c.cancel) StoreSdk::SetNextOutcome(StoreSdk::Outcome::Fail, sdk::PurchaseFailureReason::PaymentDeclined);
        Buy(IAPItemType::coin_1);
        c.cancel ? StoreSdk::PressCancel() : StoreSdk::PressBuy();
        Tick(0.5);
        EXPECT_EQ(answers, (std::vector<IAPResultType>{IAPResultType::Fail}));
        EXPECT_EQ(Coins(), coins);
        // Last takes the newest event, so the second round reads its own failure and not the one
        // from the first round.
        EXPECT_EQ(Param(*analytics->Last("purchase_failed"), "fail_reason"), c.reason);
        EXPECT_EQ(Param(*analytics->Last("purchase_failed"), "purchase_source"), "shop");
    }
    EXPECT_TRUE(tracks.empty());
    EXPECT_EQ(Count("purchase_approved"), 0);
    EXPECT_TRUE(LTVTracker::GetIAPRecords().empty());
}

TEST_F(PurchaseFlowTest, ADeferredPurchaseShowsThePendingScreenAndIsGrantedOnceWhenApproved) {
    const int tickets = Tickets();
    StoreSdk::SetNextOutcome(StoreSdk::Outcome::Defer);
    BuyAndPress(IAPItemType::skip_ad_1);
    EXPECT_TRUE(answers.empty()) << "the caller waits for the approval";
    const auto open = OpenScreens();
    // Find returns null for an object that does not exist, so the screen has to be known to be
    // open before its message is read.
    ASSERT_NE(std::find(open.begin(), open.end(), "PurchaseSuccess"), open.end());
    auto* message = engine::GameObject::Find("PurchaseSuccess")->GetTransform()->Find("Panel/Message");
    EXPECT_EQ(message->GetGameObject()->GetComponent<engine::Text>()->GetText(), "Your purchase is pending!");
    // A deferral also counts as an answer for the overlay: it goes away although the purchase is
    // not settled, and the player can go on.
    EXPECT_FALSE(
        engine::GameObject::Find("IAPManager")->GetTransform()->Find("PurchaseCanvas")->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Tickets(), tickets);

    // The return value is the number of purchases approved. It is 1 here and 0 on the second call
    // below, where nothing is left to approve and the tickets stay at five more than before.
    EXPECT_EQ(StoreSdk::ApprovePending(), 1);
    Tick(0.5);
    EXPECT_EQ(answers, (std::vector<IAPResultType>{IAPResultType::Success}));
    EXPECT_EQ(Tickets(), tickets + 5);
    EXPECT_EQ(Count("purchase_approved"), 1);
    EXPECT_EQ(Param(*analytics->Last("purchase_approved"), "purchase_source"), "shop");
    EXPECT_EQ(StoreSdk::ApprovePending(), 0);
    Tick(0.5);
    EXPECT_EQ(Tickets(), tickets + 5);
}

// The store's answer arrives after a restart: at the next start the purchase
// is granted with the attempt of the tap that started it, whatever the level.
TEST_F(PurchaseFlowTest, AnAnswerAfterARestartIsGrantedWithTheSavedAttempt) {
    for (const int level : {1, 5}) {
        SCOPED_TRACE(level);
        LevelHelper::SetLevelIndex(level);
        // No callback is given, since one could not survive the restart. Source, id and parameters
        // have to come back from the track file instead.
        IAPHelper::StartPurchase(IAPItemType::coin_3, "end_game_offer", nullptr, {{"slot", "b"}});
        const std::string attempt =
            IAPTrackSaveSystem::GetIAPTrackDataByProductId("coin_3").currentPurchaseUuid.value();
        StoreSdk::PressBuy();  // the store keeps the purchase; the app is gone before it is told
        // Read after the press and without a tick in between: the purchase is paid for, but its
        // coins are not granted yet. A tick here would deliver the answer in this run and leave
        // nothing for the next start.
        const int coins = Coins();
        RestartAndListen();
        ASSERT_EQ(tracks.size(), 1u);
        EXPECT_FALSE(tracks[0].IsRestore);
        EXPECT_EQ(tracks[0].CurrentPurchaseUuid, attempt);
        EXPECT_EQ(Coins(), coins + 5500);
        const auto approved = *analytics->Last("purchase_approved");
        EXPECT_EQ(Param(approved, "purchase_source"), "end_game_offer");
        EXPECT_EQ(Param(approved, "purchase_attempt_uuid"), attempt);
        EXPECT_EQ(Param(approved, "slot"), "b");
        // A second restart shows that the grant itself was remembered; without that, the coins
        // would be paid again at each start.
        RestartAndListen();
        EXPECT_TRUE(tracks.empty()) << "granted once";
        EXPECT_EQ(Coins(), coins + 5500);
    }
}

// Deferred, the app closed, approved while it was not running: granted whole
// at the next start, even at level 1.
TEST_F(PurchaseFlowTest, ADeferredPurchaseApprovedAfterARestartIsGrantedWhole) {
    StoreSdk::SetNextOutcome(StoreSdk::Outcome::Defer);
    BuyAndPress(IAPItemType::skip_ad_special_offer_1, "debug");
    // The program is not started again at this point, so the approval on the next line reaches a
    // store with no game listening.
    Restart();
    EXPECT_EQ(StoreSdk::ApprovePending(), 1);
    // Taken before the start that makes the grant, so the difference below is the grant alone.
    const int coins = Coins();
    ASSERT_EQ(LevelHelper::GetLevelIndex(), 1);
    RestartAndListen();
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks[0].PurchaseSource, "debug");
    EXPECT_EQ(Coins(), coins + 1000);
    EXPECT_EQ(Tickets(), 5);
}

// A reinstall: the account still owns a non-consumable; the fresh install gets
// its restorable rewards back, and its coins are not paid twice.
TEST_F(PurchaseFlowTest, AReinstallRestoresTheRestorableRewardsOfOwnedProducts) {
    BuyAndPress(IAPItemType::special_offer_1);
    ASSERT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::NoAds), 1);
    // The running program goes first and its files after it, so that nothing kept in memory
    // carries over into the fresh install.
    Restart();
    std::filesystem::remove_all(DataDir());
    std::filesystem::create_directories(DataDir());
    const int coins = Coins();
    // Confirms that the wipe took effect; otherwise the item seen after the restart could be the
    // old one.
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::NoAds), 0);
    RestartAndListen();
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_TRUE(tracks[0].IsRestore);
    // No attempt survived the wipe, so the word "restore" takes the place of an attempt id.
    EXPECT_EQ(tracks[0].CurrentPurchaseUuid, "restore");
    EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::NoAds), 1);
    EXPECT_EQ(Coins(), coins) << "coins are not restorable";
    EXPECT_EQ(Param(*analytics->Last("inventory_gain"), "source"), "iap-restore");
    // A restore is recorded but adds no revenue.
    EXPECT_EQ(LTVTracker::GetIAPRecords().size(), 1u);
    EXPECT_FLOAT_EQ(LTVTracker::GetIAPRevenueForCurrency("USD"), 0.0f);
}

// An owned product comes again at every start; once granted it is only finished.
TEST_F(PurchaseFlowTest, AGrantedRedeliveryIsOnlyFinished) {
    BuyAndPress(IAPItemType::special_offer_1);
    const int coins = Coins();
    RestartAndListen();
    EXPECT_TRUE(tracks.empty());
    EXPECT_EQ(Coins(), coins);
    // The first run did send an approval. Zero here means that the restart began a new recording
    // and that the redelivery reported nothing.
    EXPECT_EQ(Count("purchase_approved"), 0);
    EXPECT_EQ(StoreSdk::Account().size(), 1u) << "still owned";
    EXPECT_TRUE(Logs().Contains("already granted"));
}

// The profile's restore button hides itself; a press reaches the store
// platform, which restores nothing more than each start already delivers.
TEST_F(PurchaseFlowTest, TheRestoreButtonAsksThePurchaseFlowToRestore) {
    const nlohmann::json tree = {
        {"name", "Restore"},
        {"components", {{{"type", "RectTransform"}}, {{"type", "NuboButton"}}, {{"type", "RestorePurchasesButton"}}}}};
    engine::GameObject* button = engine::Templates::Build(tree);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->ActiveSelf());
    // Start-up messages are dropped so that the text searched for below can only come from the
    // press.
    Logs().Clear();
    // The handler is called directly because the button's object has just been found inactive.
    button->GetComponent<RestorePurchasesButton>()->OnClick();
    EXPECT_TRUE(Logs().Contains("RestorePurchases")) << Logs().AllText();
    EXPECT_EQ(Count("purchase_approved"), 0);
}

TEST_F(PurchaseFlowTest, OnlyAProductWithNoAdsTellsOfNoAds) {
    int told = 0;
    auto handle = AdManagerAdapter::SubscribeOnNoAdSuccess([&] { ++told; });
    BuyAndPress(IAPItemType::coin_1);
    EXPECT_EQ(told, 0);
    BuyAndPress(IAPItemType::special_offer_1);
    // Exactly one call in total: the coin purchase gave none, and the offer tells it once and not
    // once per reward.
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(AdManagerAdapter::IsNoAd());
}

TEST_F(PurchaseFlowTest, TheSurvivorGameTypeMarksThePurchaseSource) {
    // The purchase below is still made with the default source "shop"; the active game type puts
    // "survivor_mode_" in front of it, in the attempt and in the approval alike.
    GameControllerData::SetActiveGameType(GameType::SurvivorMode);
    BuyAndPress(IAPItemType::coin_1);
    EXPECT_EQ(Param(*analytics->Last("purchase_attempt"), "purchase_source"), "survivor_mode_shop");
    EXPECT_EQ(Param(*analytics->Last("purchase_approved"), "purchase_source"), "survivor_mode_shop");
}

TEST_F(PurchaseFlowTest, TheTrackFileHoldsTheLastAttemptPerProduct) {
    Buy(IAPItemType::coin_1, "shop");
    StoreSdk::PressCancel();
    Tick(0.5);
    Buy(IAPItemType::coin_2, "offer");
    StoreSdk::PressCancel();
    Tick(0.5);
    // The third purchase is left open on purpose: the entry is written at the start of a purchase,
    // not at its end. It replaces the first coin_1 entry in place, so three attempts leave two
    // entries and coin_1 stays at index 0.
    IAPHelper::StartPurchase(IAPItemType::coin_1, "menu", nullptr, {{"n", 1}});
    // ordered_json keeps the keys as they stand in the file. Plain json would sort them by name
    // and make the check of their order meaningless.
    const auto file = nlohmann::ordered_json::parse(FileText());
    ASSERT_EQ(file["savedList"].size(), 2u) << FileText();
    EXPECT_EQ(file["savedList"][0]["productId"], "coin_1");
    EXPECT_EQ(file["savedList"][0]["purchaseSource"], "menu");
    // The parameters are stored as JSON text inside a string, hence the escaped quotes; without
    // parameters the text is an empty object.
    EXPECT_EQ(file["savedList"][0]["additionalParametersJson"], "{\"n\":1}");
    EXPECT_EQ(file["savedList"][1]["additionalParametersJson"], "{}");
    std::vector<std::string> keys;
    for (const auto& [key, value] : file["savedList"][0].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"productId", "currentPurchaseUuid", "purchaseSource",
                                              "additionalParametersJson"}));
    EXPECT_NE(FileText().find("\n    \"savedList\""), std::string::npos) << "indented";
}

TEST_F(PurchaseFlowTest, AnUnreadableTrackFileIsLoggedAndThePurchaseGoesOn) {
    // The temporary stream closes at the end of this statement, so the broken text is on disk
    // before the program restarts.
    std::ofstream(IAPTrackSaveSystem::FilePath()) << "{broken";
    Restart();
    ASSERT_TRUE(StartProgram());
    BuyAndPress(IAPItemType::coin_1);
    EXPECT_EQ(answers, (std::vector<IAPResultType>{IAPResultType::Success}));
    EXPECT_TRUE(Logs().Contains("Error loading IAP Track data", engine::LogLevel::Error));
    // The unreadable content is replaced by a valid list that holds just the new attempt.
    EXPECT_EQ(nlohmann::json::parse(FileText())["savedList"].size(), 1u);
}

// The store initialises after 12 s: start-up went on at 10 s; prices read
// "---" and purchases fail until the store answers, and work from then on.
TEST_F(PurchaseFlowTest, AStoreThatAnswersAfterTheTimeOutWorksFromThenOn) {
    Restart();
    StoreSdk::SetInitDelay(12);
    // At 9.9 s start-up still waits for the store, so StartProgram has to report that it is not
    // done.
    ASSERT_FALSE(StartProgram(9.9));
    EXPECT_FALSE(Initializer::IsInitCompleted(InitializableType::InAppPurchasing));
    // This brings the clock to 10.1 s, just past the time-out. Completed now means only that
    // start-up no longer waits; the store is still not ready.
    Tick(0.2);
    EXPECT_TRUE(Initializer::IsInitCompleted(InitializableType::InAppPurchasing)) << "released at 10 s";
    EXPECT_EQ(IAPHelper::GetPriceString(IAPItemType::coin_1), "---");
    Buy(IAPItemType::coin_1);
    EXPECT_EQ(answers, (std::vector<IAPResultType>{IAPResultType::Fail}));
    EXPECT_TRUE(Logs().Contains("IAP Failed: Not initialized.", engine::LogLevel::Error));
    EXPECT_EQ(Count("purchase_attempt"), 0);
    // 10.1 s plus 2.1 s is 12.2 s, past the store's delay of 12 s.
    Tick(2.1);
    EXPECT_EQ(IAPHelper::GetPriceString(IAPItemType::coin_1), "$0.99");
    BuyAndPress(IAPItemType::coin_1);
    // Only the newest answer is compared, because the Fail from before the store was ready is
    // still in the list.
    EXPECT_EQ(answers.back(), IAPResultType::Success);
}

TEST(PurchasePresentation, PricesAreWrittenInTheFormatOfTheirCurrency) {
    struct Case {
        double price;
        const char* currency;
        const char* text;
    };
    // Sign, side and decimals depend on the currency: JPY and KRW have no decimals, RUB puts its
    // sign behind the number. Codes match by exact case, so "usd" is treated like the unknown
    // "XYZ": two decimals and no sign.
    const Case cases[] = {{0.99, "USD", "$0.99"},   {4.99, "EUR", "€4.99"},  {120, "JPY", "¥120"},
                          {2.5, "GBP", "£2.50"},    {99, "RUB", "99.00₽"}, {49, "SEK", "49.00 kr"},
                          {35, "DKK", "35.00 kr."}, {1.5, "XYZ", "1.50"},    {10, "usd", "10.00"},
                          {1200, "KRW", "₩1200"},   {3.3, "CHF", "₣3.30"},   {19.9, "TRY", "₺19.90"}};
    for (const Case& c : cases) EXPECT_EQ(BaseIAPPlatform::FormatPrice(c.price, c.currency), c.text) << c.currency;
}

TEST(PurchasePresentation, TheOrderIdIsReadFromTheNestedReceipt) {
    // Builds the nesting of a store receipt: the outer object holds Payload as text, and that text
    // holds the purchase data as text again. A reader has to parse three times to reach orderId.
    auto receipt = [](const std::string& data) {
        return nlohmann::json{{"Store", "GooglePlay"}, {"Payload", nlohmann::json{{"json", data}}.dump()}}.dump();
    };
    struct Case {
        std::string receipt;
        const char* orderId;
    };
    // An order id that is present but empty gives "redeem_code". A missing field or unreadable
    // text at any of the levels tried here gives "-1", and no exception gets out.
    const Case cases[] = {
        {receipt(R"({"orderId":"GPA.1234-5678"})"), "GPA.1234-5678"},
        {receipt(R"({"orderId":""})"), "redeem_code"},
        {receipt(R"({"productId":"coin_1"})"), "-1"},
        {receipt("not json"), "-1"},
        {R"({"Store":"GooglePlay"})", "-1"},
        {R"({"Payload":"{}"})", "-1"},
        {"", "-1"},
    };
    for (const Case& c : cases) EXPECT_EQ(BaseIAPPlatform::GetOrderId(c.receipt), c.orderId) << c.receipt;
}

}  // namespace
}  // namespace quorlin
