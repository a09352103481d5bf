/*
 * Checks two ways of holding an object without keeping it alive: a callable that does nothing once
 * its object is gone, and a reference that still knows its object's instance id afterwards. Each
 * test destroys its target midway and compares behaviour before and after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace {

// The log is borrowed and must outlive the target. It may be null only while Ping and Add are not
// called.
struct Target : engine::Object {
    explicit Target(std::vector<std::string>* log = nullptr) : calls(log) {}
    std::vector<std::string>* calls;
    void Ping() { calls->push_back("ping"); }
    void Add(int a, const std::string& b) { calls->push_back(b + std::to_string(a)); }
};

TEST(Object, WeakCallRunsWhileTheObjectLivesAndNothingAfter) {
    std::vector<std::string> calls;
    auto target = std::make_unique<Target>(&calls);
    auto ping = engine::WeakCall(target.get(), &Target::Ping);
    auto add = engine::WeakCall(target.get(), &Target::Add);
    auto body =
        engine::WeakCall(target.get(), [](Target& t, int n) { t.calls->push_back("body" + std::to_string(n)); });
    ping();
    add(2, "add");
    body(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"ping", "add2", "body3"}));

    // Stored as the completions they stand for, then called after the object's end.
    std::function<void()> later = ping;
    // The copies are made before the target dies, so they too must notice its end.
    std::function<void(int)> laterBody = body;
    target.reset();
    later();
    laterBody(4);
    add(5, "gone");
    EXPECT_EQ(calls.size(), 3u);
}

TEST(Object, TrackedNamesItsObjectByInstanceIdAliveOrNot) {
    auto a = std::make_unique<Target>();
    Target b;
    const engine::Tracked<Target> ta(a.get());
    const uint64_t id = a->InstanceId();
    EXPECT_TRUE(ta.Refers(a.get()));
    EXPECT_FALSE(ta.Refers(&b));
    EXPECT_FALSE(ta.Refers(nullptr));
    EXPECT_FALSE(engine::Tracked<Target>().Refers(&b));
    a.reset();
    EXPECT_FALSE(ta.Alive());
    EXPECT_EQ(ta.InstanceId(), id);
    // A new object, wherever it lives, is never the dead one.
    auto c = std::make_unique<Target>();
    // The allocator may reuse the old address, so comparing pointers would not be enough.
    EXPECT_FALSE(ta.Refers(c.get()));
}

}  // namespace
