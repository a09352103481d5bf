/*
 * Loads product catalogues of different versions and checks how they are cached, parsed and
 * searched. The fixture builds a resource folder of links to the shipped entries, so a test can
 * put its own IAPData files beside them, and a configuration provider answers with the version the
 * test has chosen. A test usually calls Write, then UseVersion, then queries IAPHelper. A loaded
 * catalogue is kept while the version stays the same, so a case that needs a fresh load takes a
 * new number.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/Resources.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {

// Catalogue files of the test beside the shipped resources, and the
// configured catalogue version under the test's control.
class IAPCatalogueTest : public test::AppFixture {
protected:
    int version = 1;

    void SetUp() override {
        AppFixture::SetUp();
        // Has to be read before SetRoot below replaces it.
        const auto shipped = engine::Resources::Root();
        root = DataDir() / "resources";
        std::filesystem::create_directories(root);
        // Linking the top-level entries keeps the other resources loadable, while files added here
        // stay out of the shipped folder.
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            std::filesystem::create_symlink(entry.path(), root / entry.path().filename());
        engine::Resources::SetRoot(root);
        // Answers for the version key alone and returns nullopt for other keys. Through this it
        // sees later changes to the version field.
        ConfigSystem::AddConfigValueProvider([this](ConfigKey key) -> std::optional<std::string> {
            if (key == ConfigKey::IAPDataJson) return std::to_string(version);
            return std::nullopt;
        });
    }
    void TearDown() override {
        engine::Resources::SetRoot({});
        AppFixture::TearDown();
    }
    void Write(int fileVersion, const std::string& text) {
        // The old entry is removed first because it may be a link: a stream opened on it would
        // write through into the shipped file.
        std::filesystem::remove(root / ("IAPData" + std::to_string(fileVersion) + ".json"));
        std::ofstream(root / ("IAPData" + std::to_string(fileVersion) + ".json")) << text;
    }
    // The configuration is read anew after a scene change.
    void UseVersion(int v) {
        version = v;
        ConfigCacheSystem::Clear();
    }

    std::filesystem::path root;
};

TEST_F(IAPCatalogueTest, TheConfiguredVersionIsLoadedOnceAndReloadedWhenItChanges) {
    Write(3, R"({"Items":[{"AndroidName":"coin_1","EnumValue":11,"Rewards":[{"Type":0,"Amount":1000}]}]})");
    Write(4, R"({"Items":[{"AndroidName":"coin_1","EnumValue":11,"Rewards":[{"Type":0,"Amount":4000}]}]})");
    UseVersion(3);
    EXPECT_EQ(IAPHelper::IAPDataFileName(), "IAPData3");
    EXPECT_EQ(IAPHelper::GetRewards(IAPItemType::coin_1).at(0).Amount, 1000);
    // Same version: the cached catalogue answers, even though the file changed.
    Write(3, R"({"Items":[]})");
    EXPECT_EQ(IAPHelper::GetRewards(IAPItemType::coin_1).at(0).Amount, 1000);
    // The new number makes the helper drop version 3 and read the other file, so the amount goes
    // from 1000 to 4000.
    UseVersion(4);
    EXPECT_EQ(IAPHelper::GetRewards(IAPItemType::coin_1).at(0).Amount, 4000);
}

TEST_F(IAPCatalogueTest, ProductIdsAreThePrefixAndTheAndroidName) {
    // lookedUp is the id searched for and found whether it should match; prefixless is the
    // expected short name. Where the name holds the prefix, the short name is what follows the
    // last dot, so "pfx_.x.coin_1" gives "coin_1".
    struct Case {
        const char* prefix;
        const char* androidName;
        const char* lookedUp;
        bool found;
        const char* prefixless;
    };
    const Case cases[] = {
        {"", "coin_1", "coin_1", true, "coin_1"},
        {"", "a.b.coin_1", "a.b.coin_1", true, "coin_1"},  // every name holds the empty prefix
        {"pfx_", "coin_1", "pfx_coin_1", true, "coin_1"},  // the name lacks the prefix: unchanged
        {"pfx_", "coin_1", "coin_1", false, "coin_1"},     // only full ids match
        {"pfx_", "pfx_.x.coin_1", "pfx_pfx_.x.coin_1", true, "coin_1"},
        {"", "Coin_1", "coin_1", false, "Coin_1"},  // case-sensitive
    };
    // Each case gets its own version, from 10 up, so that no case is answered from the catalogue
    // of the one before.
    int v = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + c.androidName);
        Write(v, std::string(R"({"AndroidIdPrefix":")") + c.prefix + R"(","Items":[{"AndroidName":")" + c.androidName +
                     R"(","EnumValue":"coin_1"}]})");
        UseVersion(v++);
        // The lookup by product goes by EnumValue, so it succeeds even in the cases where the
        // lookup by id must fail.
        const IAPDataItem* item = IAPHelper::FindItem(IAPItemType::coin_1);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetNameWithPrefix(), std::string(c.prefix) + c.androidName);
        EXPECT_EQ(IAPHelper::FindItem(std::string(c.lookedUp)) != nullptr, c.found);
        EXPECT_EQ(item->GetPrefixlessName(false), c.prefixless);
        EXPECT_EQ(item->GetPrefixlessName(true), "") << "no iOS name";
    }
}

TEST_F(IAPCatalogueTest, EntriesReadNumbersOrNamesAndBrokenOnesAreLeftOut) {
    // Three of the six entries survive: the product type 7, the reward type "Gold" and the product
    // "coin_99" are not known, and each costs its whole entry. The other entries still load, in
    // file order.
    Write(5, R"({"Items":[
        {"AndroidName":"first","EnumValue":11,"ProductType":1,"Rewards":[{"Type":"NoAds","Amount":1}]},
        {"AndroidName":"second","EnumValue":"coin_1","ProcessingType":"Custom","ProductType":"Consumable"},
        {"AndroidName":"bad type","EnumValue":12,"ProductType":7},
        {"AndroidName":"bad reward","EnumValue":13,"Rewards":[{"Type":"Gold","Amount":1}]},
        {"AndroidName":"unknown product","EnumValue":"coin_99"},
        {"AndroidName":"defaults"}
    ]})");
    UseVersion(5);
    const IAPData& data = IAPHelper::Data();
    ASSERT_EQ(data.Items.size(), 3u) << Logs().AllText();
    // Both surviving entries for coin_1 stay in the list, as 11 and "coin_1" mean the same
    // product; the search stops at the earlier one.
    EXPECT_EQ(IAPHelper::FindItem(IAPItemType::coin_1)->AndroidName, "first") << "the first entry of a product wins";
    EXPECT_EQ(data.Items[0].ProductType, sdk::StoreProductType::NonConsumable);
    EXPECT_EQ(data.Items[0].Rewards, (std::vector<RewardData>{{InventoryItemType::NoAds, 1}}));
    EXPECT_EQ(data.Items[1].ProcessingType, IAPDataItemProcessingType::Custom);
    // An entry with nothing but a name falls back to the defaults: this product, no rewards and
    // the inventory processing.
    EXPECT_EQ(data.Items[2].EnumValue, IAPItemType::special_offer_1);
    EXPECT_TRUE(data.Items[2].Rewards.empty());
    EXPECT_EQ(data.Items[2].ProcessingType, IAPDataItemProcessingType::InventoryReward);
    // A product without a usable entry gives an empty list.
    EXPECT_TRUE(IAPHelper::GetRewards(IAPItemType::coin_2).empty());
    EXPECT_TRUE(Logs().Contains("left out", engine::LogLevel::Error));
}

TEST_F(IAPCatalogueTest, AMissingOrUnreadableCatalogueSellsNothing) {
    // In turn: text that does not parse, an array at the root, Items as an object, and a version
    // for which no file is written.
    for (const auto& [v, text] : {std::pair{20, std::string("not json")}, std::pair{21, std::string("[]")},
                                  std::pair{22, std::string(R"({"Items":{}})")}, std::pair{23, std::string()}}) {
        SCOPED_TRACE(v);
        if (!text.empty()) Write(v, text);
        // Cleared in each round, so the error expected below must come from loading this version.
        Logs().Clear();
        UseVersion(v);
        EXPECT_TRUE(IAPHelper::Data().Items.empty());
        EXPECT_EQ(IAPHelper::FindItem(IAPItemType::coin_1), nullptr);
        EXPECT_TRUE(Logs().Contains("no product is sold", engine::LogLevel::Error)) << Logs().AllText();
    }
}

// The shipped catalogue names every product by its own value name with no
// prefix, so the comparisons by value name (purchase counts, the save
// migration) find them.
TEST_F(IAPCatalogueTest, TheShippedCatalogueNamesEachProductByItsValueName) {
    // Nothing is written in this test, so version 1 is read through the link to the shipped file.
    UseVersion(1);
    const IAPData& data = IAPHelper::Data();
    EXPECT_EQ(data.AndroidIdPrefix, "");
    EXPECT_GE(data.Items.size(), 40u);
    std::set<IAPItemType> seen;
    for (const IAPDataItem& item : data.Items) {
        EXPECT_EQ(item.AndroidName, IAPItemTypes::Name(item.EnumValue));
        EXPECT_TRUE(seen.insert(item.EnumValue).second) << item.AndroidName << " twice";
        EXPECT_FALSE(item.Rewards.empty()) << item.AndroidName;
        EXPECT_EQ(item.ProcessingType, IAPDataItemProcessingType::InventoryReward) << item.AndroidName;
    }
    // Entries left out are logged as errors, so a count of zero also shows that the loop saw the
    // complete file.
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u) << Logs().AllText();
}

}  // namespace
}  // namespace quorlin
