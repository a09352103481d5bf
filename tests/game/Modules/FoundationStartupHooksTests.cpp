/*
 * Runs the two start-up hook tables by hand, first the one for before the first scene and then the
 * one for after it, and checks between them that the dispatcher is already up while the timer is
 * not.
 */
#include <gtest/gtest.h>

#include "game/Modules/FoundationStartupHooks.h"
#include "game/Modules/Utility/Timer/TimerHelper.h"
#include "game/Modules/Utils/NUBOMainThreadDispatcher.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {

class FoundationStartupHooksTest : public test::AppFixture {};

TEST_F(FoundationStartupHooksTest, TablesStartTheDispatcherBeforeAndTheTickAfterTheFirstScene) {
    for (const StartupHook& hook : FoundationHooksBeforeFirstScene()) hook.Run();
    EXPECT_TRUE(NUBOMainThreadDispatcher::IsInitialized());
    EXPECT_FALSE(TimerHelper::IsInitialized());
    for (const StartupHook& hook : FoundationHooksAfterFirstScene()) hook.Run();
    EXPECT_TRUE(TimerHelper::IsInitialized());
}

}  // namespace
}  // namespace quorlin
