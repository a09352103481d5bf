/*
 * Checks the country lookup from the parsing of its JSON answer to what a lookup leaves behind. A
 * successful answer is kept for the run, its code is written to PlayerPrefs and an analytics event
 * is sent; a failed one goes to the error callback and changes none of the kept data. The lookup
 * tests talk to a local test server and tick frames until the callback arrives.
 */
#include "game/Modules/Utility/Backend/CountryHelper.h"

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "game/Modules/Utility/Backend/NuboIdHelper.h"
#include "tests/support/BackendFixture.h"
#include "tests/support/RecordingAnalyticsPlatform.h"

namespace quorlin {
namespace {
using namespace std::chrono_literals;

TEST(CountryDataServerTest, ReadsTheLocationAnswer) {
    // Missing and null fields take their defaults and unknown keys are ignored, so even an empty
    // object is valid. A field of the wrong type rejects the whole answer, as does anything that
    // is not an object.
    const struct {
        const char* text;
        bool valid;
        CountryDataServer expected;
    } cases[] = {
        {R"({"country":"Germany","country_code":"DE","show_user_centrics":true,"show_do_not_sell":true})",
         true,
         {"Germany", "DE", true, true}},
        {R"({"country":"Brazil","country_code":"BR"})", true, {"Brazil", "BR", false, false}},
        {R"({"country":null,"country_code":"US","show_do_not_sell":true,"extra":[1]})", true, {"", "US", false, true}},
        {R"({})", true, {}},
        {"null", false, {}},
        {"", false, {}},
        {"[1]", false, {}},
        {"<html>proxy login</html>", false, {}},
        {R"({"country_code":"DE","show_user_centrics":"yes"})", false, {}},
        {R"({"country_code":49})", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string reason;
        const auto data = CountryDataServer::FromJson(c.text, &reason);
        // Has to be an assertion that ends the test, because data is dereferenced below.
        ASSERT_EQ(data.has_value(), c.valid);
        if (!c.valid) {
            EXPECT_FALSE(reason.empty());
            continue;
        }
        EXPECT_EQ(data->Country, c.expected.Country);
        EXPECT_EQ(data->CountryCode, c.expected.CountryCode);
        EXPECT_EQ(data->ShowUserCentrics, c.expected.ShowUserCentrics);
        EXPECT_EQ(data->ShowDoNotSell, c.expected.ShowDoNotSell);
    }
}

class CountryHelperTest : public test::BackendFixture {
protected:
    void Lookup() {
        // Counted beforehand so that Lookup can be called repeatedly in one test while the lists
        // keep growing.
        const size_t before = answers.size() + errors.size();
        CountryHelper::GetCountryDataServer([&](const CountryDataServer& d) { answers.push_back(d); },
                                            [&](const std::string& e) { errors.push_back(e); });
        ASSERT_TRUE(test::TickUntil([&] { return answers.size() + errors.size() > before; }));
        test::TickFor(100ms);
        ASSERT_EQ(answers.size() + errors.size(), before + 1) << "one lookup, one callback";
    }

    std::vector<CountryDataServer> answers;
    std::vector<std::string> errors;
};

TEST_F(CountryHelperTest, SuccessKeepsTheAnswerReportsAndStoresTheCode) {
    // Added before the lookup, so that the event sent on success is recorded.
    auto analytics = test::AddRecordingPlatform();
    EXPECT_FALSE(CountryHelper::GetCountryData());
    EXPECT_EQ(CountryHelper::GetCountryCode(), "");

    Lookup();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].CountryCode, "DE");
    EXPECT_TRUE(answers[0].ShowUserCentrics);
    ASSERT_TRUE(CountryHelper::GetCountryData());
    EXPECT_EQ(CountryHelper::GetCountryData()->Country, "Germany");
    EXPECT_EQ(CountryHelper::GetCountryCode(), "DE");
    EXPECT_EQ(engine::PlayerPrefs::GetString("ISOCountryCode"), "DE");

    const auto* event = analytics->Last("country_code_received");
    ASSERT_NE(event, nullptr);
    std::vector<std::string> keys;
    for (const auto& [key, value] : event->parameters) keys.push_back(key);
    // The two leading parameters are fixed in order; more may follow them.
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys[0], "country_code");
    EXPECT_EQ(keys[1], "user_id");
    EXPECT_EQ(event->parameters.TryGet("country_code")->ToString(), "DE");
    EXPECT_EQ(event->parameters.TryGet("user_id")->ToString(), NuboIdHelper::GetID());
}

TEST_F(CountryHelperTest, FailuresLeaveTheKeptAnswerAndDownThenUpSucceedsOnRetry) {
    auto analytics = test::AddRecordingPlatform();
    Lookup();
    ASSERT_EQ(answers.size(), 1u);

    // An answer that is no location, an error status, and no server at all.
    backend.Server().SetLocation(nullptr);
    Lookup();
    // The valid location is put back first, so the error status is the only reason for the next
    // failure.
    backend.Server().SetLocation(test::TestBackend::DefaultLocation());
    backend.Server().SetFailStatus(500);
    Lookup();
    backend.Server().SetFailStatus(0);
    backend.Server().Stop();
    Lookup();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(answers.size(), 1u);
    // The errors stand in the order of the lookups, so index 1 is the one with status 500.
    EXPECT_NE(errors[1].find("--fail-status"), std::string::npos);
    EXPECT_EQ(CountryHelper::GetCountryCode(), "DE");
    // Still only the event of the first lookup: the three failures sent none.
    EXPECT_EQ(analytics->Named("country_code_received").size(), 1u);

    // The splash retries once the backend is back.
    backend.Server().SetLocation({{"country", "Brazil"}, {"country_code", "BR"}});
    ASSERT_TRUE(backend.Server().Start());
    Lookup();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(CountryHelper::GetCountryCode(), "BR");
    // The new answer leaves this field out, while the German one had it set. False therefore shows
    // that the kept answer is replaced as a whole and not merged.
    EXPECT_FALSE(CountryHelper::GetCountryData()->ShowUserCentrics);
    EXPECT_EQ(engine::PlayerPrefs::GetString("ISOCountryCode"), "BR");
}

// The lookup stores the code in PlayerPrefs too, yet after a restart GetCountryCode is empty until
// a new lookup succeeds.
TEST_F(CountryHelperTest, TheAnswerLivesOnlyForTheRun) {
    Lookup();
    Restart();
    EXPECT_FALSE(CountryHelper::GetCountryData());
    EXPECT_EQ(CountryHelper::GetCountryCode(), "");
}

}  // namespace
}  // namespace quorlin
