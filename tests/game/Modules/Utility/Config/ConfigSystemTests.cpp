/*
 * Checks how ConfigSystem answers a key: which provider is asked, how the text is converted, how
 * long an answer is kept and what the start-up check refuses. A typical test writes its own
 * built-in files with WriteResources, runs start-up with StartConfig and then adds providers that
 * stand for remote values. That order matters, since a provider added later is asked before the
 * earlier ones, the built-in one included. Values read in a scene stay cached until a scene unload
 * is raised. Texts that can't be converted give a neutral value instead of an exception.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/JsonReader.h"
#include "engine/Resources.h"
#include "game/Modules/Utility/Config/ConfigDataValidator.h"
#include "game/Modules/Utility/Config/ConfigParseHelper.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {

// A JSON record of the kind the configuration reads with GetJson.
struct LevelListRecord : IConfigValidation {
    std::vector<int> levels;
    std::vector<ConfigKey> ConfigsToValidate() const override { return {ConfigKey::MoveCountOverrides}; }
    // With exceptions off, text that isn't JSON parses to a discarded value, which fails
    // is_object. The elements of levels are not looked at here; that is left to Read.
    bool TryValidate(const std::string& text, bool) const override {
        const auto json = nlohmann::json::parse(text, nullptr, false);
        return json.is_object() && json.contains("levels") && json["levels"].is_array();
    }
    bool Read(const nlohmann::json& json, std::string& error) override {
        engine::JsonReader read;
        read.Required(json, "levels", levels);
        error = read.Error();
        return read.Ok();
    }
};

using Item = std::tuple<std::string, int, std::string>;  // key, type, value

class ConfigSystemTest : public test::AppFixture {
protected:
    // The resource root is static and outlives the test, so it is reset here; otherwise the next
    // test could load this test's files.
    void TearDown() override {
        engine::Resources::SetRoot({});
        AppFixture::TearDown();
    }

    // Built-in files of this test in place of the shipped ones.
    void WriteResources(const std::vector<Item>& configs, const std::optional<std::vector<Item>>& local = {}) {
        const auto root = DataDir() / "resources";
        std::filesystem::create_directories(root);
        auto write = [&](const std::string& name, const std::vector<Item>& items) {
            nlohmann::json file{{"Configs", nlohmann::json::array()}};
            for (const auto& [key, type, value] : items)
                file["Configs"].push_back({{"key", key}, {"type", type}, {"value", value}});
            // The temporary stream closes at the end of this statement, so the whole file is
            // written before SetRoot points the loader at it.
            std::ofstream(root / (name + ".json")) << file.dump();
        };
        write("Configs", configs);
        if (local) write("LocalConfigs", *local);
        engine::Resources::SetRoot(root);
    }

    // Runs the start-up item Config as the loading screen would.
    bool StartConfig() {
        // The item must be registered before Initialize runs. The result is read right after it,
        // so false means that the item didn't complete, as when a built-in value is broken.
        ConfigSystem::AddToInitializer();
        Initializer::Initialize([] {});
        return Initializer::IsInitCompleted(InitializableType::Config);
    }
};

// The numbers that the built-in files use for type; they match the ConfigType values, to which the
// last test casts them.
constexpr int Float = 0, Int = 1, Bool = 2, Json = 4;

TEST_F(ConfigSystemTest, ProvidersAddedLaterAreAskedFirst) {
    WriteResources({{"SagaStartLevel", Int, "3"}, {"LevelFolder", Int, "1"}, {"FirstInterLevel", Int, "9"}});
    ASSERT_TRUE(StartConfig());
    // The remote provider registers after the built-in one, the A/B provider after that.
    ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
        if (key == ConfigKey::SagaStartLevel || key == ConfigKey::LevelFolder) return "5";
        return std::nullopt;
    });
    // This one answers a single key and passes the rest on by returning nullopt, so LevelFolder
    // falls to the provider above and gets 5, and FirstInterLevel falls through both to 9.
    ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
        if (key == ConfigKey::SagaStartLevel) return "7";
        return std::nullopt;
    });
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::SagaStartLevel), 7);   // A/B
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::LevelFolder), 5);      // remote
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::FirstInterLevel), 9);  // built-in
    EXPECT_EQ(ConfigSystem::GetConfigDataValue(ConfigKey::SagaStartLevel), "7");
}

TEST_F(ConfigSystemTest, ValuesStayStableUntilTheSceneUnloads) {
    WriteResources({{"SagaStartLevel", Int, "3"}});
    ConfigCacheSystem::Initialize();
    ASSERT_TRUE(StartConfig());
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::SagaStartLevel), 3);
    EXPECT_FALSE(ConfigSystem::GetBool(ConfigKey::SagaStartLevel));  // its own cache entry

    ConfigSystem::AddConfigValueProvider([](ConfigKey) -> std::optional<std::string> { return "true"; });
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::SagaStartLevel), 3);  // mid-scene: still the cached value
    // The failed conversion of 3 was cached as false, so even a text of true doesn't show yet.
    EXPECT_FALSE(ConfigSystem::GetBool(ConfigKey::SagaStartLevel));

    // The unload empties the cache, so the next reads ask the new provider: its true now suits the
    // bool read and fails the int read, the reverse of before.
    SceneHandler::TestSeam::RaiseSceneUnload(SceneType::Initial);
    EXPECT_TRUE(ConfigSystem::GetBool(ConfigKey::SagaStartLevel));
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::SagaStartLevel), 0);  // "true" is no integer
    EXPECT_TRUE(Logs().Contains("SagaStartLevel", engine::LogLevel::Error));
}

TEST_F(ConfigSystemTest, TypedReadsConvertExactlyAndNeverThrow) {
    WriteResources({});
    ASSERT_TRUE(StartConfig());
    // The whole text has to fit the type: 4.5 is not cut to 4 for an int but gives 0. For a bool
    // the lower-case true counts, while True and 1 both read as false.
    std::map<ConfigKey, std::string> texts{
        {ConfigKey::FirstInterLevel, "12"},
        {ConfigKey::LevelFolder, "-3"},
        {ConfigKey::TournamentOpenLevel, "4.5"},
        {ConfigKey::LifeOpenLevel, "abc"},
        {ConfigKey::InterstitialFrequency, "45.5"},
        {ConfigKey::SeasonalEventLevelDuration, "1,5"},
        {ConfigKey::ShopEnabled, "true"},
        {ConfigKey::BannerEnabled, "True"},
        {ConfigKey::LifeEnabled, "1"},
    };
    ConfigSystem::AddConfigValueProvider([&](ConfigKey key) -> std::optional<std::string> {
        auto it = texts.find(key);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    });
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::FirstInterLevel), 12);
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::LevelFolder), -3);
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::TournamentOpenLevel), 0);
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::LifeOpenLevel), 0);
    EXPECT_FLOAT_EQ(ConfigSystem::GetFloat(ConfigKey::InterstitialFrequency), 45.5f);
    EXPECT_FLOAT_EQ(ConfigSystem::GetFloat(ConfigKey::SeasonalEventLevelDuration), 0.0f);  // invariant format only
    EXPECT_TRUE(ConfigSystem::GetBool(ConfigKey::ShopEnabled));
    EXPECT_FALSE(ConfigSystem::GetBool(ConfigKey::BannerEnabled));
    EXPECT_FALSE(ConfigSystem::GetBool(ConfigKey::LifeEnabled));
    EXPECT_TRUE(Logs().Contains("LifeOpenLevel", engine::LogLevel::Error));

    // No provider answers: logged, and the type's neutral value.
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::HyperstrikeOpenLevel), 0);
    EXPECT_FLOAT_EQ(ConfigSystem::GetFloat(ConfigKey::SeasonalEventConstantProgress), 0.0f);
    EXPECT_FALSE(ConfigSystem::GetBool(ConfigKey::HyperstrikeEnabled));
    EXPECT_EQ(ConfigSystem::GetString(ConfigKey::HyperstrikeTargetStreak), "");
    // GetJson gives a default record and not null here, so the result can be used without a check.
    EXPECT_TRUE(ConfigSystem::GetJson<LevelListRecord>(ConfigKey::MoveCountOverrides)->levels.empty());
    EXPECT_TRUE(Logs().Contains("Config key HyperstrikeOpenLevel not found in config", engine::LogLevel::Error));
}

TEST_F(ConfigSystemTest, JsonReadsGiveOneSharedRecordPerScene) {
    WriteResources({{"MoveCountOverrides", Json, R"({"levels":[4,9]})"}});
    // Registered before start-up, because the check of the built-in JSON value looks for a record
    // class for its key.
    ConfigDataValidator::AddValidationClass<LevelListRecord>();
    ConfigCacheSystem::Initialize();
    ASSERT_TRUE(StartConfig());
    auto first = ConfigSystem::GetJson<LevelListRecord>(ConfigKey::MoveCountOverrides);
    EXPECT_EQ(first->levels, (std::vector<int>{4, 9}));
    // Compares pointers, not contents: both reads have to give the very same record.
    EXPECT_EQ(first, ConfigSystem::GetJson<LevelListRecord>(ConfigKey::MoveCountOverrides));

    ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
        if (key == ConfigKey::MoveCountOverrides) return R"({"levels":"not a list"})";
        return std::nullopt;
    });
    SceneHandler::TestSeam::RaiseSceneUnload(SceneType::Menu);
    auto broken = ConfigSystem::GetJson<LevelListRecord>(ConfigKey::MoveCountOverrides);
    // levels has the wrong kind, so a new empty record comes back; the old 4 and 9 are not kept in
    // use, and the built-in text, which is still there, is not tried instead.
    EXPECT_NE(broken, first);
    EXPECT_TRUE(broken->levels.empty());
    EXPECT_TRUE(Logs().Contains("MoveCountOverrides", engine::LogLevel::Error));
}

TEST_F(ConfigSystemTest, KeyInBothFilesReadsTheConfigsValue) {
    // SagaStartLevel is in both files and reads 3, not 8; LevelFolder is in LocalConfigs alone and
    // still gets its 2.
    WriteResources({{"SagaStartLevel", Int, "3"}},
                   std::vector<Item>{{"SagaStartLevel", Int, "8"}, {"LevelFolder", Int, "2"}});
    ASSERT_TRUE(StartConfig());
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::SagaStartLevel), 3);
    EXPECT_EQ(ConfigSystem::GetInt(ConfigKey::LevelFolder), 2);
}

TEST_F(ConfigSystemTest, BrokenBuiltInValueStopsStartUp) {
    struct Case {
        const char* name;
        std::vector<Item> configs;
        bool completes;
        std::string error;
    };
    const std::vector<Case> cases{
        {"bool text other than true/false", {{"ShopEnabled", Bool, "True"}}, false, "Failed to parse bool value: True"},
        {"int that does not parse",
         {{"LevelFolder", Int, "one"}},
         false,
         "Failed to validate config data for key: LevelFolder"},
        {"json key with no record class",
         {{"LevelTimeOverrides", Json, "{}"}},
         false,
         "Failed to find validator for key: LevelTimeOverrides"},
        {"unknown key name is skipped",
         {{"NoSuchKey", Int, "x"}, {"LevelFolder", Int, "1"}},
         true,
         "NoSuchKey is not existing. Skipping"},
        {"float in the invariant format", {{"InterstitialFrequency", Float, "45.0"}}, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Start-up has to run afresh for each case, and the log is cleared so that a message of
        // the case before can't satisfy the check.
        Restart();
        Logs().Clear();
        WriteResources(c.configs);
        EXPECT_EQ(StartConfig(), c.completes);
        if (!c.error.empty()) {
            EXPECT_TRUE(Logs().Contains(c.error, engine::LogLevel::Error)) << Logs().AllText();
        }
        // Without the built-in provider no value is answered.
        if (!c.completes) {
            EXPECT_EQ(ConfigSystem::GetConfigDataValue(ConfigKey::LevelFolder), std::nullopt);
        }
    }
}

TEST_F(ConfigSystemTest, ValueCheckOfRemoteTexts) {
    // Start-up isn't run here: the validator looks up types in the built-in files by itself.
    WriteResources({{"LevelFolder", Int, "1"}, {"MoveCountOverrides", Json, R"({"levels":[]})"}});
    ConfigDataValidator::AddValidationClass<LevelListRecord>();
    struct Case {
        std::string key, value;
        // None lets the built-in files decide the type; a given type goes first, so LevelFolder,
        // an int in the file, accepts true when checked as a Bool.
        std::optional<ConfigType> type;
        bool passes;
        std::string error;
    };
    // An unknown key passes when no type is given, though error is filled. As Json it fails,
    // because the record class is found by key, and as String it passes with no message.
    const std::vector<Case> cases{
        {"LevelFolder", "2", std::nullopt, true, ""},
        {"LevelFolder", "2.5", std::nullopt, false, "Failed to parse int value for key: LevelFolder"},
        {"LevelFolder", "true", ConfigType::Bool, true, ""},
        {"SagaStartLevel", "3", std::nullopt, false, "Failed to parse config type: -1"},  // in no built-in file
        {"Unknown", "3", std::nullopt, true, "Unknown is not existing. Skipping"},
        {"MoveCountOverrides", R"({"levels":[1]})", std::nullopt, true, ""},
        {"MoveCountOverrides", "{}", std::nullopt, false, "Failed to validate json for key: MoveCountOverrides"},
        {"Unknown", "{}", ConfigType::Json, false, "Failed to parse key: Unknown"},
        {"Anything", "text", ConfigType::String, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + "=" + c.value);
        // Starts with a wrong text to show that a passing check empties it.
        std::string error = "stale";
        EXPECT_EQ(ConfigDataValidator::TryValidate(c.key, c.value, error, c.type, true), c.passes);
        EXPECT_EQ(error, c.error);
    }
}

TEST(ConfigParseHelperTest, NeutralValues) {
    EXPECT_EQ(ConfigParseHelper::GetDefaultValueForKey(ConfigType::Float), "0.0");
    EXPECT_EQ(ConfigParseHelper::GetDefaultValueForKey(ConfigType::Int), "0");
    EXPECT_EQ(ConfigParseHelper::GetDefaultValueForKey(ConfigType::Bool), "false");
    EXPECT_EQ(ConfigParseHelper::GetDefaultValueForKey(ConfigType::String), "");
    EXPECT_EQ(ConfigParseHelper::GetDefaultValueForKey(ConfigType::Json), "{}");
    EXPECT_EQ(ConfigParseHelper::GetDefaultValueForKey(ConfigTypeUnknown), "");
}

// The shipped "Configs": every key that the program reads, with the type its
// readers use, and values that pass the start-up check.
TEST_F(ConfigSystemTest, ShippedConfigsHoldEveryReadKeyWithItsType) {
    // The numbers are ConfigKey values, so a key inserted in the middle of the enum shifts them. A
    // new key that the program reads has to be added under its type.
    const std::map<ConfigType, std::vector<int>> readAs{
        {ConfigType::Bool, {0,  3,  8,  9,  13, 16, 17, 19, 20, 21, 22, 23, 25, 30, 31, 32, 33, 35, 37, 39,  43,
                            44, 48, 52, 56, 58, 61, 63, 64, 68, 69, 70, 78, 81, 82, 83, 85, 88, 95, 98, 102, 106}},
        {ConfigType::Int,
         {1,  4,  5,  6,  7,  11, 14, 15, 18, 24, 26, 27, 28, 29, 34, 36, 38, 40, 42, 45, 46, 49,  50,  51,  53,  54,
          57, 59, 60, 62, 65, 66, 67, 71, 74, 75, 76, 77, 79, 80, 84, 86, 87, 89, 91, 96, 99, 100, 101, 103, 104, 105}},
        {ConfigType::Float, {2, 72, 73}},
        // The JSON keys (10, 12, 55, 92, 93, 97) come with their record
        // classes: a JSON key without one would stop start-up.
    };
    for (const auto& [type, keys] : readAs)
        for (int k : keys) {
            const auto key = static_cast<ConfigKey>(k);
            EXPECT_EQ(ConfigSystem::GetConfigType(key), type) << ConfigKeyName(key);
            const auto value = ConfigSystem::GetConfigDataValue(key);  // no provider yet
            EXPECT_EQ(value, std::nullopt);
        }

    // This test writes no files of its own, so the shipped Configs is loaded.
    const auto text = engine::Resources::LoadText("Configs");
    ASSERT_TRUE(text);
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_TRUE(json.is_object());
    std::set<std::string> seen;
    for (const auto& item : json["Configs"]) {
        const std::string key = item["key"];
        EXPECT_TRUE(ParseConfigKey(key)) << key;
        // insert reports false for a key already seen, so a duplicate entry fails here.
        EXPECT_TRUE(seen.insert(key).second) << "twice: " << key;
        const auto type = static_cast<ConfigType>(item["type"].get<int>());
        const std::string value = item["value"];
        // The record classes are not registered by this test, so JSON values are checked just for
        // being an object and don't go through TryValidate.
        if (type == ConfigType::Json) {
            EXPECT_TRUE(nlohmann::json::parse(value, nullptr, false).is_object()) << key;
        } else {
            std::string error;
            EXPECT_TRUE(ConfigDataValidator::TryValidate(key, value, error, type, true)) << key << ": " << error;
        }
    }
}

}  // namespace
}  // namespace quorlin
