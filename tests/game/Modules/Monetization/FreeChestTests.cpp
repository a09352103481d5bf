#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2Manager.h"
#include "game/Modules/Monetization/FreeChest/FreeChestFlowItem.h"
#include "game/Modules/Monetization/FreeChest/FreeChestHelper.h"
#include "game/Modules/Monetization/FreeChest/FreeChestIntroScreen.h"
#include "game/Modules/Monetization/FreeChest/FreeChestScreen.h"
#include "game/Modules/Monetization/FreeChest/ShopFreeChest.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/Monetization/Shop/ShopHelper.h"
#include "game/Modules/Monetization/Shop/ShopScreen.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/MenuFlow/MenuFlowManagerBase.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "sdk/AdMediation/AdMediationSdk.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/ScreenProbe.h"

namespace quorlin {
namespace {

using sdk::AdMediationSdk;
using T = InventoryItemType;
using Shop = ShopHelper::PersistedTypes;
using Chest = FreeChestHelper::PersistedTypes;

// The shipped chests: 100 coins and a swap, 150 coins and a teleport, 250
// coins and a third booster. The feature is switched on from level 3 through
// the configuration, as a remote document would.
class FreeChestTest : public test::EconomyFixture {
protected:
    void Start(int level = 5) {
        LevelHelper::SetLevelIndex(level);
        Initializer::RegisterInitializationCompleteCallback(InitializableType::Config, [this] {
            ConfigSystem::AddConfigValueProvider([this](ConfigKey key) -> std::optional<std::string> {
                if (key == ConfigKey::FreeChestEnabled) return enabled ? "true" : "false";
                if (key == ConfigKey::FreeChestOpenLevel) return std::to_string(openLevel);
                return std::nullopt;
            });
        });
        ASSERT_TRUE(StartProgram()) << Logs().AllText();
    }
    void ToMenu() {
        SceneHandler::LoadScene(SceneType::Menu, "test", false);
        for (int i = 0; i < 900 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
        ASSERT_EQ(SceneHandler::GetCurrentScene(), SceneType::Menu);
        Tick(0.5);
    }
    static engine::GameObject* Find(const std::string& path) {
        const size_t slash = path.find('/');
        engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        engine::Transform* t = root->GetTransform()->Find(path.substr(slash + 1));
        return t ? t->GetGameObject() : nullptr;
    }
    static bool Active(engine::GameObject* object) { return object && object->ActiveInHierarchy(); }
    static bool Part(const engine::Component& owner, const std::string& path) {
        return Active(test::PartOf(owner, path));
    }
    static std::string TextOf(const engine::Component& owner, const std::string& path) {
        engine::GameObject* object = test::PartOf(owner, path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    ShopFreeChest* OpenShopFromMenu() {
        test::PressButton(Find("MainCanvas/ShopButton"));
        TickFrames(2);
        EXPECT_TRUE(test::IsScreenOpen(ScreenType::ShopScreen));
        return engine::GameObject::FindObjectOfType<ShopFreeChest>(true);
    }
    FreeChestScreen* CloseResult(int* closedBefore = nullptr) {
        auto* screen = test::OpenScreen<FreeChestScreen>();
        if (closedBefore) *closedBefore = screen ? 1 : 0;
        if (screen) test::PressButton(test::PartOf(*screen, "Panel/CloseButton"));
        TickFrames(1);
        return screen;
    }
    void WatchRewarded() {
        ASSERT_TRUE(AdMediationSdk::IsShowing()) << Logs().AllText();
        Tick(5.2);
        ASSERT_TRUE(AdMediationSdk::PressClose());
        Tick(0.2);
    }
    static int Shown(T type) { return InventoryHelper::GetInventoryItem(type, true); }
    static int Held(T type) { return InventoryHelper::GetInventoryItem(type); }

    bool enabled = true;
    int openLevel = 3;
};

// The cycle steps on once per claim, free or not, and wraps; only a chest
// for an advertisement starts the six hours, which end at 21600 seconds.
TEST_F(FreeChestTest, TheCycleStepsOnePerClaimAndOnlyAnAdvertisementChestStartsTheWait) {
    Start();
    EXPECT_TRUE(FreeChestHelper::CanGetFreeChest());
    std::vector<int> indexes;
    std::vector<int> coins;
    for (int claim = 0; claim < 5; ++claim) {
        indexes.push_back(FreeChestHelper::GetNextClaimIndex());
        coins.push_back(FreeChestHelper::GetCurrentRewards().at(0).Amount);
        FreeChestHelper::OnClaim(true);
    }
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(coins, (std::vector<int>{100, 150, 250, 100, 150}));
    EXPECT_EQ(PersistenceManager::Get(Chest::LastFreeChestTime), 0) << "free chests store no time";
    EXPECT_TRUE(FreeChestHelper::CanGetFreeChest());

    int claims = 0;
    auto counted = FreeChestHelper::ClaimEvent().Subscribe([&] { ++claims; });
    FreeChestHelper::OnClaim(false);
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(PersistenceManager::Get(Chest::LastFreeChestIndex), 2);
    EXPECT_FALSE(FreeChestHelper::CanGetFreeChest());
    EXPECT_EQ(FreeChestHelper::GetSecondsLeftToClaim(), 21600);
    engine::Clock::AdvanceManualUtc(21599);
    EXPECT_EQ(FreeChestHelper::GetSecondsLeftToClaim(), 1);
    EXPECT_FALSE(FreeChestHelper::CanGetFreeChest());
    engine::Clock::AdvanceManualUtc(1);
    EXPECT_TRUE(FreeChestHelper::CanGetFreeChest());
    EXPECT_TRUE(ShopHelper::IsNotificationAvailable());

    // The wait is counted on the device's clock: set back three hours, it
    // grows by three hours; a time zone two hours east shortens it by two.
    FreeChestHelper::OnClaim(false);
    const int64_t claimed = static_cast<int64_t>(engine::Clock::UtcNowSeconds());
    engine::Clock::SetManualUtc(claimed - 10800);
    EXPECT_EQ(FreeChestHelper::GetSecondsLeftToClaim(), 21600 + 10800);
    engine::Clock::UseManual(claimed, 7200);
    EXPECT_EQ(FreeChestHelper::GetSecondsLeftToClaim(), 21600 - 7200);
}

TEST_F(FreeChestTest, TheFeatureOpensWithItsSwitchAndLevel) {
    Start();
    struct Case {
        bool enabled;
        int level;
        bool open;
    };
    for (const Case& c : {Case{true, 3, true}, Case{true, 2, false}, Case{false, 9, false}}) {
        enabled = c.enabled;
        LevelHelper::SetLevelIndex(c.level);
        ConfigCacheSystem::Clear();
        EXPECT_EQ(FreeChestHelper::IsEntryLevelPassed(), c.open) << c.level;
        EXPECT_EQ(FreeChestHelper::CanGetFreeChest(), c.open) << c.level;
        FreeChestFlowItem flow;
        int done = 0;
        flow.Process([&] { ++done; });
        TickFrames(1);
        EXPECT_EQ(done, c.open ? 0 : 1) << "the introduction is skipped while the feature is closed";
        EXPECT_EQ(test::IsScreenOpen(ScreenType::FreeChestIntroScreen), c.open);
        if (auto* intro = test::OpenScreen<FreeChestIntroScreen>()) {
            // Without a shop button to fly to, the introduction ends at once.
            intro->HideScreen();
            TickFrames(1);
            EXPECT_EQ(done, 1);
            PersistenceManager::Set(Shop::FreeChestIntroScreenShown, false);
        }
    }
}

// The data file as authored content may be short or broken: a chest with
// one reward is one reward, no chest at all is no chest (and no division by
// zero), a broken file is logged.
TEST_F(FreeChestTest, ShortOrBrokenChestFilesGiveWhatTheyHold) {
    const std::filesystem::path root = DataDir() / "resources";
    std::filesystem::create_directories(root / "EventData");
    engine::Resources::SetRoot(root);
    struct Case {
        const char* file;
        std::vector<int> chestSizes;
        bool logged;
    };
    const Case cases[] = {
        {R"({"rewardData":[{"rewards":[{"Type":0,"Amount":40}]}]})", {1}, false},
        {R"({"rewardData":[]})", {}, false},
        {R"({"rewardData":[{"rewards":"none"},{"rewards":[{"Type":1,"Amount":2},{"Type":99,"Amount":1}]}]})",
         {1},
         true},
        {"not json", {}, true},
        {nullptr, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        std::filesystem::remove(root / "EventData" / "FreeChest.json");
        if (c.file) std::ofstream(root / "EventData" / "FreeChest.json") << c.file;
        PersistenceManager::Set(Chest::LastFreeChestIndex, -1);
        Logs().Clear();
        const FreeChestData data = FreeChestHelper::GetData();
        std::vector<int> sizes;
        for (const auto& chest : data.rewardData) sizes.push_back(static_cast<int>(chest.rewards.size()));
        EXPECT_EQ(sizes, c.chestSizes);
        EXPECT_EQ(Logs().Count(engine::LogLevel::Error) > 0, c.logged) << Logs().AllText();
        for (int claim = 0; claim < 3; ++claim) {
            EXPECT_EQ(FreeChestHelper::GetNextClaimIndex(), 0);
            EXPECT_EQ(FreeChestHelper::GetCurrentRewards().size(), c.chestSizes.empty() ? 0u : size_t(c.chestSizes[0]));
            FreeChestHelper::OnClaim(true);
        }
    }
    engine::Resources::SetRoot({});
}

// In the menu: the card gives the first chest free, then a chest per
// rewarded advertisement; a failed one changes nothing; after an
// advertisement chest the card counts the six hours down and switches back
// to the claim by itself.
TEST_F(FreeChestTest, TheShopCardGivesTheFreeChestThenOnePerAdvertisementEverySixHours) {
    PersistenceManager::Set(Shop::FreeChestIntroScreenShown, true);
    Start();
    ToMenu();
    engine::GameObject* badge = Find("MainCanvas/ShopButton/Notification");
    EXPECT_TRUE(Active(badge)) << "a chest is ready";
    ShopFreeChest* card = OpenShopFromMenu();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(Active(card->GetGameObject()));
    EXPECT_TRUE(Part(*card, "FreeClaimButton"));
    EXPECT_FALSE(Part(*card, "ClaimButton"));

    const int coins = Held(T::Currency1);
    test::PressButton(test::PartOf(*card, "FreeClaimButton"));
    TickFrames(2);
    auto* result = test::OpenScreen<FreeChestScreen>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(TextOf(*result, "Panel/Rewards/Reward0/Amount"), "100");
    EXPECT_EQ(TextOf(*result, "Panel/Rewards/Reward1/Amount"), "x1");
    EXPECT_EQ(Held(T::Currency1), coins + 100) << "granted at once";
    EXPECT_EQ(Shown(T::Currency1), coins) << "shown when the screen closes";
    CloseResult();
    EXPECT_EQ(Shown(T::Currency1), coins + 100);
    EXPECT_TRUE(PersistenceManager::Get(Shop::ShopFreeOpenClaimed));
    EXPECT_FALSE(Part(*card, "FreeClaimButton"));
    ASSERT_TRUE(Part(*card, "ClaimButton")) << "the first chest for an advertisement is ready at once";
    EXPECT_TRUE(Part(*card, "Notification"));

    // No advertisement to show: the claim comes back and nothing changes.
    AdMediationSdk::SetFill(false);
    Tick(1);
    test::PressButton(test::PartOf(*card, "ClaimButton"));
    Tick(0.5);
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::FreeChestScreen));
    EXPECT_TRUE(test::PartOf(*card, "ClaimButton")->GetComponent<NuboButton>()->IsInteractable());
    EXPECT_EQ(FreeChestHelper::GetNextClaimIndex(), 1);
    EXPECT_EQ(PersistenceManager::Get(Chest::LastFreeChestTime), 0);

    AdMediationSdk::SetFill(true);
    ASSERT_TRUE(TickUntil([] { return AdManagerAdapter::IsAdReady(ShowAdRequestType::Rewarded); }, 40));
    test::PressButton(test::PartOf(*card, "ClaimButton"));
    Tick(0.2);
    WatchRewarded();
    result = test::OpenScreen<FreeChestScreen>();
    ASSERT_NE(result, nullptr) << Logs().AllText();
    EXPECT_EQ(TextOf(*result, "Panel/Rewards/Reward0/Amount"), "150");
    EXPECT_EQ(Held(T::Booster2) - Shown(T::Booster2), 1) << "the teleport waits for the screen";
    CloseResult();
    EXPECT_EQ(Held(T::Booster2), Shown(T::Booster2));
    EXPECT_EQ(PersistenceManager::Get(Chest::LastFreeChestTime), DateTimeUtils::GetSecondsSinceEpochLocal());
    EXPECT_FALSE(Part(*card, "ClaimButton"));
    EXPECT_FALSE(Part(*card, "Notification"));
    ASSERT_TRUE(Part(*card, "Countdown"));
    EXPECT_EQ(TextOf(*card, "Countdown/TimeLeftText"), "6h");
    Tick(61, 10);
    EXPECT_EQ(TextOf(*card, "Countdown/TimeLeftText"), "5h 58m");

    // Five seconds before the end (the chest was claimed almost six hours
    // ago): the countdown ends on the claim button without a new visit.
    PersistenceManager::Set(Chest::LastFreeChestTime, DateTimeUtils::GetSecondsSinceEpochLocal() - 21595);
    card->CheckClaim();
    EXPECT_EQ(TextOf(*card, "Countdown/TimeLeftText"), "5s");
    Tick(6, 10);
    EXPECT_TRUE(Part(*card, "ClaimButton"));
    EXPECT_FALSE(Part(*card, "Countdown"));
    EXPECT_TRUE(Part(*card, "Notification"));

    // Closing the shop checks the menu button's badge again.
    test::PressButton(Find("ScreenCanvas/ShopScreen/Panel/ExitButton"));
    TickFrames(1);
    EXPECT_TRUE(Active(badge));
}

// The card shows in the menu's shop, not in one opened from the lives
// screen, and not at all while the feature is closed.
TEST_F(FreeChestTest, TheCardShowsOnlyInTheMenuShopOutsideTheLivesScreen) {
    PersistenceManager::Set(Shop::FreeChestIntroScreenShown, true);
    Start();
    ToMenu();
    for (const char* source : {"life_hud", "shop", "life_play_button", "menu_coin_hud"}) {
        auto parameters = std::make_shared<ShopScreenParameters>();
        parameters->source = source;
        ASSERT_TRUE(ScreenManager::ShowScreen(ScreenType::ShopScreen, parameters));
        TickFrames(1);
        auto* card = engine::GameObject::FindObjectOfType<ShopFreeChest>(true);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(Active(card->GetGameObject()), std::string(source).find("life_") == std::string::npos) << source;
        test::OpenScreen<ShopScreen>()->ExitButtonClicked();
        TickFrames(1);
    }
}

// A chest with one reward shows one slot; a result screen that cannot open
// (here: a scene load is under way) still releases the rewards and gives the
// claim back.
TEST_F(FreeChestTest, TheResultScreenShowsWhatTheChestHoldsAndNeverKeepsItsRewards) {
    Start();
    const std::vector<RewardData> one{{T::Currency1, 40}};
    InventoryHelper::AddInventoryItem(one[0], "free_chest", "", true);
    int completions = 0;
    ASSERT_TRUE(ScreenManager::ShowScreen(ScreenType::FreeChestScreen,
                                          std::make_shared<FreeChestScreenParameters>(one, [&] { ++completions; })));
    TickFrames(1);
    auto* screen = test::OpenScreen<FreeChestScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Part(*screen, "Panel/Rewards/Reward0"));
    EXPECT_FALSE(Part(*screen, "Panel/Rewards/Reward1"));
    EXPECT_EQ(TextOf(*screen, "Panel/Rewards/Reward0/Amount"), "40");
    EXPECT_NE(Shown(T::Currency1), Held(T::Currency1));
    CloseResult();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Shown(T::Currency1), Held(T::Currency1));

    InventoryHelper::AddInventoryItem(one[0], "free_chest", "", true);
    SceneHandler::LoadScene(SceneType::Menu, "test", false);
    EXPECT_FALSE(ScreenManager::ShowScreen(ScreenType::FreeChestScreen,
                                           std::make_shared<FreeChestScreenParameters>(one, [&] { ++completions; })));
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Shown(T::Currency1), Held(T::Currency1));
}

// The introduction opens once in the menu; closing it flies its chest to the
// shop button, whose badge lights up when it lands, and the menu flow goes on
// after the flight. The next visit of the menu goes past it.
TEST_F(FreeChestTest, TheIntroductionShowsOnceAndItsChestLightsTheShopBadge) {
    Start();
    ToMenu();
    ASSERT_TRUE(TickUntil([] { return test::IsScreenOpen(ScreenType::FreeChestIntroScreen); }, 10)) << Logs().AllText();
    EXPECT_TRUE(MenuFlowManagerBase::IsFlowInProgress());
    engine::GameObject* badge = Find("MainCanvas/ShopButton/Notification");
    EXPECT_FALSE(Active(badge)) << "no badge before the introduction";
    auto* intro = test::OpenScreen<FreeChestIntroScreen>();
    test::PressButton(test::PartOf(*intro, "Panel/ClaimButton"));
    TickFrames(2);
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::FreeChestIntroScreen));
    EXPECT_TRUE(PersistenceManager::Get(Shop::FreeChestIntroScreenShown));
    EXPECT_EQ(CurvedCollect2Manager::ActiveCollections().size(), 1u) << "the chest flies";
    EXPECT_TRUE(MenuFlowManagerBase::IsFlowInProgress()) << "the flow waits for the flight";
    ASSERT_TRUE(TickUntil([] { return CurvedCollect2Manager::ActiveCollections().empty(); }, 5));
    EXPECT_TRUE(Active(badge));
    EXPECT_EQ(Find("MainCanvas/ShopButton")->GetComponent<engine::Animator>()->GetCurrentStateName(),
              "FreeBadgeStartAnim");
    EXPECT_TRUE(TickUntil([] { return !MenuFlowManagerBase::IsFlowInProgress(); }, 5));

    ToMenu();
    Tick(2);
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::FreeChestIntroScreen));
    int done = 0;
    FreeChestFlowItem().Process([&] { ++done; });
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace quorlin
