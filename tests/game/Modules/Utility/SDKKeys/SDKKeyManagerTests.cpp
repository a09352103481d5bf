/*
 * Checks how SDK key values are looked up in the JSON key resource, and what is logged when a
 * value is missing. UseKeyData() writes a resource of the test's own and points the resource root
 * at it, while a test that skips this call reads the shipped data. Data that was read once stays
 * in use for the run, so a test needs its key data in place before the first successful lookup.
 */
#include "game/Modules/Utility/SDKKeys/SDKKeyManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Resources.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {
namespace fs = std::filesystem;
using engine::LogLevel;

class SDKKeyManagerTest : public test::AppFixture {
protected:
    void TearDown() override {
        // The resource root is shared by the whole process. It is put back here so that the next
        // test does not read this test's folder.
        engine::Resources::SetRoot({});
        AppFixture::TearDown();
    }
    // Serves resources from a folder of the test's own with this key data.
    void UseKeyData(const std::string& text) {
        const fs::path root = DataDir() / "resources";
        fs::create_directories(root);
        std::ofstream(root / "SDKKeyData.json") << text;
        engine::Resources::SetRoot(root);
    }
};

TEST_F(SDKKeyManagerTest, ShippedKeyDataListsEveryKeyWithAnAndroidValue) {
    SDKKeyManager::CheckForData();
    EXPECT_EQ(Logs().Count(LogLevel::Error), 0u) << Logs().AllText();
    // Walks the enum by number, so a newly added key fails here until the shipped data has a value
    // for it.
    for (int i = 0; i < SDKSettingsKeyExtensions::Count; ++i) {
        const auto key = static_cast<SDKSettingsKey>(i);
        SCOPED_TRACE(std::string(SDKSettingsKeyExtensions::Name(key)));
        const auto value = SDKKeyManager::GetValueForKey(key);
        ASSERT_TRUE(value);
        EXPECT_FALSE(value->empty());
    }
    // A search from the end limited to position 0 is a prefix test: it gives 0 for a match at the
    // start and npos otherwise.
    EXPECT_EQ(SDKKeyManager::GetValueForKey(SDKSettingsKey::PrivacyPolicyURL)->rfind("https://", 0), 0u);
}

TEST_F(SDKKeyManagerTest, ValuesAreCachedAndMissingOnesLoggedEachTime) {
    UseKeyData(R"({"Items":[
        {"key":"BannerID","hasAndroidValue":true,"androidValue":"banner-1","hasIosValue":true,"iosValue":"ios-1"},
        {"key":"BannerID","hasAndroidValue":true,"androidValue":"second item is never read"},
        {"key":"StoreID","hasAndroidValue":true,"androidValue":""},
        {"key":"RewardedID","hasAndroidValue":false,"androidValue":"not for this platform"}]})");
    EXPECT_EQ(SDKKeyManager::GetValueForKey(SDKSettingsKey::BannerID), "banner-1");
    // A declared but empty value is returned as an empty string and logs nothing. That differs
    // from no value, which is what an undeclared one gives.
    EXPECT_EQ(SDKKeyManager::GetValueForKey(SDKSettingsKey::StoreID), "");

    // Read once: a changed resource changes nothing in this run.
    UseKeyData(R"({"Items":[{"key":"BannerID","hasAndroidValue":true,"androidValue":"banner-2"}]})");
    EXPECT_EQ(SDKKeyManager::GetValueForKey(SDKSettingsKey::BannerID), "banner-1");
    EXPECT_EQ(Logs().Count(LogLevel::Error), 0u);

    // RewardedID has text but its flag is false, so the flag decides. Two lookups of it and one of
    // AmazonAppID, which has no item, make the three errors counted below: a failed lookup is
    // logged again on each call.
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(SDKKeyManager::GetValueForKey(SDKSettingsKey::RewardedID));
    EXPECT_FALSE(SDKKeyManager::GetValueForKey(SDKSettingsKey::AmazonAppID));
    EXPECT_EQ(Logs().Count(LogLevel::Error), 3u);
    EXPECT_TRUE(
        Logs().Contains("[SDK Key Manager] Error getting value for key: RewardedID, Android value requested "
                        "on non-Android platform",
                        LogLevel::Error));
    EXPECT_TRUE(Logs().Contains("Error getting value for key: AmazonAppID", LogLevel::Error));
}

TEST_F(SDKKeyManagerTest, StartUpCheckReportsDeclaredButEmptyValues) {
    UseKeyData(R"({"Items":[
        {"key":"RewardedID","hasAndroidValue":true,"androidValue":"","hasIosValue":true,"iosValue":""},
        {"key":"IAPValidationAppsFlyerKey","hasAndroidValue":false,"androidValue":"","hasIosValue":false},
        {"key":"TermsOfServiceURL","hasAndroidValue":true,"androidValue":"https://example.com/terms"}]})");
    // The check looks at both platforms, whichever one is running. RewardedID declares two empty
    // values and gives two errors, iOS first; the second item is empty but declares nothing, and
    // the third has no iOS fields, so both stay silent.
    SDKKeyManager::CheckForData();
    const auto entries = Logs().Entries();
    std::vector<std::string> errors;
    for (const auto& e : entries)
        if (e.level == LogLevel::Error) errors.push_back(e.message);
    EXPECT_EQ(errors, (std::vector<std::string>{"[SDK Key Manager] No iOS value found for key: RewardedID",
                                                "[SDK Key Manager] No Android value found for key: RewardedID"}));
}

TEST_F(SDKKeyManagerTest, MissingOrBrokenResourceGivesNoneUntilItCanBeRead) {
    const fs::path empty = DataDir() / "no-resources";
    fs::create_directories(empty);
    engine::Resources::SetRoot(empty);
    EXPECT_FALSE(SDKKeyManager::GetValueForKey(SDKSettingsKey::BannerID));
    EXPECT_TRUE(Logs().Contains("SDK Key Data not found in Resources, check SDK Key window", LogLevel::Error));

    // The flag is a string instead of a boolean, which makes the whole container unreadable, not
    // just this item.
    UseKeyData(R"({"Items":[{"key":"BannerID","hasAndroidValue":"yes"}]})");
    EXPECT_FALSE(SDKKeyManager::GetSDKKeyDataContainer());
    EXPECT_FALSE(SDKKeyManager::GetValueForKey(SDKSettingsKey::BannerID));

    // The two failures before were not cached, so the same run picks up the good resource.
    UseKeyData(R"({"Items":[{"key":"BannerID","hasAndroidValue":true,"androidValue":"banner-3"}]})");
    EXPECT_EQ(SDKKeyManager::GetValueForKey(SDKSettingsKey::BannerID), "banner-3");
}

}  // namespace
}  // namespace quorlin
