/*
 * These tests register play checks through Add and drive them with TryEnterGameplay, which asks
 * the checks in turn and answers whether play may begin. Each check and each failure handler
 * writes its name to calls, so a test compares that list to see what ran and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Modules/Utility/EnterGameplay/EnterGameplayHelper.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {

class EnterGameplayHelperTest : public test::AppFixture {
protected:
    std::vector<std::string> calls;

    // Holds passes by reference, so a test can flip its flag between two attempts without
    // registering again. The flag has to outlive the registered check.
    void Add(const std::string& name, int priority, const bool& passes) {
        EnterGameplayHelper::AddPlayCheck(
            [this, name, &passes] {
                calls.push_back(name);
                return passes;
            },
            [this, name] { calls.push_back(name + " failed"); }, priority);
    }
};

TEST_F(EnterGameplayHelperTest, ChecksRunByPriorityInRegistrationOrderAndStopAtTheFirstFailure) {
    bool network = true, lives = true, other = true, late = true;
    // Registered low first: the order comes from the priorities alone.
    Add("network", 10, network);
    Add("lives", 100, lives);
    Add("same priority, first", 50, other);
    Add("same priority, second", 50, late);

    EXPECT_TRUE(EnterGameplayHelper::TryEnterGameplay());
    EXPECT_EQ(calls, (std::vector<std::string>{"lives", "same priority, first", "same priority, second", "network"}));

    calls.clear();
    lives = false;
    network = false;
    EXPECT_FALSE(EnterGameplayHelper::TryEnterGameplay());
    EXPECT_EQ(calls, (std::vector<std::string>{"lives", "lives failed"})) << "the network check does not run";

    // With lives passing again the run gets through to the last check, whose own handler ends the
    // list.
    calls.clear();
    lives = true;
    EXPECT_FALSE(EnterGameplayHelper::TryEnterGameplay());
    EXPECT_EQ(calls.back(), "network failed");
}

TEST_F(EnterGameplayHelperTest, NoChecksMeansPlay) { EXPECT_TRUE(EnterGameplayHelper::TryEnterGameplay()); }

}  // namespace
}  // namespace quorlin
