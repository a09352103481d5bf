#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestHelper.h"
#include "game/Modules/Feature/FortuneWheel/FortuneWheelButton.h"
#include "game/Modules/Feature/FortuneWheel/FortuneWheelFlowItem.h"
#include "game/Modules/Feature/FortuneWheel/FortuneWheelIntroScreen.h"
#include "game/Modules/Feature/FortuneWheel/FortuneWheelItem.h"
#include "game/Modules/Feature/FortuneWheel/FortuneWheelManager.h"
#include "game/Modules/Feature/FortuneWheel/FortuneWheelScreen.h"
#include "game/Modules/Feature/NuboFeature/NuboFeatureHub.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/RateUs/RateUsManager.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/MenuFlow/MenuFlowManagerBase.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "sdk/AdMediation/AdMediationSdk.h"
#include "tests/support/DailyRewardClaimed.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/TournamentLadder.h"

namespace quorlin {
namespace {

using Wheel = FortuneWheelManager::PersistedTypes;
using T = InventoryItemType;

// Eight segments: id i pays i + 1 coins, so a prize names its segment.
std::string WheelFile(const std::string& rewarded, int rewardedOutOfLoop, const std::string& ticket,
                      int ticketOutOfLoop, int segments = 8) {
    std::string data;
    for (int i = 0; i < segments; ++i)
        data += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + R"(,"reward":{"Type":0,"Amount":)" +
                std::to_string(i + 1) + "}}";
    return R"({"rewardedResults":)" + rewarded + R"(,"rewardedOutOfLoopCount":)" + std::to_string(rewardedOutOfLoop) +
           R"(,"ticketResults":)" + ticket + R"(,"ticketOutOfLoopCount":)" + std::to_string(ticketOutOfLoop) +
           R"(,"data":[)" + data + "]}";
}

// The wheel switched on from level 7 through the configuration, as a remote
// document would; the menu's other steps that level 7 meets (calendar,
// rate-us) are done already.
class FortuneWheelTest : public test::EconomyFixture {
protected:
    void Start(int level = 7) {
        LevelHelper::SetLevelIndex(level);
        test::DailyRewardClaimedToday();
        test::LadderStartedBefore();
        PersistenceManager::Set(RateUsManager::PersistedTypes::IsRated, true);
        Initializer::RegisterInitializationCompleteCallback(InitializableType::Config, [this] {
            ConfigSystem::AddConfigValueProvider([this](ConfigKey key) -> std::optional<std::string> {
                if (key == ConfigKey::FortuneWheel_IsEnabled) return enabled ? "true" : "false";
                if (key == ConfigKey::FortuneWheel_OpenLevel) return std::to_string(openLevel);
                return std::nullopt;
            });
        });
        ASSERT_TRUE(StartProgram()) << Logs().AllText();
    }
    // Later reads of "EventData/FortuneWheel" see `text` (none: no file).
    void UseWheelFile(const char* text) {
        const std::filesystem::path root = DataDir() / "resources";
        std::filesystem::create_directories(root / "EventData");
        std::filesystem::remove(root / "EventData" / "FortuneWheel.json");
        if (text) std::ofstream(root / "EventData" / "FortuneWheel.json") << text;
        engine::Resources::SetRoot(root);
    }
    void TearDown() override {
        engine::Resources::SetRoot({});
        EconomyFixture::TearDown();
    }
    static FortuneWheelManager& Feature() { return NuboFeatureHub::GetFortuneWheelManager(); }
    static FortuneWheelButton* Button() { return engine::GameObject::FindObjectOfType<FortuneWheelButton>(true); }
    static bool Active(engine::GameObject* object) { return object && object->ActiveInHierarchy(); }
    bool FlowDone(double seconds = 6) {
        return TickUntil([] { return !MenuFlowManagerBase::IsFlowInProgress(); }, seconds);
    }

    // The wheel screen opened by its button in the menu.
    FortuneWheelScreen* OpenWheel() {
        if (!Button()) return nullptr;
        test::PressButton(Button()->GetGameObject());
        TickFrames(2);
        return test::OpenScreen<FortuneWheelScreen>();
    }
    void Press(const FortuneWheelScreen& screen, const char* path) {
        test::PressButton(test::PartOf(screen, path));
        TickFrames(1);
    }
    static bool Interactable(const FortuneWheelScreen& screen, const char* path) {
        engine::GameObject* object = test::PartOf(screen, path);
        auto* button = object ? object->GetComponent<NuboButton>() : nullptr;
        return button && button->IsInteractable();
    }
    static std::string TextOf(const FortuneWheelScreen& screen, const char* path) {
        engine::GameObject* object = test::PartOf(screen, path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    void WatchRewarded() {
        ASSERT_TRUE(sdk::AdMediationSdk::IsShowing()) << Logs().AllText();
        Tick(5.2);
        ASSERT_TRUE(sdk::AdMediationSdk::PressClose());
        Tick(0.2);
    }
    bool AdReady() {
        return TickUntil([] { return AdManagerAdapter::IsAdReady(ShowAdRequestType::Rewarded); }, 40);
    }
    // The menu with the wheel introduced, its flow done.
    void ToWheelMenu() {
        PersistenceManager::Set(Wheel::FortuneWheelIntroScreenShown, true);
        Start();
        ToMenu();
        ASSERT_TRUE(FlowDone());
    }
    // The gains reported for a source.
    int Gains(const std::string& source) const {
        int n = 0;
        for (const auto& e : analytics->Named("inventory_gain"))
            if (const ParamValue* value = e.parameters.TryGet("source"); value && value->ToString() == source) ++n;
        return n;
    }
    static int Stored(T type) { return InventoryHelper::GetInventoryItem(type); }
    static int Shown(T type) { return InventoryHelper::GetInventoryItem(type, true); }

    bool enabled = true;
    int openLevel = 7;
};

// Spins play the authored sequences: the head once, then the loop for ever;
// a position stored beyond a sequence (a shorter file since) counts as its
// place in the loop.
TEST_F(FortuneWheelTest, SequencesPlayTheirHeadOnceThenLoopTheRest) {
    struct Case {
        const char* name;
        int length, outOfLoop, start;
        std::vector<int> positions;
    };
    const Case cases[] = {
        {"the example: two once, then 2..4", 5, 2, 0, {0, 1, 2, 3, 4, 2, 3, 4, 2}},
        {"out-of-loop 0 loops the whole sequence", 3, 0, 0, {0, 1, 2, 0, 1, 2, 0}},
        {"out-of-loop L - 1 repeats the last entry", 4, 3, 0, {0, 1, 2, 3, 3, 3}},
        {"a head longer than the loop plays whole", 6, 4, 0, {0, 1, 2, 3, 4, 5, 4, 5}},
        {"a single entry repeats", 1, 0, 0, {0, 0, 0}},
        {"stored past the end: its place in the loop", 5, 2, 7, {4, 2, 3}},
        {"stored below zero: from the start", 5, 2, -3, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> positions;
        int position = FortuneWheelManager::ValidPosition(c.start, c.length, c.outOfLoop);
        for (size_t i = 0; i < c.positions.size(); ++i) {
            positions.push_back(position);
            position = FortuneWheelManager::NextPosition(position, c.length, c.outOfLoop);
        }
        EXPECT_EQ(positions, c.positions);
    }

    // Through the file and the stored positions: rewarded [5, 2, 7, 1, 3]
    // with two once, tickets [4, 6] looping whole; neither moves the other.
    Start();
    UseWheelFile(WheelFile("[5,2,7,1,3]", 2, "[4,6]", 0).c_str());
    std::vector<int> rewarded, tickets;
    for (int spin = 0; spin < 9; ++spin) {
        rewarded.push_back(FortuneWheelManager::GetNextResultId(true));
        FortuneWheelManager::IncrementResultId(true);
    }
    EXPECT_EQ(rewarded, (std::vector<int>{5, 2, 7, 1, 3, 7, 1, 3, 7}));
    EXPECT_EQ(PersistenceManager::Get(Wheel::FortuneWheelTicketResultIndex), 0) << "rewarded spins leave tickets";
    for (int spin = 0; spin < 3; ++spin) {
        tickets.push_back(FortuneWheelManager::GetNextResultId(false));
        FortuneWheelManager::IncrementResultId(false);
    }
    EXPECT_EQ(tickets, (std::vector<int>{4, 6, 4}));
    EXPECT_EQ(PersistenceManager::Get(Wheel::FortuneWheelRewardedResultIndex), 3);
    EXPECT_EQ(PersistenceManager::Get(Wheel::FortuneWheelTicketResultIndex), 1);
}

// A file that breaks the rules a spin relies on keeps the wheel closed: no
// button, no introduction, no result, nothing stored; the reason is logged.
TEST_F(FortuneWheelTest, ABrokenWheelFileKeepsTheWheelClosed) {
    Start();
    ASSERT_TRUE(FortuneWheelManager::GetData().has_value()) << "the shipped file is valid";
    EXPECT_EQ(Feature().ProcessFeatureState(), NuboFeatureState::Enabled);
    EXPECT_TRUE(Feature().IsFeatureEnabled());
    EXPECT_TRUE(Feature().ShouldShowIntroScreenInFlow());

    const std::string sevenSegments = WheelFile("[1]", 0, "[2]", 0, 7);
    const std::string loopless = WheelFile("[1,2,3]", 3, "[2]", 0);
    const std::string badId = WheelFile("[1,8]", 0, "[2]", 0);
    const std::string negativeId = WheelFile("[1]", 0, "[-1]", 0);
    const std::string emptyTickets = WheelFile("[1]", 0, "[]", 0);
    const std::string negativeHead = WheelFile("[1]", -1, "[2]", 0);
    std::string lifeReward = WheelFile("[1]", 0, "[2]", 0);
    lifeReward.replace(lifeReward.find(R"("Type":0)"), 8, R"("Type":9)");
    std::string swappedIds = WheelFile("[1]", 0, "[2]", 0);
    swappedIds.replace(swappedIds.find(R"("id":0)"), 6, R"("id":3)");
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"fewer than 8 segments", sevenSegments.c_str()},
        {"out-of-loop count equal to the length", loopless.c_str()},
        {"a result naming no segment", badId.c_str()},
        {"a negative result", negativeId.c_str()},
        {"an empty sequence", emptyTickets.c_str()},
        {"a negative out-of-loop count", negativeHead.c_str()},
        {"a reward the wheel cannot show", lifeReward.c_str()},
        {"segment ids out of order", swappedIds.c_str()},
        {"not JSON", "{"},
        {"no file", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseWheelFile(c.file);
        Logs().Clear();
        PersistenceManager::Set(Wheel::FortuneWheelRewardedResultIndex, 0);
        EXPECT_FALSE(FortuneWheelManager::GetData().has_value());
        EXPECT_GE(Logs().Count(engine::LogLevel::Error), 1u);
        EXPECT_EQ(Feature().ProcessFeatureState(), NuboFeatureState::Enabled) << "flag and level pass";
        EXPECT_FALSE(Feature().IsFeatureEnabled());
        EXPECT_FALSE(Feature().ShouldShowIntroScreenInFlow());
        EXPECT_EQ(FortuneWheelManager::GetNextResultId(true), -1);
        FortuneWheelManager::IncrementResultId(true);
        EXPECT_EQ(PersistenceManager::Get(Wheel::FortuneWheelRewardedResultIndex), 0);
        // The same fault is reported once, not at every look at the button.
        const size_t errors = Logs().Count(engine::LogLevel::Error);
        EXPECT_FALSE(Feature().IsFeatureEnabled());
        EXPECT_EQ(Logs().Count(engine::LogLevel::Error), errors);
    }
    // The shortest valid wheel: 8 segments, a loop of one.
    UseWheelFile(WheelFile("[7]", 0, "[0,1]", 1).c_str());
    EXPECT_TRUE(Feature().IsFeatureEnabled());
    EXPECT_EQ(FortuneWheelManager::GetNextResultId(true), 7);
}

// The first menu at the open level introduces the wheel: closing the
// introduction flies its wheel to the button, which then idles with its
// tutorial hand; the flow goes on when the flight is over, and the
// introduction never comes again.
TEST_F(FortuneWheelTest, TheIntroductionFliesTheWheelToItsButtonOnce) {
    Start();
    ToMenu();
    ASSERT_TRUE(TickUntil([] { return test::IsScreenOpen(ScreenType::FortuneWheelIntroScreen); }, 6))
        << Logs().AllText();
    FortuneWheelButton* button = Button();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(Active(button->GetGameObject())) << "the flow step showed the enabled wheel's button";
    EXPECT_EQ(button->LastAnimation(), "FortuneWheelDisabledAnim") << "not introduced yet";
    EXPECT_TRUE(MenuFlowManagerBase::IsFlowInProgress());

    auto* intro = test::OpenScreen<FortuneWheelIntroScreen>();
    ASSERT_NE(intro, nullptr);
    test::PressButton(test::PartOf(*intro, "Panel/ClaimButton"));
    TickFrames(1);
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::FortuneWheelIntroScreen));
    EXPECT_TRUE(PersistenceManager::Get(Wheel::FortuneWheelIntroScreenShown));
    EXPECT_TRUE(MenuFlowManagerBase::IsFlowInProgress()) << "the flow waits for the wheel to land";
    EXPECT_FALSE(Active(test::PartOf(*button, "TutorialHand"))) << "hidden while the wheel flies";
    ASSERT_TRUE(FlowDone()) << Logs().AllText();
    Tick(0.5);
    EXPECT_EQ(button->LastAnimation(), "WheelOfLuckSagaIdle") << "hit, then idle";
    EXPECT_EQ(button->LastTicketAnimation(), "WheelOfLuckTicket_Idle");
    EXPECT_TRUE(Active(test::PartOf(*button, "TutorialHand")));

    ToMenu();
    ASSERT_TRUE(FlowDone());
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::FortuneWheelIntroScreen));
    ASSERT_NE(Button(), nullptr);
    EXPECT_TRUE(Active(Button()->GetGameObject()));
}

// The introduction is offered from the open level whatever the flag says;
// with the wheel switched off its button is hidden, so there is nothing to
// fly to: the introduction closes and the flow goes on at once.
TEST_F(FortuneWheelTest, SwitchedOffTheIntroductionClosesWithoutAFlight) {
    enabled = false;
    Start(9);
    ToMenu();
    ASSERT_TRUE(TickUntil([] { return test::IsScreenOpen(ScreenType::FortuneWheelIntroScreen); }, 6));
    ASSERT_NE(Button(), nullptr);
    EXPECT_FALSE(Active(Button()->GetGameObject()));
    auto* intro = test::OpenScreen<FortuneWheelIntroScreen>();
    ASSERT_NE(intro, nullptr);
    test::PressButton(test::PartOf(*intro, "Panel/ExitButton"));
    TickFrames(1);
    EXPECT_TRUE(PersistenceManager::Get(Wheel::FortuneWheelIntroScreenShown));
    EXPECT_TRUE(FlowDone(0.5)) << "no flight to wait for";

    // Below the open level nothing is offered.
    PersistenceManager::Set(Wheel::FortuneWheelIntroScreenShown, false);
    LevelHelper::SetLevelIndex(6);
    int done = 0;
    FortuneWheelFlowItem step;
    step.Process([&] { ++done; });
    TickFrames(1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::FortuneWheelIntroScreen));
}

// The notification icon shows while a wheel ticket is left; every change
// of the count refreshes the button.
TEST_F(FortuneWheelTest, TheButtonsIconFollowsTheTicketsHeld) {
    PersistenceManager::Set(Wheel::FortuneWheelIntroScreenShown, true);
    Start();
    ToMenu();
    ASSERT_TRUE(FlowDone());
    FortuneWheelButton* button = Button();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(Active(button->GetGameObject()));
    engine::GameObject* icon = test::PartOf(*button, "NotificationIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(Active(icon));
    InventoryHelper::AddInventoryItem(T::WheelSpinTicket, 2, "test");
    EXPECT_TRUE(Active(icon));
    ASSERT_TRUE(InventoryHelper::TrySpendItem(T::WheelSpinTicket, 1, "test"));
    EXPECT_TRUE(Active(icon));
    ASSERT_TRUE(InventoryHelper::TrySpendItem(T::WheelSpinTicket, 1, "test"));
    EXPECT_FALSE(Active(icon)) << "the last ticket spent";
}

// A spin for a rewarded advertisement: a failed one changes nothing; a
// watched one commits the sequence's prize (200 coins, held back from the
// bar), counts the quest's spin and turns the wheel until the prize's
// segment stands upright; the single claim flies the coins and releases
// them. With no ticket the ticket spin does nothing.
TEST_F(FortuneWheelTest, ARewardedSpinTurnsToItsPrizeAndTheClaimReleasesIt) {
    ToWheelMenu();
    ASSERT_TRUE(AdReady());
    FortuneWheelScreen* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr) << Logs().AllText();
    EXPECT_EQ(TextOf(*wheel, "Panel/Wheel/Item6/Text"), "200");
    EXPECT_EQ(TextOf(*wheel, "Panel/Wheel/Item1/Text"), "x1") << "a swap";
    EXPECT_EQ(TextOf(*wheel, "Panel/TicketBar/Text"), "0");
    EXPECT_FALSE(Active(test::PartOf(*wheel, "Panel/LevelLockPanel")));
    EXPECT_FALSE(Interactable(*wheel, "Panel/TicketedSpinButton"));
    Press(*wheel, "Panel/TicketedSpinButton");
    EXPECT_TRUE(wheel->ReadyToSpin()) << "no ticket, no spin";

    const int coins = Stored(T::Currency1);
    sdk::AdMediationSdk::FailNextDisplay();
    Press(*wheel, "Panel/RewardedSpinButton");
    Tick(1);
    EXPECT_TRUE(wheel->ReadyToSpin()) << "a failed advertisement gives the spin back";
    EXPECT_TRUE(Interactable(*wheel, "Panel/RewardedSpinButton"));
    EXPECT_TRUE(Interactable(*wheel, "Panel/ExitButton"));
    EXPECT_EQ(Stored(T::Currency1), coins);
    EXPECT_EQ(PersistenceManager::Get(Wheel::FortuneWheelRewardedResultIndex), 0);

    ASSERT_TRUE(AdReady());
    const int spins = DailyQuestHelper::GetDailyQuestProgression(DailyQuestId::FortuneWheelSpin);
    Press(*wheel, "Panel/RewardedSpinButton");
    EXPECT_FALSE(Interactable(*wheel, "Panel/ExitButton")) << "no leaving while the spin is asked for";
    WatchRewarded();
    EXPECT_EQ(Stored(T::Currency1), coins + 200) << "granted as the wheel starts";
    EXPECT_EQ(Shown(T::Currency1), coins) << "held back until claimed";
    EXPECT_EQ(PersistenceManager::Get(Wheel::FortuneWheelRewardedResultIndex), 1);
    EXPECT_EQ(DailyQuestHelper::GetDailyQuestProgression(DailyQuestId::FortuneWheelSpin), spins + 1);
    EXPECT_EQ(Gains("wheel_of_luck"), 1);
    EXPECT_FALSE(wheel->IsPrizePanelShown()) << "the wheel turns first";
    EXPECT_TRUE(Active(test::PartOf(*wheel, "Panel/RewardedSpinButton/Block")));
    Tick(5);
    ASSERT_TRUE(wheel->IsPrizePanelShown());
    ASSERT_NE(wheel->TargetItem(), nullptr);
    EXPECT_EQ(wheel->TargetItem()->Data().id, 6);
    const float upright = std::fmod(wheel->TargetItemRotation() + 180.0f, 360.0f) - 180.0f;
    EXPECT_LE(std::abs(upright), FortuneWheelScreen::StopSpread + 0.01f) << wheel->TargetItemRotation();
    EXPECT_EQ(TextOf(*wheel, "X2Panel/Panel/RewardText"), "200");
    EXPECT_TRUE(Interactable(*wheel, "X2Panel/Panel/X1ClaimButton"));
    EXPECT_TRUE(Interactable(*wheel, "X2Panel/Panel/X2ClaimButton"));
    EXPECT_FALSE(Active(test::PartOf(*wheel, "Panel/RewardedSpinButton/Block")));

    Press(*wheel, "X2Panel/Panel/X1ClaimButton");
    EXPECT_FALSE(Interactable(*wheel, "X2Panel/Panel/X1ClaimButton"));
    EXPECT_EQ(Shown(T::Currency1), coins) << "the coins are on their way";
    Tick(2);
    EXPECT_EQ(Shown(T::Currency1), coins + 200);
    EXPECT_FALSE(wheel->IsPrizePanelShown());
    EXPECT_TRUE(wheel->ReadyToSpin());
    EXPECT_FALSE(wheel->RewardCache().has_value());
    EXPECT_EQ(Gains("wheel_of_luck"), 1) << "the claim grants nothing more";
}

// A spin for a ticket spends it and plays the ticket sequence (100 coins
// first); leaving with the prize panel open keeps the prize and lets the
// counters catch up, and the next opening is a fresh wheel.
TEST_F(FortuneWheelTest, ATicketSpinLeftWithThePrizePanelOpenKeepsItsPrize) {
    ToWheelMenu();
    InventoryHelper::AddInventoryItem(T::WheelSpinTicket, 1, "test");
    FortuneWheelScreen* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(TextOf(*wheel, "Panel/TicketBar/Text"), "1");
    ASSERT_TRUE(Interactable(*wheel, "Panel/TicketedSpinButton"));
    const int coins = Stored(T::Currency1);
    const int spins = DailyQuestHelper::GetDailyQuestProgression(DailyQuestId::FortuneWheelSpin);
    Press(*wheel, "Panel/TicketedSpinButton");
    EXPECT_EQ(Stored(T::WheelSpinTicket), 0);
    EXPECT_EQ(TextOf(*wheel, "Panel/TicketBar/Text"), "0");
    EXPECT_EQ(Count("inventory_spend"), 1);
    EXPECT_EQ(DailyQuestHelper::GetDailyQuestProgression(DailyQuestId::FortuneWheelSpin), spins + 1);
    EXPECT_EQ(PersistenceManager::Get(Wheel::FortuneWheelTicketResultIndex), 1);
    EXPECT_EQ(PersistenceManager::Get(Wheel::FortuneWheelRewardedResultIndex), 0);
    EXPECT_FALSE(Interactable(*wheel, "Panel/ExitButton"));
    Tick(5);
    ASSERT_TRUE(wheel->IsPrizePanelShown());
    EXPECT_EQ(TextOf(*wheel, "X2Panel/Panel/RewardText"), "100");
    EXPECT_EQ(Stored(T::Currency1) - Shown(T::Currency1), 100);
    ASSERT_TRUE(Interactable(*wheel, "Panel/ExitButton"));

    Press(*wheel, "Panel/ExitButton");
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::FortuneWheelScreen));
    EXPECT_EQ(Stored(T::Currency1), coins + 100);
    EXPECT_EQ(Shown(T::Currency1), coins + 100) << "released on leaving";
    Tick(2);
    EXPECT_EQ(Shown(T::Currency1), coins + 100);

    wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_FALSE(wheel->IsPrizePanelShown());
    EXPECT_TRUE(wheel->ReadyToSpin());
    EXPECT_TRUE(Interactable(*wheel, "Panel/RewardedSpinButton"));
    EXPECT_FALSE(Interactable(*wheel, "Panel/TicketedSpinButton"));
}

// The double claim asks for a second advertisement: a failed one leaves the
// panel to choose again; a watched one releases exactly what the spin holds
// (other held amounts stay held) and grants the prize once more, not held:
// a ticket prize doubled shows two tickets.
TEST_F(FortuneWheelTest, TheDoubleClaimReleasesExactlyTheSpinsPrizeAndGrantsItOnceMore) {
    ToWheelMenu();
    ASSERT_TRUE(AdReady());
    // The seventh ticket spin lands on segment 3, one wheel ticket.
    PersistenceManager::Set(Wheel::FortuneWheelTicketResultIndex, 6);
    InventoryHelper::AddInventoryItem(T::WheelSpinTicket, 1, "test");
    // Tickets of another flight, still on their way.
    InventoryHelper::AddInventoryItem(T::WheelSpinTicket, 5, "test", "", true);
    FortuneWheelScreen* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    Press(*wheel, "Panel/TicketedSpinButton");
    Tick(5);
    ASSERT_TRUE(wheel->IsPrizePanelShown());
    EXPECT_EQ(wheel->TargetItem()->Data().id, 3);
    EXPECT_EQ(TextOf(*wheel, "X2Panel/Panel/RewardText"), "x1");
    EXPECT_EQ(Stored(T::WheelSpinTicket), 6);
    EXPECT_EQ(Shown(T::WheelSpinTicket), 0);

    sdk::AdMediationSdk::FailNextDisplay();
    Press(*wheel, "X2Panel/Panel/X2ClaimButton");
    Tick(1);
    EXPECT_TRUE(wheel->IsPrizePanelShown());
    EXPECT_TRUE(Interactable(*wheel, "X2Panel/Panel/X2ClaimButton")) << "choose again";
    EXPECT_EQ(Gains("wheel_of_luck_x2"), 0);

    ASSERT_TRUE(AdReady());
    Press(*wheel, "X2Panel/Panel/X2ClaimButton");
    EXPECT_FALSE(Interactable(*wheel, "X2Panel/Panel/X1ClaimButton"));
    WatchRewarded();
    Tick(0.5);
    EXPECT_FALSE(wheel->IsPrizePanelShown());
    EXPECT_TRUE(wheel->ReadyToSpin());
    EXPECT_EQ(Stored(T::WheelSpinTicket), 7);
    EXPECT_EQ(Shown(T::WheelSpinTicket), 2) << "the other flight's five stay held";
    EXPECT_EQ(TextOf(*wheel, "Panel/TicketBar/Text"), "2");
    EXPECT_TRUE(Interactable(*wheel, "Panel/TicketedSpinButton"));
    EXPECT_EQ(Gains("wheel_of_luck_x2"), 1);
    Press(*wheel, "Panel/ExitButton");
    EXPECT_EQ(Shown(T::WheelSpinTicket), 2) << "nothing held by the wheel is left to release";
}

// Below the open level the wheel tells when it opens and hides the ticket bar.
TEST_F(FortuneWheelTest, BelowTheOpenLevelTheWheelSaysWhenItOpens) {
    openLevel = 9;
    PersistenceManager::Set(Wheel::FortuneWheelIntroScreenShown, true);
    Start(7);
    ToMenu();
    ASSERT_TRUE(FlowDone());
    ScreenManager::ShowScreen(ScreenType::FortuneWheelScreen);
    TickFrames(2);
    auto* wheel = test::OpenScreen<FortuneWheelScreen>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(Active(test::PartOf(*wheel, "Panel/LevelLockPanel")));
    EXPECT_FALSE(Active(test::PartOf(*wheel, "Panel/TicketBar")));
    EXPECT_EQ(TextOf(*wheel, "Panel/LevelLockPanel/Text"), "Wheel of Luck will unlock at Level 9!");
}

}  // namespace
}  // namespace quorlin
