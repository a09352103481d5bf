/*
 * Pins down how EventManager matches, orders and delivers events. A listener is an event key, an
 * owner and a member function, and the key's payload type decides which posts and listeners
 * compile; the static assertions check that part during the build. At run time the owners append
 * each call to one shared trace, and the tests compare that whole trace, so missing, extra and
 * misplaced calls all fail. The later tests cover listeners grouped under a source name, owners
 * that die while subscribed, and changes made in the middle of a delivery.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/Game/EventManager.h"
#include "game/Game/EventName.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {

// The trace lives outside the owners, so it can still be read after an owner has been destroyed.
// Entries look like "a.First" or "a.Moves7", with the payload appended.
std::vector<std::string> gCalls;

// A listener owner whose name prefixes its entries, so that two owners subscribed with the same
// member function can be told apart in the trace.
struct Owner : engine::Object {
    explicit Owner(std::string n) : name(std::move(n)) {}
    std::string name;
    // Runs inside First, which lets a test add, remove, post or destroy while a delivery is under
    // way. When empty, First only records.
    std::function<void()> onFirst;
    void First() {
        // Recorded before the hook runs, so a nested delivery started by the hook appears after
        // this entry.
        gCalls.push_back(name + ".First");
        if (onFirst) onFirst();
    }
    void Second() { gCalls.push_back(name + ".Second"); }
    void Moves(int moves) { gCalls.push_back(name + ".Moves" + std::to_string(moves)); }
    void Cell(const Level::GridPos& cell) { gCalls.push_back(name + ".Cell" + cell.ToString()); }
};

class EventManagerTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The trace is global and outlives each test, so entries of an earlier test would
        // otherwise spoil the comparison.
        gCalls.clear();
    }
};

using Calls = std::vector<std::string>;

TEST(EventNameTest, TwentyTwoDistinctNamesEachItsOwnValue) {
    std::vector<std::string_view> names;
    // The lambda is generic because keys with different payload types are different types.
    EventName::ForEach([&](auto key) { names.push_back(key.name); });
    // Both counts are needed: with one repeated name the vector would still hold 22 entries but
    // the set only 21.
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), 22u);
    EXPECT_EQ(names.size(), 22u);
    EXPECT_EQ(names.front(), "SeatCheckComplete");
    EXPECT_EQ(names.back(), "SwapBoosterClicked");
    EXPECT_EQ(EventName::EnableSpecificBoardTiles.name, "EnableSpecificBoardTiles");
    EXPECT_EQ(EventName::LevelResumeAfterFailed.name, "LevelResumeAfterFailed");
}

// A post or a listener that does not fit its event's payload does not compile.
template <class Key, class... V>
constexpr bool CanPost = requires(Key key, V... v) {
    // Only checked for validity, never executed. A mismatch gives false only if it is visible in
    // the declaration of TriggerEvent; an error inside its body would stop the build instead.
    EventManager::TriggerEvent(key, v...);
};
template <class Key, class Op>
constexpr bool CanListen = requires(Key key, Owner* owner, Op op) {
    EventManager::AddListener(key, owner, op);
};

using MovesKey = decltype(EventName::MovesUpdated);
using PlainKey = decltype(EventName::SeatCheckComplete);
static_assert(CanPost<MovesKey, int>);
// A payload event cannot be posted without its payload, just as a plain event cannot be posted
// with one.
static_assert(!CanPost<MovesKey>);
static_assert(!CanPost<MovesKey, std::string>);
static_assert(CanPost<PlainKey>);
static_assert(!CanPost<PlainKey, int>);
static_assert(CanListen<MovesKey, decltype(&Owner::Moves)>);
// A listener may not ignore the payload: First takes no argument and is refused for an int event.
static_assert(!CanListen<MovesKey, decltype(&Owner::First)>);
static_assert(!CanListen<MovesKey, decltype(&Owner::Cell)>);
static_assert(CanListen<PlainKey, decltype(&Owner::First)>);
static_assert(!CanListen<PlainKey, decltype(&Owner::Moves)>);
// The payload types the listeners of the game rely on.
static_assert(std::is_same_v<decltype(EventName::PersonSelected)::PayloadType, Level::GridPos>);
static_assert(std::is_same_v<decltype(EventName::EnableSpecificBoardTiles)::PayloadType, std::vector<Level::GridPos>>);
static_assert(std::is_same_v<decltype(EventName::WarningTooltip)::PayloadType, std::string>);

TEST_F(EventManagerTest, AnEqualListenerIsHeldOnceAndOneRemovalEndsIt) {
    Owner a("a"), b("b");
    EventManager::AddListener(EventName::MoveStarted, &a, &Owner::First);
    // Event, owner and operation all equal the line before, so this adds nothing. The two lines
    // below each differ in one part and do add a listener.
    EventManager::AddListener(EventName::MoveStarted, &a, &Owner::First);
    EventManager::AddListener(EventName::MoveStarted, &b, &Owner::First);   // other owner: another listener
    EventManager::AddListener(EventName::MoveStarted, &a, &Owner::Second);  // other operation: another listener
    EventManager::TriggerEvent(EventName::MoveStarted);
    EXPECT_EQ(gCalls, (Calls{"a.First", "b.First", "a.Second"}));

    gCalls.clear();
    // One removal is enough although the listener was added twice, because repeated adds are not
    // counted.
    EventManager::RemoveListener(EventName::MoveStarted, &a, &Owner::First);
    EventManager::TriggerEvent(EventName::MoveStarted);
    EXPECT_EQ(gCalls, (Calls{"b.First", "a.Second"}));
}

TEST_F(EventManagerTest, KeysOfOneNameWithOtherPayloadTypesAreSeparateEvents) {
    // The game's keys give each name one payload type; a plain key of the same
    // name, as a tool might make, is another event.
    constexpr EventKey<> plainMovesUpdated{"MovesUpdated"};
    Owner a("a");
    EventManager::AddListener(EventName::MovesUpdated, &a, &Owner::Moves);
    EventManager::AddListener(plainMovesUpdated, &a, &Owner::First);
    EventManager::TriggerEvent(plainMovesUpdated);
    EXPECT_EQ(gCalls, (Calls{"a.First"}));
    gCalls.clear();
    EventManager::TriggerEvent(EventName::MovesUpdated, 7);
    EXPECT_EQ(gCalls, (Calls{"a.Moves7"}));
    // The two keys share the same name text, yet each counts only its own listener, so the payload
    // type is part of an event's identity.
    EXPECT_EQ(EventManager::ListenerCount(EventName::MovesUpdated), 1u);
    EXPECT_EQ(EventManager::ListenerCount(plainMovesUpdated), 1u);

    // A payload listener may take its payload by value or by const reference.
    gCalls.clear();
    EventManager::AddListener(EventName::PersonSelected, &a, &Owner::Cell);
    EventManager::TriggerEvent(EventName::PersonSelected, Level::GridPos{2, 3});
    EXPECT_EQ(gCalls, (Calls{"a.Cell[2,3]"}));
}

TEST_F(EventManagerTest, OrderIsSubscriptionOrderAlsoAfterRemovals) {
    Owner a("a"), b("b"), c("c");
    for (Owner* o : {&a, &b, &c}) EventManager::AddListener(EventName::LevelSuccess, o, &Owner::First);
    EventManager::RemoveListener(EventName::LevelSuccess, &b, &Owner::First);
    // Subscribing again puts b at the end instead of back in its old place, which gives a, c, b.
    EventManager::AddListener(EventName::LevelSuccess, &b, &Owner::First);
    EventManager::TriggerEvent(EventName::LevelSuccess);
    EXPECT_EQ(gCalls, (Calls{"a.First", "c.First", "b.First"}));
}

TEST_F(EventManagerTest, UnknownNamesListenersAndSourcesAreIgnored) {
    Owner a("a");
    // Neither this event nor the next has a listener, the removal names one that was never added,
    // and the source is unknown. All four calls must simply do nothing.
    EventManager::TriggerEvent(EventName::CloseSwapPopup);
    EventManager::TriggerEvent(EventName::WarningTooltip, std::string("x"));
    EventManager::RemoveListener(EventName::CloseSwapPopup, &a, &Owner::First);
    EventManager::UnbindListeners("Nobody");
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(EventManagerTest, BindingASourceTwiceKeepsBothSetsAndOneUnbindRemovesAll) {
    Owner a("a"), b("b");
    // The first list holds listeners without a payload, the second those with one. Either can be
    // left empty, as in the next bind.
    EventManager::BindListeners("GameManager", {{EventName::SeatCheckComplete, &a, &Owner::First}},
                                {{EventName::MovesUpdated, &a, &Owner::Moves}});
    EventManager::BindListeners("GameManager", {{EventName::SeatCheckComplete, &b, &Owner::First}}, {});
    Owner other("other");
    // Added directly and so tied to no source name; it has to survive the unbinding below.
    EventManager::AddListener(EventName::SeatCheckComplete, &other, &Owner::Second);
    EventManager::TriggerEvent(EventName::SeatCheckComplete);
    EventManager::TriggerEvent(EventName::MovesUpdated, 3);
    EXPECT_EQ(gCalls, (Calls{"a.First", "b.First", "other.Second", "a.Moves3"}));

    gCalls.clear();
    // Removes the listeners from both binds and of both kinds, so neither a.First, b.First nor
    // a.Moves is called again.
    EventManager::UnbindListeners("GameManager");
    EventManager::UnbindListeners("GameManager");  // the source is gone: nothing happens
    EventManager::TriggerEvent(EventName::SeatCheckComplete);
    EventManager::TriggerEvent(EventName::MovesUpdated, 3);
    EXPECT_EQ(gCalls, (Calls{"other.Second"}));
}

TEST_F(EventManagerTest, ADestroyedOwnerIsNeverCalled) {
    auto gone = std::make_unique<Owner>("gone");
    Owner stays("stays");
    EventManager::AddListener(EventName::LevelFailed, gone.get(), &Owner::First);
    EventManager::AddListener(EventName::LevelFailed, &stays, &Owner::First);
    // The owner dies without removing its listener first.
    gone.reset();
    EventManager::TriggerEvent(EventName::LevelFailed);
    EXPECT_EQ(gCalls, (Calls{"stays.First"}));
    // Read after the post, so this shows that the dead entry is no longer counted by then, not at
    // which moment it was dropped.
    EXPECT_EQ(EventManager::ListenerCount(EventName::LevelFailed), 1u);
}

TEST_F(EventManagerTest, ARestartedSceneEndsWithOnlyTheNewListeners) {
    // Owners are held by pointer, so the addresses given to the manager stay valid while the
    // vector grows or is moved out.
    auto scene = [] {
        std::vector<std::unique_ptr<Owner>> owners;
        for (const char* n : {"camera", "panel", "person"}) owners.push_back(std::make_unique<Owner>(n));
        for (auto& o : owners) EventManager::AddListener(EventName::LevelSuccess, o.get(), &Owner::First);
        return owners;
    };
    auto first = scene();
    // The old scene's owners: one removes its listener, the others just die.
    EventManager::RemoveListener(EventName::LevelSuccess, first[0].get(), &Owner::First);
    first.clear();
    // The allocator may give new owners the addresses of the old ones. There must still be exactly
    // one call for each new owner.
    auto second = scene();
    EventManager::TriggerEvent(EventName::LevelSuccess);
    EXPECT_EQ(gCalls, (Calls{"camera.First", "panel.First", "person.First"}));
}

TEST_F(EventManagerTest, ChangesDuringADeliveryAreSafe) {
    Owner a("a"), b("b"), c("c");
    a.onFirst = [&] {
        // Removes only b's First on this event; its Second on GameStarted stays subscribed and is
        // reached by the nested post.
        EventManager::RemoveListener(EventName::MoveStarted, &b, &Owner::First);  // later listener: skipped
        EventManager::AddListener(EventName::MoveStarted, &c, &Owner::First);     // new: waits for the next post
        EventManager::TriggerEvent(EventName::GameStarted);                       // nested: delivered whole first
    };
    EventManager::AddListener(EventName::MoveStarted, &a, &Owner::First);
    EventManager::AddListener(EventName::MoveStarted, &b, &Owner::First);
    EventManager::AddListener(EventName::GameStarted, &b, &Owner::Second);
    EventManager::TriggerEvent(EventName::MoveStarted);
    // The order is a.First, then the nested b.Second. After that the outer delivery resumes,
    // passes over the removed b.First and does not yet call c.
    EXPECT_EQ(gCalls, (Calls{"a.First", "b.Second"}));

    gCalls.clear();
    // Without this the second post would run the changes and the nested post again, adding
    // b.Second to the trace.
    a.onFirst = nullptr;
    EventManager::TriggerEvent(EventName::MoveStarted);
    EXPECT_EQ(gCalls, (Calls{"a.First", "c.First"}));
}

TEST_F(EventManagerTest, AListenerMayDestroyALaterOwnerDuringTheDelivery) {
    Owner a("a");
    auto b = std::make_unique<Owner>("b");
    // Captures the pointer by reference, so the real owner is destroyed while the post that was
    // due to reach it next is still running.
    a.onFirst = [&] { b.reset(); };
    EventManager::AddListener(EventName::SeatCheckComplete, &a, &Owner::First);
    EventManager::AddListener(EventName::SeatCheckComplete, b.get(), &Owner::First);
    EventManager::TriggerEvent(EventName::SeatCheckComplete);
    EXPECT_EQ(gCalls, (Calls{"a.First"}));
}

}  // namespace
}  // namespace quorlin
