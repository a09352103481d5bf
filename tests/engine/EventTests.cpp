/*
 * Checks how engine::Event delivers calls and how its handles end subscriptions. Handlers append
 * to a local vector or counter, and comparing it after Invoke shows both the order and the number
 * of calls. Later cases change subscriptions from inside a running Invoke, let a handle outlive
 * its event, and have the compiler confirm what engine::Sink leaves out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Event.h"

namespace {

TEST(Event, HandlersRunInSubscriptionOrderAndSameFunctionTwiceRunsTwice) {
    engine::Event<int> ev;
    std::vector<std::string> calls;
    auto f = [&](int v) { calls.push_back("f" + std::to_string(v)); };
    auto a = ev.Subscribe(f);
    auto b = ev.Subscribe([&](int v) { calls.push_back("g" + std::to_string(v)); });
    auto c = ev.Subscribe(f);
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"f1", "g1", "f1"}));

    // The handle is the identity: resetting the last one removes exactly that subscription.
    calls.clear();
    c.Reset();
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"f2", "g2"}));
}

TEST(Event, ChangesDuringDispatchAreSafe) {
    engine::Event<> ev;
    std::vector<std::string> calls;
    engine::Event<>::Handle second, added;
    auto first = ev.Subscribe([&] {
        calls.push_back("first");
        second.Reset();  // removed before its turn: not called
        // Subscribed in the middle of Invoke, so it waits for the next one: the first Invoke
        // records just "first". The handle is kept outside the lambda so that the subscription
        // outlasts the call.
        added = ev.Subscribe([&] { calls.push_back("added"); });
    });
    second = ev.Subscribe([&] { calls.push_back("second"); });
    ev.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    // Without this, the second Invoke would run the first handler again and put "first" in the
    // list.
    first.Reset();
    ev.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST(Event, HandleOutlivingEventAndHandleDestroyedInsideHandler) {
    engine::Event<>::Handle survivor;
    {
        engine::Event<> ev;
        survivor = ev.Subscribe([] {});
        EXPECT_TRUE(survivor.Connected());
    }
    EXPECT_FALSE(survivor.Connected());
    survivor.Reset();  // harmless after the event is gone

    engine::Event<> ev;
    int calls = 0;
    // Held by pointer so that the handler can destroy the handle object itself, not merely reset
    // it.
    auto self = std::make_unique<engine::Event<>::Handle>();
    *self = ev.Subscribe([&] {
        ++calls;
        self.reset();  // the handler's own subscription ends inside its call
    });
    ev.Invoke();
    ev.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ev.Count(), 0u);
}

TEST(Event, ASinkSubscribesAndCountsButOnlyTheOwnerRaises) {
    engine::Event<int> ev;
    const engine::Sink<int> sink = ev;  // what a module's accessor hands out
    std::vector<int> seen;
    auto handle = sink.Subscribe([&](int v) { seen.push_back(v); });
    EXPECT_EQ(sink.Count(), 1u);
    ev.Invoke(4);
    handle.Reset();
    ev.Invoke(5);
    EXPECT_EQ(seen, (std::vector<int>{4}));
    EXPECT_EQ(sink.Count(), 0u);
}

// The requires-expression depends on S, so a missing member yields false instead of a compile
// error.
template <class S>
constexpr bool CanRaise = requires(S s) {
    s.Invoke(1);
};
template <class S>
constexpr bool CanClear = requires(S s) {
    s.Clear();
};
static_assert(CanRaise<engine::Event<int>&> && CanClear<engine::Event<int>&>);
static_assert(!CanRaise<engine::Sink<int>> && !CanClear<engine::Sink<int>>, "a sink neither raises nor clears");

}  // namespace
