/*
 * Checks how item types and picture types are turned into sprites, and how components put those
 * sprites on images. Some tests read the shipped libraries; others point the resource root at a
 * directory of their own to see what happens when a library or a picture is missing. The container
 * tests build a small bundle of pictures and hand it rewards. The log matters as much as the
 * result here, so it is cleared before steps whose messages are counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibrary.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/Art/SpriteLibrary/SpriteUpdater.h"
#include "game/Modules/Art/SpriteLibrary/SpriteUpdaterContainer.h"
#include "game/Modules/StartupHookRunner.h"
#include "tests/support/AppFixture.h"
#include "tests/support/QuietFirstScene.h"

namespace quorlin {
namespace {

// Runs the start-up hooks before each test, so the sprite code meets a started application, and
// resets the resource root after it.
class SpriteLibraryTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        StartupHookRunner::RunBeforeFirstScene({test::kStartupRoadHook});
        Logs().Clear();  // start-up's own complaints (no backend certificate here)
    }
    void TearDown() override {
        // The root is set through a static call, so a directory chosen by one test would otherwise
        // still apply in the next.
        engine::Resources::SetRoot({});
        AppFixture::TearDown();
    }
    // An empty result becomes the text "none", so a failed lookup shows up as a readable mismatch
    // and the optional is never read while empty.
    static std::string Name(const std::optional<engine::Sprite>& sprite) { return sprite ? sprite->name : "none"; }
};

// Which picture an item type shows in the shipped libraries: timed
// pre-boosters share their plain forms' pictures, timed boosters have their
// own, and the skip-ad ticket is the ticket pack (not picture type 11, which
// is the star collection).
TEST_F(SpriteLibraryTest, ItemTypesFindTheirPicturesInEveryShippedStyle) {
    // name is the expected sprite name, made of the style and the picture type. For a timed
    // pre-booster the picture differs from the item: PreBooster2Timed has to give
    // "Default/PreBooster2".
    struct Case {
        InventoryItemType item;
        SpriteStyle style;
        SpriteType picture;
        const char* name;
    };
    const std::vector<Case> cases{
        {InventoryItemType::Currency1, SpriteStyle::Default, SpriteType::Currency1, "Default/Currency1"},
        {InventoryItemType::PreBooster2Timed, SpriteStyle::Default, SpriteType::PreBooster2, "Default/PreBooster2"},
        {InventoryItemType::PreBooster3Timed, SpriteStyle::Ribbon, SpriteType::PreBooster3, "Ribbon/PreBooster3"},
        {InventoryItemType::Booster1Timed, SpriteStyle::Default, SpriteType::Booster1Timed, "Default/Booster1Timed"},
        {InventoryItemType::Booster2Timed, SpriteStyle::Shine, SpriteType::Booster2Timed, "Shine/Booster2Timed"},
        {InventoryItemType::Booster3Timed, SpriteStyle::Ribbon, SpriteType::Booster3Timed, "Ribbon/Booster3Timed"},
        {InventoryItemType::Booster4Timed, SpriteStyle::Default, SpriteType::Booster4Timed, "Default/Booster4Timed"},
        {InventoryItemType::SkipAdTicket, SpriteStyle::WhiteBackground, SpriteType::SkipAdTicketPack,
         "WhiteBackground/SkipAdTicketPack"},
        {InventoryItemType::WheelSpinTicket, SpriteStyle::Default, SpriteType::WheelSpinTicket,
         "Default/WheelSpinTicket"},
        {InventoryItemType::UnlimitedLifeTimed, SpriteStyle::Ribbon, SpriteType::UnlimitedLifeTimed,
         "Ribbon/UnlimitedLifeTimed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SpriteLibraryHelper::GetSpriteType(c.item), c.picture);
        EXPECT_EQ(Name(SpriteLibraryHelper::GetSprite(c.item, c.style)), c.name);
        // The same sprite must come back whether it is asked for by item type or by picture type.
        EXPECT_EQ(Name(SpriteLibraryHelper::GetSprite(c.picture, c.style)), c.name);
    }
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u) << Logs().AllText();
    // Coins, boosters, tickets and trophies look apart: no two picture types
    // of the plain library share both their colour and their label.
    const SpriteLibrary* library = SpriteLibraryHelper::GetSpriteLibrary(SpriteStyle::Default);
    ASSERT_NE(library, nullptr);
    // An exact count: adding or removing an entry in the shipped Default library means changing
    // this number too.
    EXPECT_EQ(library->SpriteData.size(), 57u);
    // The two lists share no type, so no picture is compared with itself. They give 25 pairs, a
    // sample of the library rather than every combination.
    for (SpriteType a : {SpriteType::Currency1, SpriteType::Booster1, SpriteType::SkipAdTicketPack,
                         SpriteType::BronzeTrophy, SpriteType::PreBooster1})
        for (SpriteType b : {SpriteType::Booster2, SpriteType::WheelSpinTicket, SpriteType::GoldTrophy,
                             SpriteType::Life, SpriteType::PreBooster2}) {
            const auto pa = SpriteLibraryHelper::GetSprite(a, SpriteStyle::Default);
            const auto pb = SpriteLibraryHelper::GetSprite(b, SpriteStyle::Default);
            // Both sprites are read on the next line, so a missing one has to stop the test here.
            ASSERT_TRUE(pa && pb);
            EXPECT_FALSE(pa->color == pb->color && pa->label == pb->label) << pa->name << " vs " << pb->name;
        }
}

// A missing library is asked for again (and logged) at every request, and
// found once it is there; a picture type the library lacks is logged by
// picture type and silent by item type; a number that is no item type has no
// picture type.
TEST_F(SpriteLibraryTest, MissingLibrariesAndPicturesAreLoggedAndShowNothing) {
    // The test writes its own small libraries, because the shipped ones lack the faults it needs.
    const std::filesystem::path root = DataDir() / "resources";
    std::filesystem::create_directories(root / "SpriteLibrary");
    // Type 3 is Booster2 and appears twice, to show that the first entry wins. Type 99 is no
    // picture type; it is reported under its index counted from 0, hence "entry 2" below. The last
    // entry has a shape that the reader does not know.
    std::ofstream(root / "SpriteLibrary" / "Default.json")
        << R"({"SpriteData": [{"SpriteType": 3, "Sprite": {"name": "first", "shape": "circle", "label": "T"}},
                             {"SpriteType": 3, "Sprite": "second"},
                             {"SpriteType": 99, "Sprite": "no such type"},
                             {"SpriteType": 5, "Sprite": {"shape": "star"}}]})";
    // A file that cannot be parsed is reported in the same way as one that does not exist.
    std::ofstream(root / "SpriteLibrary" / "Shine.json") << "{ not json";
    engine::Resources::SetRoot(root);

    EXPECT_EQ(Name(SpriteLibraryHelper::GetSprite(SpriteType::Booster2, SpriteStyle::Default)), "first");
    EXPECT_TRUE(Logs().Contains("SpriteLibrary Default entry 2: no known \"SpriteType\"", engine::LogLevel::Error));
    EXPECT_TRUE(Logs().Contains("unknown sprite shape \"star\"", engine::LogLevel::Error));
    // The messages from reading Default are done with; from here on the count concerns Ribbon and
    // Shine only.
    Logs().Clear();

    for (int request = 0; request < 2; ++request) {
        // Ribbon is asked for by picture type and Shine by item type, so both ways of asking have
        // to report a missing library.
        EXPECT_FALSE(SpriteLibraryHelper::GetSprite(SpriteType::Booster2, SpriteStyle::Ribbon));
        EXPECT_FALSE(SpriteLibraryHelper::GetSprite(InventoryItemType::Booster2, SpriteStyle::Shine));
    }
    // Whole messages are compared, which leaves out the separate "Sprite Booster2 not found in
    // Ribbon SpriteLibrary" lines. Two requests for each of two libraries make 4.
    size_t missing = 0;
    for (const auto& entry : Logs().Entries())
        if (entry.message == "SpriteLibrary Ribbon not found" || entry.message == "SpriteLibrary Shine not found")
            ++missing;
    EXPECT_EQ(missing, 4u) << Logs().AllText();
    EXPECT_TRUE(Logs().Contains("Sprite Booster2 not found in Ribbon SpriteLibrary", engine::LogLevel::Error));
    // The file appears after two failed requests and is still picked up, so a failure must not be
    // remembered. The sprite is given as plain text here, which stands for its name.
    std::ofstream(root / "SpriteLibrary" / "Ribbon.json") << R"({"SpriteData": [{"SpriteType": 3, "Sprite": "late"}]})";
    EXPECT_EQ(Name(SpriteLibraryHelper::GetSprite(SpriteType::Booster2, SpriteStyle::Ribbon)), "late");

    Logs().Clear();
    // Default itself was found but has no Life entry, so this is a missing picture and not a
    // missing library.
    EXPECT_FALSE(SpriteLibraryHelper::GetSprite(InventoryItemType::Life, SpriteStyle::Default));
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u) << "by item type a missing picture is not logged";
    EXPECT_FALSE(SpriteLibraryHelper::GetSprite(SpriteType::Life, SpriteStyle::Default));
    EXPECT_TRUE(Logs().Contains("Sprite Life not found in Default SpriteLibrary", engine::LogLevel::Error));
    // The cast makes a value outside the known item types, as a wrong number in data could.
    EXPECT_FALSE(SpriteLibraryHelper::GetSpriteType(static_cast<InventoryItemType>(21)));
    EXPECT_TRUE(Logs().Contains("no picture type for the item type 21", engine::LogLevel::Error));
}

TEST_F(SpriteLibraryTest, BoosterPictureTypesAreTheBoostersAndPreBoosters) {
    // Plain numbers are used because the library files store picture types as numbers. 0 and 7 lie
    // directly beside the range from 1 to 6 and fix its ends.
    for (int v : {1, 2, 3, 4, 5, 6, 140, 141, 142}) EXPECT_TRUE(SpriteLibrary::IsBoosterSpriteType(SpriteType(v))) << v;
    for (int v : {0, 7, 11, 81, 90, 120, 150, 151})
        EXPECT_FALSE(SpriteLibrary::IsBoosterSpriteType(SpriteType(v))) << v;
}

// A bundle of four pictures: a coin picture, two booster pictures and a
// life picture. The booster rewards take the booster pictures in order.
class SpriteUpdaterContainerTest : public SpriteLibraryTest {
protected:
    SpriteUpdaterContainer* container = nullptr;
    // Same order as the bundle's children, so index 1 is Booster1 and index 2 is Booster3. The
    // list is filled once and keeps a picture that is later made inactive.
    std::vector<SpriteUpdater*> pictures;

    void SetUp() override {
        SpriteLibraryTest::SetUp();
        nlohmann::json children = nlohmann::json::array();
        // These numbers are Currency1, Booster1, Booster3 and Life. Only 1 and 5 count as booster
        // types, so there are two places for booster rewards.
        for (int type : {0, 1, 5, 9})
            children.push_back({{"name", "P" + std::to_string(type)},
                                {"components",
                                 {{{"type", "RectTransform"}},
                                  {{"type", "Image"}},
                                  {{"type", "SpriteUpdater"}, {"spriteType", type}, {"spriteStyle", 0}}}}});
        engine::GameObject* bundle = engine::Templates::Build(
            {{"name", "Bundle"}, {"components", {{{"type", "SpriteUpdaterContainer"}}}}, {"children", children}});
        container = bundle->GetComponent<SpriteUpdaterContainer>();
        ASSERT_NE(container, nullptr);
        // The container works on the list gathered by this call. It has to be called again when
        // pictures are switched on or off.
        container->CollectSpriteUpdaterItems();
        for (size_t i = 0; i < bundle->GetTransform()->ChildCount(); ++i)
            pictures.push_back(bundle->GetTransform()->GetChild(i)->GetGameObject()->GetComponent<SpriteUpdater>());
    }
    // Reads the image and not the updater, so it tells what is really shown and not what was asked
    // for.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (SpriteUpdater* p : pictures) out.push_back(p->GetComponent<engine::Image>()->GetSprite());
        return out;
    }
};

TEST_F(SpriteUpdaterContainerTest, BoosterRewardsFillTheBoosterPicturesInOrder) {
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"Default/Currency1", "Default/Booster1", "Default/Booster3", "Default/Life"}))
        << "each picture paints itself when it is made";
    // Currency1 and Life are passed over when the places are handed out: Booster2 takes index 1
    // and PreBooster1 takes index 2, although they are the second and fourth rewards.
    container->UpdateSprites(std::vector<RewardData>{{InventoryItemType::Currency1, 100},
                                                     {InventoryItemType::Booster2, 1},
                                                     {InventoryItemType::Life, 1},
                                                     {InventoryItemType::PreBooster1, 2}});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Default/Currency1", "Default/Booster2", "Default/PreBooster1",
                                                 "Default/Life"}));
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u) << Logs().AllText();
}

TEST_F(SpriteUpdaterContainerTest, BoostersBeyondThePicturesAreLoggedAndNoPictureIsOverrun) {
    // Switching off Booster3 leaves Booster1 as the only booster place among three active
    // pictures.
    pictures[2]->GetGameObject()->SetActive(false);
    container->CollectSpriteUpdaterItems();
    EXPECT_EQ(container->ItemCount(), 3u) << "only the active pictures take part";
    // Booster2 takes the one place and the other two rewards are left over, which gives the "2
    // beyond 1" in the message.
    container->UpdateSprites(std::vector<RewardData>{
        {InventoryItemType::Booster2, 1}, {InventoryItemType::Booster4Timed, 60}, {InventoryItemType::PreBooster3, 1}});
    // The inactive picture still shows Booster3, since it was not in the list when the rewards
    // were handed out.
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"Default/Currency1", "Default/Booster2", "Default/Booster3", "Default/Life"}));
    EXPECT_TRUE(Logs().Contains("2 booster reward(s) beyond its 1 booster picture(s)", engine::LogLevel::Error));
}

TEST_F(SpriteLibraryTest, AnUpdaterWithoutAnImageSaysSoAndAMissingPictureHidesTheImage) {
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    // The complaint comes from adding the component; no update has been asked for yet.
    bare->AddComponent<SpriteUpdater>();
    EXPECT_TRUE(Logs().Contains("SpriteUpdater requires an Image component", engine::LogLevel::Error));

    engine::GameObject* icon = engine::GameObject::Create("Icon");
    auto* image = icon->AddComponent<engine::Image>();
    // The image has to be there first, because the updater looks for it and paints it while being
    // added. With nothing set it shows Currency1 in the Default style.
    auto* updater = icon->AddComponent<SpriteUpdater>();
    EXPECT_EQ(image->GetSprite(), "Default/Currency1");
    EXPECT_TRUE(image->IsEnabled());
    updater->UpdateSprite(SpriteType::Life, SpriteStyle::Ribbon);
    EXPECT_EQ(image->GetSprite(), "Ribbon/Life");
    EXPECT_FALSE(updater->isBoosterSprite());
    engine::Resources::SetRoot(DataDir());  // no libraries at all
    updater->UpdateSprite(SpriteType::Booster1, SpriteStyle::WhiteBackground);
    EXPECT_FALSE(image->IsEnabled()) << "no picture shows nothing";
    // The answer follows the type that was asked for, even though no picture was found for it.
    EXPECT_TRUE(updater->isBoosterSprite());
}

}  // namespace
}  // namespace quorlin
