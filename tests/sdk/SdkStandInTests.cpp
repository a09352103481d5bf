// The steering of the SDK stand-ins, which feature tests and the host rely on
// to play a phone's outcomes: a failed attribution start, the consent banner
// by the player's location, the ad-mediation privacy switches.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "sdk/AdMediation/AdMediationSdk.h"
#include "sdk/Attribution/AttributionSdk.h"
#include "sdk/Consent/ConsentSdk.h"
#include "sdk/HeaderBidding/HeaderBiddingSdk.h"
#include "tests/support/AppFixture.h"

namespace {
using quorlin::test::AppFixture;
using sdk::ConsentSdk;

// Steering set in one test does not reach the next, because the base fixture resets every static
// state before and after each test.
class SdkStandIn : public AppFixture {
protected:
    // Answers of the stand-ins come in a later frame, as on a phone.
    void Frame() { engine::Application::Tick(1.0 / 60.0); }
};

// Keeps the calls of all four callbacks in one list, each with its own prefix, so a test can check
// their order across kinds as well as their text. The SDK is given a plain pointer to it and calls
// it in a later frame, so it must outlive the frame that delivers.
struct Conversions : sdk::IAttributionConversionListener {
    std::vector<std::string> seen;
    void onConversionDataSuccess(const std::string& data) override { seen.push_back("success " + data); }
    void onConversionDataFail(const std::string& error) override { seen.push_back("fail " + error); }
    void onAppOpenAttribution(const std::string& data) override { seen.push_back("open " + data); }
    void onAppOpenAttributionFailure(const std::string& error) override { seen.push_back("open fail " + error); }
};

TEST_F(SdkStandIn, AttributionStartFailsOnceAsSteeredThenStarts) {
    Conversions listener;
    sdk::AttributionSdk::InitSDK("key", "app", &listener);
    sdk::AttributionSdk::FailNextStart("no network");
    try {
        sdk::AttributionSdk::StartSDK();
        // FAIL leaves the test at once, so the checks below never run on a start that wrongly
        // succeeded.
        FAIL() << "the steered start did not throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "no network");
    }
    EXPECT_FALSE(sdk::AttributionSdk::IsStarted());
    // Only the next start fails.
    EXPECT_NO_THROW(sdk::AttributionSdk::StartSDK());
    EXPECT_TRUE(sdk::AttributionSdk::IsStarted());

    // Both events are fired before a single frame runs; the expected list shows that this one
    // frame delivers both, in the order they were fired.
    sdk::AttributionSdk::FireConversionDataSuccess("{\"af_status\":\"Organic\"}");
    sdk::AttributionSdk::FireAppOpenAttributionFailure("gone");
    EXPECT_TRUE(listener.seen.empty());  // delivered on the main thread, in the next frame
    Frame();
    EXPECT_EQ(listener.seen, (std::vector<std::string>{"success {\"af_status\":\"Organic\"}", "open fail gone"}));
}

// A start without InitSDK must not throw, unlike a steered failure: the warning in the log is the
// trace it leaves.
TEST_F(SdkStandIn, AttributionStartBeforeInitIsIgnoredNotStarted) {
    EXPECT_NO_THROW(sdk::AttributionSdk::StartSDK());
    EXPECT_FALSE(sdk::AttributionSdk::IsStarted());
    EXPECT_TRUE(Logs().Contains("start before init ignored", engine::LogLevel::Warning));
}

TEST_F(SdkStandIn, ConsentBannerIsRequiredByTheLocationOfTheRuleSet) {
    // The lower-case "de" row pins that country codes are compared with their case, so "DE" needs
    // a banner and "de" does not.
    const struct {
        const char* country;
        bool banner;
    } cases[] = {
        {"DE", true},  {"FR", true},  {"GB", true},  {"CH", true}, {"NO", true},  {"IS", true},
        {"US", false}, {"BR", false}, {"TR", false}, {"", false},  {"de", false},
    };
    // Each location is checked by two routes that must agree: the direct question and the rule set
    // handed over once initialisation is ready.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        EXPECT_EQ(ConsentSdk::IsBannerRequiredAt(c.country), c.banner);
        ConsentSdk::SetLocation(c.country);
        // The callback holds this list by reference, so the frame that delivers it has to run
        // inside the same turn of the loop. Comparing the whole list also catches a second call.
        std::vector<bool> ready;
        ConsentSdk::Initialize(
            [&](const ConsentSdk::ConsentStatus& status) {
                ready.push_back(status.geolocationRuleset.bannerRequiredAtLocation);
            },
            [&](const std::string& error) { ADD_FAILURE() << error; });
        EXPECT_TRUE(ready.empty());
        Frame();
        EXPECT_EQ(ready, std::vector<bool>{c.banner});
    }
}

TEST_F(SdkStandIn, ConsentInitialisationFailsWhileAnErrorIsSteered) {
    // Unlike FailNextStart, which is used up by one start, this error stays: the first two of the
    // three initialisations below both fail with it.
    ConsentSdk::SetInitializationError("rules not loaded");
    std::vector<std::string> errors;
    const auto init = [&] {
        ConsentSdk::Initialize([&](const ConsentSdk::ConsentStatus&) { errors.push_back("ready"); },
                               [&](const std::string& error) { errors.push_back(error); });
        Frame();
    };
    init();
    init();
    ConsentSdk::SetInitializationError("");
    init();
    EXPECT_EQ(errors, (std::vector<std::string>{"rules not loaded", "rules not loaded", "ready"}));
    // Failed initialisations count too: two failures and one success make 3.
    EXPECT_EQ(ConsentSdk::InitializeCount(), 3);
}

TEST_F(SdkStandIn, ConsentFirstLayerWaitsForTheAnswerOrTakesTheAutomaticOne) {
    std::vector<ConsentSdk::UserInteraction> answers;
    const auto show = [&] {
        ConsentSdk::ShowFirstLayer([&](const ConsentSdk::UserResponse& r) { answers.push_back(r.userInteraction); });
    };
    EXPECT_FALSE(ConsentSdk::AnswerFirstLayer({}));  // nothing shown
    show();
    Frame();
    EXPECT_TRUE(ConsentSdk::IsFirstLayerShown());
    EXPECT_TRUE(answers.empty());  // the layer stays until the player answers
    ConsentSdk::UserResponse deny;
    deny.userInteraction = ConsentSdk::UserInteraction::DenyAll;
    // The layer closes within this call, before another frame runs.
    EXPECT_TRUE(ConsentSdk::AnswerFirstLayer(deny));
    EXPECT_FALSE(ConsentSdk::IsFirstLayerShown());
    Frame();
    ConsentSdk::UserResponse accept;
    accept.userInteraction = ConsentSdk::UserInteraction::AcceptAll;
    // With an automatic answer set, showing puts no layer up, yet the answer still arrives through
    // the same callback as a given one.
    ConsentSdk::SetAutomaticAnswer(accept);
    show();
    EXPECT_FALSE(ConsentSdk::IsFirstLayerShown());
    Frame();
    EXPECT_EQ(answers, (std::vector<ConsentSdk::UserInteraction>{ConsentSdk::UserInteraction::DenyAll,
                                                                 ConsentSdk::UserInteraction::AcceptAll}));
}

TEST_F(SdkStandIn, AdMediationSwitchesStayUnsetUntilSetAndKeepTheLastValue) {
    EXPECT_EQ(sdk::AdMediationSdk::DoNotSell(), std::nullopt);
    EXPECT_EQ(sdk::AdMediationSdk::HasUserConsent(), std::nullopt);
    sdk::AdMediationSdk::SetHasUserConsent(false);
    // An unset optional does not equal false, so this passes only if the refusal was really
    // stored.
    EXPECT_EQ(sdk::AdMediationSdk::HasUserConsent(), false);
    EXPECT_EQ(sdk::AdMediationSdk::DoNotSell(), std::nullopt);  // the switches are apart
    sdk::AdMediationSdk::SetDoNotSell(true);
    sdk::AdMediationSdk::SetHasUserConsent(true);
    EXPECT_EQ(sdk::AdMediationSdk::DoNotSell(), true);
    EXPECT_EQ(sdk::AdMediationSdk::HasUserConsent(), true);
    // A fresh start of the program (as on a phone) has them unset again.
    Restart();
    // Restart keeps the data folder and drops static state, so unset values here show that the
    // switches are not read back from disk.
    EXPECT_EQ(sdk::AdMediationSdk::DoNotSell(), std::nullopt);
    EXPECT_EQ(sdk::AdMediationSdk::HasUserConsent(), std::nullopt);
}

// The header-bidding stand-in answers a bid, an error, or (a request lost on
// the network) nothing, after its delay; before its start every request fails.
TEST_F(SdkStandIn, HeaderBiddingAnswersAfterItsDelayAsSteered) {
    using HB = sdk::HeaderBiddingSdk;
    std::vector<std::string> answers;
    // The slot is copied into the bid callback because the parameter is gone when the answer
    // comes, while the shared list is held by reference and must outlive each pending request. "
    // named" is added only when the bid's payload contains the slot id.
    auto ask = [&answers](const std::string& slot) {
        HB::RequestBid(
            HB::AdKind::Video, 320, 480, slot,
            [&answers, slot](const HB::BidResponse& bid) {
                answers.push_back("bid " + bid.slotId + (bid.response.find(slot) != std::string::npos ? " named" : ""));
            },
            [&answers](const HB::BidError& error) { answers.push_back("error " + std::to_string(error.code)); });
    };
    // Asked before the start, this request gets error -1, and that too comes only after the delay.
    ask("slot-a");
    HB::Initialize("");
    EXPECT_FALSE(HB::IsInitialized()) << "an empty application id starts nothing";
    HB::Initialize("app");
    ask("slot-a");
    ask("");
    // The steering counts from the moment of the request: no frame has run yet, and the earlier
    // request for slot-a still gets its bid although the answer is switched here.
    HB::SetAnswer(HB::Answer::Error);
    ask("slot-b");
    HB::SetAnswer(HB::Answer::None);
    ask("slot-c");
    // At 60 frames a second this runs 18 frames and the next step 12, so the delay must end after
    // 0.3 and by 0.5 seconds.
    Tick(0.3);
    EXPECT_TRUE(answers.empty()) << "answers come after the delay";
    Tick(0.2);
    EXPECT_EQ(answers, (std::vector<std::string>{"error -1", "bid slot-a named", "error 400", "error 204"}));
    Tick(30);
    EXPECT_EQ(answers.size(), 4u) << "the lost request never answers";
    // All five calls are recorded, including the one before the start and the one that is never
    // answered.
    EXPECT_EQ(HB::Requests().size(), 5u);
}

}  // namespace
