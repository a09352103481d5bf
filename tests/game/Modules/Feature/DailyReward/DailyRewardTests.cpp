#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Feature/DailyReward/DailyRewardFlowItem.h"
#include "game/Modules/Feature/DailyReward/DailyRewardHelper.h"
#include "game/Modules/Feature/DailyReward/DailyRewardItem.h"
#include "game/Modules/Feature/DailyReward/DailyRewardScreen.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/MenuFlow/FlowItemInventory.h"
#include "game/Modules/Utility/MenuFlow/MenuFlowManagerBase.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utils/DateTimeUtils.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/ScreenProbe.h"

namespace quorlin {
namespace {

using T = InventoryItemType;
using Stored = DailyRewardHelper::PersistedTypes;

constexpr int kDaySeconds = 86400;

// The shipped calendar: 50, 75 coins, a swap in a box, 100, 150 coins, a
// teleport, and 250 coins in the seventh day's box.
class DailyRewardTest : public test::EconomyFixture {
protected:
    void Start(int level = DailyRewardHelper::MIN_LEVEL) {
        LevelHelper::SetLevelIndex(level);
        Initializer::RegisterInitializationCompleteCallback(InitializableType::Config, [this] {
            ConfigSystem::AddConfigValueProvider([this](ConfigKey key) -> std::optional<std::string> {
                if (key == ConfigKey::DailyRewardJson && !table.empty()) return table;
                // The free chest's introduction would open after the calendar.
                if (key == ConfigKey::FreeChestEnabled) return "false";
                return std::nullopt;
            });
        });
        ASSERT_TRUE(StartProgram()) << Logs().AllText();
    }
    // The calendar opened by the menu flow, or none.
    DailyRewardScreen* Calendar() {
        TickUntil([] { return test::IsScreenOpen(ScreenType::DailyRewardScreen); }, 3);
        return test::IsScreenOpen(ScreenType::DailyRewardScreen) ? test::OpenScreen<DailyRewardScreen>() : nullptr;
    }
    // Presses the screen's claim button and lets the claim play out.
    void ClaimOn(DailyRewardScreen& screen) {
        test::PressButton(test::PartOf(screen, "Panel/ClaimButton"));
        TickFrames(1);
        ASSERT_TRUE(TickUntil([] { return !test::IsScreenOpen(ScreenType::DailyRewardScreen); }, 5));
        ASSERT_TRUE(TickUntil(PastTheCalendar, 10)) << "the flow goes on";
    }
    // The menu flow has gone on beyond its calendar step (later steps, such
    // as the rate-us prompt, may still be open).
    static bool PastTheCalendar() {
        return !MenuFlowManagerBase::IsFlowInProgress() || MenuFlowManagerBase::GetFlowIndex() > CalendarStep();
    }
    static int CalendarStep() {
        const auto items = FlowItemInventory::GetFlowItems(false);
        for (size_t i = 0; i < items.size(); ++i)
            if (dynamic_cast<DailyRewardFlowItem*>(items[i].get())) return static_cast<int>(i);
        return -1;
    }
    static std::string State(const DailyRewardItem& item) {
        return test::PartOf(item, "Visual")->GetComponent<engine::Animator>()->GetCurrentStateName();
    }
    // Visits the menu as a player would and claims whatever the calendar offers;
    // the cycle day claimed (1..7), 0 when no calendar opened.
    int VisitAndClaim() {
        ToMenu();
        DailyRewardScreen* screen = Calendar();
        if (!screen) return 0;
        const int day = screen->DayIndexToClaim() + 1;
        ClaimOn(*screen);
        return day;
    }
    static void MoveClock(int64_t seconds) {
        engine::Clock::SetManualUtc(static_cast<int64_t>(engine::Clock::UtcNowSeconds()) + seconds);
    }
    int Gains() const { return Count("inventory_gain"); }

    std::string table;
};

// Level 6 sees no calendar; level 7 sees day 1 on its first visit, claims
// 50 coins through the screen's button (one "inventory_gain" from
// "daily_reward" with the day as custom text) and the flow goes on; a second
// visit that UTC day goes past; the next UTC day offers day 2 with day 1
// shown as claimed and the later days closed.
TEST_F(DailyRewardTest, FromLevelSevenEachUtcDayOffersTheNextDayOfTheCycle) {
    Start(6);
    ToMenu();
    EXPECT_EQ(Calendar(), nullptr);
    EXPECT_FALSE(DailyRewardHelper::ShouldGetDailyReward());

    LevelHelper::SetLevelIndex(7);
    ToMenu();
    DailyRewardScreen* screen = Calendar();
    ASSERT_NE(screen, nullptr) << Logs().AllText();
    EXPECT_FALSE(PastTheCalendar()) << "the flow waits for the claim";
    ASSERT_EQ(screen->DayIndexToClaim(), 0);
    DailyRewardItem* first = screen->Item(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(test::PartOf(*first, "DayText")->GetComponent<engine::Text>()->GetText(), "Day 1");
    EXPECT_EQ(test::PartOf(*first, "Amount")->GetComponent<engine::Text>()->GetText(), "50");
    EXPECT_EQ(State(*first), "ReadyIdleCoin");
    EXPECT_EQ(State(*screen->Item(2)), "ResetOpenGiftBox");
    EXPECT_EQ(State(*screen->Item(1)), "ResetOpenCoin");
    EXPECT_TRUE(first->ClaimButton()->GetInteractable());
    EXPECT_FALSE(screen->Item(1)->ClaimButton()->GetInteractable());

    const int coins = Coins();
    const int gains = Gains();
    test::PressButton(test::PartOf(*screen, "Panel/ClaimButton"));
    TickFrames(1);
    // Stored and granted at the press, before the animation has played.
    EXPECT_EQ(Coins(), coins + 50);
    EXPECT_EQ(PersistenceManager::Get(Stored::LastClaimedDailyRewardIndex), 0);
    EXPECT_EQ(PersistenceManager::Get(Stored::DailyRewardLastClaimDate), DateTimeUtils::GetDayUTC());
    EXPECT_EQ(State(*first), "ClaimCoin");
    ASSERT_EQ(Gains(), gains + 1);
    const auto* gain = analytics->Last("inventory_gain");
    EXPECT_EQ(gain->parameters.TryGet("source")->ToString(), "daily_reward");
    EXPECT_EQ(gain->parameters.TryGet("custom")->ToString(), "1");
    // Today's own day would claim too, but one claim is all an opening gives.
    first->ClaimButton()->Press();
    EXPECT_EQ(Gains(), gains + 1);
    ASSERT_TRUE(TickUntil(PastTheCalendar, 10)) << Logs().AllText();
    EXPECT_FALSE(test::IsScreenOpen(ScreenType::DailyRewardScreen));

    EXPECT_EQ(VisitAndClaim(), 0) << "one calendar per UTC day";

    MoveClock(kDaySeconds);
    ToMenu();
    screen = Calendar();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->DayIndexToClaim(), 1);
    EXPECT_EQ(State(*screen->Item(0)), "ResetClaim");
    EXPECT_TRUE(test::PartOf(*screen->Item(0), "ClaimedMark")->ActiveSelf());
    EXPECT_EQ(State(*screen->Item(1)), "ReadyIdleCoin");
    EXPECT_TRUE(test::PartOf(*screen->Item(1), "TodayGlow")->ActiveSelf());
    EXPECT_EQ(State(*screen->Item(2)), "ResetOpenGiftBox");
    // Today's own day claims as well as the screen's button.
    screen->Item(1)->ClaimButton()->Press();
    TickFrames(1);
    EXPECT_EQ(Coins(), coins + 50 + 75);
    ASSERT_TRUE(TickUntil(PastTheCalendar, 10));
}

// Day 7 is the box with its burst, claimed it wraps to day 1; days skipped
// neither reset nor skip the cycle; claims just before and just after
// midnight UTC are two days.
TEST_F(DailyRewardTest, TheCycleWrapsAfterDaySevenAndMissedDaysSkipNothing) {
    Start();
    // 23:59:30 UTC: the first claim just before midnight, the next just after.
    MoveClock(12 * 3600 - 30);
    EXPECT_EQ(VisitAndClaim(), 1);
    MoveClock(60);
    EXPECT_EQ(VisitAndClaim(), 2);
    MoveClock(5 * kDaySeconds);
    EXPECT_EQ(VisitAndClaim(), 3) << "five days away: still the day after the last claimed";
    for (int day = 4; day <= 6; ++day) {
        MoveClock(kDaySeconds);
        EXPECT_EQ(VisitAndClaim(), day);
    }
    MoveClock(kDaySeconds);
    ToMenu();
    DailyRewardScreen* screen = Calendar();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->DayIndexToClaim(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(State(*screen->Item(i)), "ResetClaim") << i;
    EXPECT_EQ(State(*screen->Item(6)), "ReadyIdleGiftBox7");
    EXPECT_EQ(test::PartOf(*screen->Item(6), "Burst")->GetComponent<engine::Animator>()->GetCurrentStateName(),
              "DailyRewardStarbrust");
    const int coins = Coins();
    ClaimOn(*screen);
    EXPECT_EQ(Coins(), coins + 250);
    MoveClock(kDaySeconds);
    ToMenu();
    screen = Calendar();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->DayIndexToClaim(), 0);
    for (int i = 1; i < 7; ++i) EXPECT_NE(State(*screen->Item(i)), "ResetClaim") << "a new cycle: " << i;
}

// A clock moved back never pays twice: after a claim the calendar opens
// again only on a UTC day above the stored one, however the clock moves.
TEST_F(DailyRewardTest, AClockMovedBackNeverPaysTwice) {
    Start();
    struct Move {
        const char* what;
        std::vector<int64_t> steps;  // clock moves in seconds, a claim tried after each
        std::vector<int> claimed;    // the cycle day each try claims, 0 for none
    };
    const Move moves[] = {
        {"back a day after a claim", {-kDaySeconds, 0}, {0, 0}},
        {"forward a day, then back", {kDaySeconds, -kDaySeconds, kDaySeconds}, {2, 0, 0}},
        {"back two days, then forward to the stored day and past it",
         {-2 * kDaySeconds, 2 * kDaySeconds, kDaySeconds},
         {0, 0, 2}},
    };
    int64_t start = static_cast<int64_t>(engine::Clock::UtcNowSeconds());
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        PersistenceManager::Set(Stored::DailyRewardLastClaimDate, 0);
        PersistenceManager::Set(Stored::LastClaimedDailyRewardIndex, -1);
        engine::Clock::SetManualUtc(start);
        ASSERT_EQ(VisitAndClaim(), 1);
        const int gains = Gains();
        int paid = 0;
        for (size_t i = 0; i < m.steps.size(); ++i) {
            MoveClock(m.steps[i]);
            const int day = VisitAndClaim();
            EXPECT_EQ(day, m.claimed[i]) << "after move " << i;
            paid += day != 0;
        }
        EXPECT_EQ(Gains(), gains + paid);
        start += 20 * kDaySeconds;
    }
}

// The same through the debug clock's stored "time_offset" and a change of
// the local zone: a day claimed ahead by the offset holds until real time
// passes it, and local time never counts.
TEST_F(DailyRewardTest, TheDebugOffsetAndTheLocalZoneCannotPayTwice) {
    Start();
    ASSERT_EQ(VisitAndClaim(), 1);
    // A local zone 14 hours ahead puts local time on the next day; the UTC day is the same.
    engine::Clock::UseManual(static_cast<int64_t>(engine::Clock::UtcNowSeconds()), 14 * 3600);
    EXPECT_EQ(VisitAndClaim(), 0);

    DateTimeUtils::DAY_OFFSET(1);
    DateTimeUtils::AddTimeSpan();
    EXPECT_EQ(PersistenceManager::Get(DateTimeUtils::PersistedTypes::TimeOffset), kDaySeconds);
    EXPECT_EQ(VisitAndClaim(), 2) << "the offset's next day";
    // The offset taken away again, as a next run of the program reads it.
    PersistenceManager::Set(DateTimeUtils::PersistedTypes::TimeOffset, 0);
    ASSERT_TRUE(RestartProgram()) << Logs().AllText();
    LevelHelper::SetLevelIndex(DailyRewardHelper::MIN_LEVEL);
    EXPECT_EQ(VisitAndClaim(), 0) << "back on the day already claimed";
    MoveClock(kDaySeconds);
    EXPECT_EQ(VisitAndClaim(), 0) << "the stored day holds until real time passes it";
    MoveClock(kDaySeconds);
    EXPECT_EQ(VisitAndClaim(), 3);
}

// Closed before its claim (the back key), the calendar lets the flow go on
// and pays nothing; the claim's completion comes with the end of its clip
// even when the clip carries no end event.
TEST_F(DailyRewardTest, TheFlowNeverWaitsOnTheCalendar) {
    Start();
    ToMenu();
    DailyRewardScreen* screen = Calendar();
    ASSERT_NE(screen, nullptr);
    const int coins = Coins();
    screen->HideScreen("back");
    ASSERT_TRUE(TickUntil(PastTheCalendar, 10));
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(DailyRewardHelper::ShouldGetDailyReward()) << "still to claim today";

    // A day without clip events: a bare item whose claim completes once.
    auto* item = engine::GameObject::Create("Day")->AddComponent<DailyRewardItem>();
    item->Prepare(3, 0, DailyRewardItemData{3, true, RewardData(T::Booster1, 1)});
    int done = 0;
    item->Claim([&] { ++done; });
    Tick(0.5);
    EXPECT_EQ(done, 1);
    item->OnClaimEnd();
    EXPECT_EQ(done, 1) << "a late end event changes nothing";
}

// The table comes from "EventData/DailyReward" and the configured number;
// a short, broken or missing table keeps the calendar closed (logged), and a
// new number switches the table at the next read.
TEST_F(DailyRewardTest, OnlyASevenDayTableOpensTheCalendar) {
    Start();
    const std::filesystem::path root = DataDir() / "resources";
    std::filesystem::create_directories(root / "EventData");
    engine::Resources::SetRoot(root);
    auto days = [](int count, int firstAmount) {
        std::string text = R"({"data":[)";
        for (int i = 0; i < count; ++i)
            text += (i ? "," : "") + std::string(R"({"day":)") + std::to_string(i + 1) +
                    R"(,"isGiftBox":false,"reward":{"Type":0,"Amount":)" + std::to_string(firstAmount + i) + "}}";
        return text + "]}";
    };
    struct Case {
        std::string number;
        const char* file;  // nullptr: no file
        std::string text;
        int firstAmount;  // of the table read, 0 when closed
    };
    const Case cases[] = {
        {"2", "DailyReward2.json", days(7, 10), 10},
        {"3", "DailyReward3.json", days(6, 10), 0},
        {"4", "DailyReward4.json", days(8, 30), 30},
        {"5", "DailyReward5.json", R"({"data":[{"day":1,"reward":{"Type":99,"Amount":1}}]})", 0},
        {"6", "DailyReward6.json", "not json", 0},
        {"7", nullptr, "", 0},
        {"2", nullptr, "", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number + (c.file ? std::string(" ") + c.file : std::string(" no file")));
        if (c.file) std::ofstream(root / "EventData" / c.file) << c.text;
        table = c.number;
        ConfigCacheSystem::Clear();
        Logs().Clear();
        const auto& items = DailyRewardHelper::GetDailyRewardItems();
        EXPECT_EQ(items.empty() ? 0 : items[0].reward.Amount, c.firstAmount);
        EXPECT_EQ(items.empty() ? 0u : items.size(), c.firstAmount ? 7u : 0u);
        EXPECT_EQ(DailyRewardHelper::ShouldGetDailyReward(), c.firstAmount != 0);
        EXPECT_EQ(Logs().Count(engine::LogLevel::Error) > 0, c.firstAmount == 0) << Logs().AllText();
        if (c.firstAmount == 0) {
            int done = 0;
            DailyRewardFlowItem().Process([&] { ++done; });
            EXPECT_EQ(done, 1) << "a closed calendar lets the flow go on at once";
        }
    }
    engine::Resources::SetRoot({});
}

}  // namespace
}  // namespace quorlin
