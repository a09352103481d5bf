/*
 * Checks that configuration conditions turn the player's current facts into success or reject,
 * singly and combined in lists. Read builds a condition the way a remote document would, through
 * the serialization binder, and Process then compares it with facts such as the level, the build,
 * the campaign or the country. Those facts live in static helpers, so a test sets them before it
 * calls Process. FixedCondition takes the place of real conditions where the number of evaluations
 * matters. The country tests need a test backend, because the country code comes from a request to
 * a server.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/Modules/Analytics/AttributionHelper.h"
#include "game/Modules/Utility/Backend/CountryHelper.h"
#include "game/Modules/Utility/Config/Conditions/Conditions.h"
#include "game/Modules/Utility/Config/Conditions/ConfigConditionSerializationBinder.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/Version/VersionHelper.h"
#include "tests/support/BackendFixture.h"

namespace quorlin {
namespace {

// A condition with a fixed answer that counts its evaluations.
class FixedCondition : public BaseCondition {
public:
    // calls is borrowed and shared by a whole list, so it must outlive the conditions; it adds up
    // the evaluations across them.
    FixedCondition(ProcessResult result, int* calls) : _result(result), _calls(calls) {}
    ProcessResult Process() const override {
        ++*_calls;
        return _result;
    }
    bool TryValidate() const override { return true; }
    std::vector<ABConditionType> ConfigsToValidate() const override { return {}; }
    std::string ClassName() const override { return "FixedCondition"; }
    bool Read(const nlohmann::json&, std::string&) override { return true; }
    void Write(nlohmann::json&) const override {}

private:
    ProcessResult _result;
    int* _calls;
};

constexpr ProcessResult S = ProcessResult::Success;
constexpr ProcessResult R = ProcessResult::Reject;

// Reads one condition object as a remote document holds it.
std::shared_ptr<const BaseCondition> Read(const std::string& className, nlohmann::json fields) {
    // The type name is written with its namespace and assembly, so LevelCondition becomes
    // Modules.Utility.ConfigSystem.Conditions.LevelCondition, Quorlin. fields is taken by value,
    // which leaves the caller's table row without the added $type.
    fields["$type"] = std::string(BaseCondition::Namespace) + "." + className + ", Quorlin";
    std::string error;
    auto condition = ConfigConditionSerializationBinder::ReadCondition(fields, error);
    EXPECT_TRUE(condition) << error;
    return condition;
}

// Counts log entries that hold the text, not occurrences within one entry; Contains alone couldn't
// show that a message came exactly once.
size_t Mentions(const test::LogCapture& logs, const std::string& text) {
    size_t count = 0;
    for (const auto& entry : logs.Entries()) count += entry.message.find(text) != std::string::npos;
    return count;
}

using ConfigConditionsTest = test::AppFixture;

TEST_F(ConfigConditionsTest, ListsCombineByTheirOperatorAndStopAtTheDecidingCondition) {
    struct Case {
        LogicalOperator op;
        std::vector<ProcessResult> answers;
        ProcessResult expected;
        int evaluated;
    };
    // An empty list gives the neutral answer of its operator: And succeeds, Or rejects. Otherwise
    // evaluation stops at the first answer that decides, so S, R, S under And makes 2 calls and
    // not 3. An operator outside the enum rejects without asking a condition.
    const Case cases[] = {
        {LogicalOperator::And, {}, S, 0},
        {LogicalOperator::Or, {}, R, 0},
        {LogicalOperator::And, {S, S}, S, 2},
        {LogicalOperator::And, {S, R, S}, R, 2},
        {LogicalOperator::Or, {R, R}, R, 2},
        {LogicalOperator::Or, {R, S, R}, S, 2},
        {static_cast<LogicalOperator>(7), {S}, R, 0},
    };
    for (const Case& c : cases) {
        int calls = 0;
        ConditionList list;
        for (ProcessResult answer : c.answers) list.push_back(std::make_shared<FixedCondition>(answer, &calls));
        EXPECT_EQ(ConfigSystem::ProcessesConditions(list, c.op), c.expected);
        EXPECT_EQ(calls, c.evaluated);
    }
    EXPECT_EQ(ConfigSystem::ProcessesConditions(nullptr, LogicalOperator::And), S);
    EXPECT_TRUE(Logs().Contains("Conditions are null"));
    // A null entry rejects.
    EXPECT_EQ(ConfigSystem::ProcessesConditions(ConditionList{nullptr}, LogicalOperator::And), R);
}

TEST_F(ConfigConditionsTest, NumericConditionsCompareTheCurrentFactByTheirOperator) {
    // The fact stands on the left of the operator: with the level index at 20, Level 19 with
    // Greater passes because 20 > 19, and Level 21 with GreaterOrEqual is rejected because 20 >=
    // 21 is false.
    LevelHelper::SetLevelIndex(20);
    const int build = VersionHelper::Version();
    struct Case {
        const char* className;
        nlohmann::json fields;
        ProcessResult expected;
    };
    // Operators are read both as enum numbers and as names. The session counts are still 0 here,
    // so 0 Equal 0 and 0 Less 1 pass. The platform rows expect the tests to run as Android.
    const Case cases[] = {
        {"LevelCondition", {{"Level", 20}, {"Operator", 4}}, S},
        {"LevelCondition", {{"Level", 21}, {"Operator", "GreaterOrEqual"}}, R},
        {"LevelCondition", {{"Level", 20}, {"Operator", "NotEqual"}}, R},
        {"LevelCondition", {{"Level", 19}, {"Operator", "Greater"}}, S},
        {"LevelCondition", {{"Level", 21}, {"Operator", "Less"}}, S},
        {"LevelCondition", {{"Level", 20}, {"Operator", "LessOrEqual"}}, S},
        {"LevelCondition", {{"Level", 20}, {"Operator", 9}}, R},  // outside the six
        {"VersionCondition", {{"Version", build}, {"Operator", 0}}, S},
        {"VersionCondition", {{"Version", build + 1}, {"Operator", "Less"}}, S},
        {"ActiveSessionPassedLevelCountCondition", {{"PlayCount", 0}, {"Operator", "Equal"}}, S},
        {"ActiveSessionShownInterstitialCountCondition", {{"ShownInterCount", 1}, {"Operator", "Less"}}, S},
        {"PlatformCondition", {{"EnabledForAndroid", true}, {"EnabledForIOS", false}}, S},
        {"PlatformCondition", {{"EnabledForAndroid", false}, {"EnabledForIOS", true}}, R},
        {"IgnoredCondition", nlohmann::json::object(), R},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.dump());
        auto condition = Read(c.className, c.fields);
        ASSERT_TRUE(condition);
        // A type the binder refuses turns into IgnoredCondition, which rejects too, so a row
        // expecting R could pass for the wrong reason without this check.
        EXPECT_EQ(condition->ClassName(), c.className);
        EXPECT_EQ(condition->Process(), c.expected);
    }
}

TEST_F(ConfigConditionsTest, InstallVersionSkipsEntriesThatAreNotBuildsAndNewOrExistingFollowsTheSession) {
    VersionHelper::CheckVersion();  // a first install of this build
    const int build = VersionHelper::Version();
    // abc isn't a number and is passed over rather than ending the search, so the build after it
    // still matches.
    const std::string listed = "12,abc," + std::to_string(build);
    EXPECT_EQ(Read("InstallVersionCondition", {{"VersionNumber", listed}})->Process(), S);
    EXPECT_EQ(Read("InstallVersionCondition", {{"VersionNumber", "12,abc"}})->Process(), R);
    EXPECT_EQ(Read("NewExistingUserCondition", {{"ForNewUsers", true}})->Process(), S);
    EXPECT_EQ(Read("NewExistingUserCondition", {{"ForExistingUsers", true}})->Process(), R);
    EXPECT_EQ(Read("NewExistingUserCondition", nlohmann::json::object())->Process(), R);
    // The first CheckVersion recorded the build; after a restart the second one finds it, and the
    // player is no longer new.
    Restart();
    VersionHelper::CheckVersion();  // the same build again
    EXPECT_EQ(Read("NewExistingUserCondition", {{"ForNewUsers", true}})->Process(), R);
    EXPECT_EQ(Read("NewExistingUserCondition", {{"ForExistingUsers", true}})->Process(), S);
}

// In admits the listed campaigns (and a player without attribution at a
// group without a name); NotIn answers the opposite for every player.
TEST_F(ConfigConditionsTest, CampaignNotInIsTheOppositeOfInForEveryPlayer) {
    const std::string groups =
        R"({"CampaignGroups": [{"Name": "summer", "mediaSource": "ads"}, {"Name": "", "mediaSource": "x"}]})";
    struct Case {
        const char* campaign;
        const char* mediaSource;
        // Expected answer with the In operator. A named campaign needs its name and its media
        // source to fit the same group: summer from web has the right name and is still rejected.
        ProcessResult in;
    };
    for (const Case c :
         {Case{"summer", "ads", S}, Case{"winter", "ads", R}, Case{"", "", S}, Case{"summer", "web", R}}) {
        SCOPED_TRACE(std::string(c.campaign) + "/" + c.mediaSource);
        PersistenceManager::Set(AttributionHelper::PersistedTypes::CONVERSION_DATA_CAMPAIGN_KEY, c.campaign);
        PersistenceManager::Set(AttributionHelper::PersistedTypes::CONVERSION_MEDIA_SOURCE_KEY, c.mediaSource);
        EXPECT_EQ(Read("CampaignCondition", {{"value", groups}, {"_inclusiveOperator", 0}})->Process(), c.in);
        EXPECT_EQ(Read("CampaignCondition", {{"value", groups}, {"_inclusiveOperator", "NotIn"}})->Process(),
                  c.in == S ? R : S);
    }
    // The text is valid JSON but has no CampaignGroups. The condition can still be read from it;
    // the problem shows up in TryValidate.
    auto broken = Read("CampaignCondition", {{"value", "{\"Groups\": []}"}});
    EXPECT_FALSE(broken->TryValidate());
    EXPECT_TRUE(Logs().Contains("Failed to validate AdCampaigns"));
    EXPECT_TRUE(Read("CampaignCondition", {{"value", groups}})->TryValidate());
}

TEST_F(ConfigConditionsTest, TheBinderAdmitsOnlyConditionClassesAndWritesFullNamesThatReadBack) {
    const auto allowed = BaseCondition::GetAllowedConditions();
    EXPECT_EQ(allowed.size(), 14u);
    EXPECT_TRUE(allowed.count("Modules.Utility.ConfigSystem.Conditions.LevelCondition"));

    std::string error;
    // An unknown type gives a condition that rejects instead of a null pointer, so the read goes
    // on; in an And list it makes the whole list reject.
    auto foreign = ConfigConditionSerializationBinder::ReadCondition(
        {{"$type", "System.Diagnostics.Process, System"}, {"Level", 3}}, error);
    ASSERT_TRUE(foreign);
    EXPECT_EQ(foreign->ClassName(), "IgnoredCondition");
    EXPECT_EQ(foreign->Process(), R);
    EXPECT_EQ(Mentions(Logs(), "Type 'System.Diagnostics.Process' not found or not allowed."), 1u);
    // A missing $type, or a known type with a field of the wrong kind, is an error and gives null.
    EXPECT_FALSE(ConfigConditionSerializationBinder::ReadCondition({{"Level", 3}}, error));
    EXPECT_FALSE(ConfigConditionSerializationBinder::ReadCondition(
        {{"$type", "Modules.Utility.ConfigSystem.Conditions.LevelCondition, Quorlin"}, {"Level", "x"}}, error));

    LevelCondition level;
    level.Level = 20;
    level.Operator = NumericOperator::GreaterOrEqual;
    const nlohmann::json written = ConfigConditionSerializationBinder::WriteCondition(level);
    EXPECT_EQ(written["$type"], "Modules.Utility.ConfigSystem.Conditions.LevelCondition, Quorlin");
    auto back = ConfigConditionSerializationBinder::ReadCondition(written, error);
    ASSERT_TRUE(back);
    const auto* read = dynamic_cast<const LevelCondition*>(back.get());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Level, 20);
    EXPECT_EQ(read->Operator, NumericOperator::GreaterOrEqual);
}

class CountryConditionTest : public test::BackendFixture {
protected:
    void Locate(const std::string& code) {
        auto location = test::TestBackend::DefaultLocation();
        location["country_code"] = code;
        backend.Server().SetLocation(location);
        bool done = false;
        // The answer may take several frames, so both outcomes set done and end the wait; after a
        // failed request the country check below reports it.
        CountryHelper::GetCountryDataServer([&](const CountryDataServer&) { done = true; },
                                            [&](const std::string&) { done = true; });
        ASSERT_TRUE(test::TickUntil([&] { return done; }));
        ASSERT_EQ(CountryHelper::GetCountryCode(), code);
    }
};

TEST_F(CountryConditionTest, CountryCodesMatchAsExactTexts) {
    EXPECT_EQ(Read("CountryCondition", {{"CountryCodes", "US,GB"}})->Process(), R) << "no country known yet";
    Locate("GB");
    EXPECT_EQ(Read("CountryCondition", {{"CountryCodes", "US,GB"}})->Process(), S);
    // The list is split at the comma and nothing is trimmed: the second entry is a space followed
    // by GB, which is not GB.
    EXPECT_EQ(Read("CountryCondition", {{"CountryCodes", "US, GB"}})->Process(), R);
    EXPECT_EQ(Read("CountryCondition", {{"CountryCodes", "us,gb"}})->Process(), R);
    Locate("gb");
    EXPECT_EQ(Read("CountryCondition", {{"CountryCodes", "US,GB"}})->Process(), R);
}

}  // namespace
}  // namespace quorlin
