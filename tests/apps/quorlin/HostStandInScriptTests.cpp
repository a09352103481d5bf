/*
 * Checks the ads and store lines of a host script in two stages. ParseScript must turn each line
 * into a command or refuse it with a message that names the line. A ScriptRunner fed with those
 * commands must then change what the ad and store SDKs report through their static calls, which is
 * why the run tests sit on the app fixture while the parsing test needs none.
 */
#include <gtest/gtest.h>

#include "apps/quorlin/HostScript.h"
#include "sdk/AdMediation/AdMediationSdk.h"
#include "sdk/Store/StoreSdk.h"
#include "tests/support/AppFixture.h"

namespace quorlin::host {
namespace {

TEST(HostStandInScriptTest, AdAndStoreLinesAreReadOrRefused) {
    const ParsedScript ok = ParseScript(
        "ads fill off\nads fill on\nads display-fail\nstore next fail\nstore next defer\nstore approve-pending\n"
        "store own special_offer_1\nstore init-delay 12.5\n");
    ASSERT_EQ(ok.error, "");
    ASSERT_EQ(ok.commands.size(), 8u);
    // For "ads fill off" the first word gives the kind, the second the name and the third the
    // text. A delay is kept as a number in seconds instead.
    EXPECT_EQ(ok.commands[0].kind, ScriptCommand::Kind::Ads);
    EXPECT_EQ(ok.commands[0].name, "fill");
    EXPECT_EQ(ok.commands[0].text, "off");
    EXPECT_EQ(ok.commands[2].name, "display-fail");
    EXPECT_EQ(ok.commands[3].kind, ScriptCommand::Kind::Store);
    EXPECT_EQ(ok.commands[4].text, "defer");
    EXPECT_EQ(ok.commands[6].text, "special_offer_1");
    EXPECT_DOUBLE_EQ(ok.commands[7].seconds, 12.5);

    const struct {
        const char* script;
        const char* error;
    } bad[] = {
        {"ads fill maybe\n", "line 1: ads fill maybe: ads fill takes on or off"},
        {"ads fill\n", "line 1: ads fill: ads takes fill on|off"},
        {"ads\n", "line 1: ads: ads takes fill on|off or display-fail"},
        {"ads display-fail now\n", "line 1: ads display-fail now: ads takes display-fail"},
        {"store next approve\n", "line 1: store next approve: store next takes fail or defer"},
        {"store own\n", "line 1: store own: store takes own PRODUCT"},
        {"store init-delay soon\n", "line 1: store init-delay soon: store init-delay needs a number of seconds"},
        {"store lapse\n", "line 1: store lapse: store takes lapse PRODUCT"},
        {"store refund\n", "line 1: store refund: store takes next, approve-pending, own, cancel, lapse or init-delay"},
    };
    // The expected error quotes the line in full between its number and the reason, and a refused
    // script leaves no commands behind to run by mistake.
    for (const auto& b : bad) {
        const ParsedScript p = ParseScript(b.script);
        EXPECT_EQ(p.error, b.error) << b.script;
        EXPECT_TRUE(p.commands.empty()) << b.script;
    }
}

class HostStandInRunTest : public test::AppFixture {};

TEST_F(HostStandInRunTest, TheLinesSteerTheStandIns) {
    ScriptRunner steer("steer.txt", ParseScript("ads fill off\nstore own special_offer_1\n").commands, nullptr);
    // A single BeforeFrame call carries out both lines and already reports Done, so the SDKs can
    // be asked without ticking a frame.
    EXPECT_EQ(steer.BeforeFrame(), ScriptRunner::Status::Done);
    EXPECT_FALSE(sdk::AdMediationSdk::HasFill());
    const auto account = sdk::StoreSdk::Account();
    ASSERT_EQ(account.size(), 1u);
    EXPECT_EQ(account[0].productId, "special_offer_1");

    // Nothing deferred to approve: a script that expects one is wrong.
    ScriptRunner approve("approve.txt", ParseScript("store approve-pending\n").commands, nullptr);
    EXPECT_EQ(approve.BeforeFrame(), ScriptRunner::Status::Failed);
    EXPECT_NE(approve.Failure().find("the store holds no deferred purchase"), std::string::npos) << approve.Failure();
}

}  // namespace
}  // namespace quorlin::host
