/*
 * The tests cover a forced update from the rules that trigger it to the analytics event sent after
 * the new build is installed. The first test publishes rules as remote config, runs a start and
 * reads from the completed state of the start-up item whether the player was stopped. The second
 * clicks the button of the update screen, which opens the store page and sets a stored mark, then
 * feeds version pairs to OnVersionCheck, which reads that mark to tell a forced update from a
 * normal one and clears it.
 */
#include <gtest/gtest.h>

#include "engine/ComponentFactory.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/PointerEventData.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "game/Modules/Analytics/Analytics.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/Utility/ForceUpdate/ForceUpdateInitializer.h"
#include "game/Modules/Utility/ForceUpdate/ForceUpdateScreen.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/Version/VersionHelper.h"
#include "sdk/CrashReporter/CrashReporter.h"
#include "tests/support/RemoteConfigFixture.h"

namespace quorlin {
namespace {
using nlohmann::json;

class ForceUpdateTest : public test::RemoteConfigFixture {
protected:
    // One start with `rules` as the remote "force_update"; whether the
    // start-up item completed (no update forced).
    bool StartWith(const std::string& rules) {
        // The rules are published before the start, because the item evaluates them while starting
        // up. They travel as a string holding JSON, which is how the broken text of one case can
        // be delivered at all.
        Publish({{"force_update", rules}});
        // The start is awaited on the remote config item, not on ForceUpdate: a forced update
        // leaves ForceUpdate incomplete, so waiting for it would not end.
        Start([] { ForceUpdateInitializer::AddToInitializer(); },
              [] { return Initializer::IsInitCompleted(InitializableType::FirebaseRemoteConfig); });
        return Initializer::IsInitCompleted(InitializableType::ForceUpdate);
    }
    static json Group(const std::string& id, float ratio, json conditions) {
        return {{"ID", id}, {"ParticipationRatio", ratio}, {"VersionConditions", std::move(conditions)}};
    }
    // Wraps the groups in a single container for one platform and dumps the whole to text.
    static std::string Rules(int platform, const std::vector<json>& groups) {
        return json{
            {"ForceUpdateContainers", json::array({{{"Platform", platform}, {"ForceUpdateConditionsList", groups}}})}}
            .dump();
    }
    // Writes the draw under the key the initializer itself uses, so the next start finds it and
    // the outcome does not depend on chance.
    static void StoreDraw(const std::string& id, float draw) {
        PersistenceManager::Set(PersistedItem<float>{ForceUpdateInitializer::GetPersistedID(id), -1.0f}, draw);
    }
};

TEST_F(ForceUpdateTest, AGroupForThisPlayerAndBuildStopsTheStartUp) {
    const int build = VersionHelper::Version();
    // Operators appear in these rules both as numbers and as names, so both spellings have to be
    // readable.
    const json thisBuild = json::array({{{"Version", build}, {"Operator", 0}}});
    const json eitherBuild =
        json::array({{{"Version", 0}, {"Operator", "Less"}}, {{"Version", build}, {"Operator", 4}}});
    // Greater is strict: a condition naming the running build itself does not match.
    const json otherBuild = json::array({{{"Version", build}, {"Operator", "Greater"}}});
    struct Case {
        std::string name;
        std::string rules;
        std::function<void()> before;
        bool forced;
    };
    // A group applies when one of its conditions matches and the player's draw is not above the
    // ratio. A draw of 0.5 is outside a ratio of 0.4, while a draw of 0 is inside a ratio of 0, so
    // the bound is inclusive. A group that does not apply is passed over and the next one is
    // tried, as f and g show. Each case has its own group ID, because stored draws outlive a
    // restart.
    const std::vector<Case> cases{
        {"ratio 1", Rules(0, {Group("a", 1, thisBuild)}), {}, true},
        {"either condition", Rules(0, {Group("b", 1, eitherBuild)}), {}, true},
        {"another build", Rules(0, {Group("c", 1, otherBuild)}), {}, false},
        {"draw above the ratio", Rules(0, {Group("d", 0.4f, thisBuild)}), [] { StoreDraw("d", 0.5f); }, false},
        {"draw exactly 0 at ratio 0", Rules(0, {Group("e", 0, thisBuild)}), [] { StoreDraw("e", 0); }, true},
        {"skipped group, then one that applies", Rules(0, {Group("f", 0, thisBuild), Group("g", 1, thisBuild)}),
         [] { StoreDraw("f", 0.5f); }, true},
        {"no conditions", Rules(0, {Group("h", 1, json::array())}), {}, false},
        {"only another platform", Rules(1, {Group("i", 1, thisBuild)}), {}, false},
        {"no container list", "{}", {}, false},
        {"unreadable", "{broken", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Runs after Restart and before the start, so the stored draw is in place when the rules
        // are evaluated.
        if (c.before) c.before();
        const bool completed = StartWith(c.rules);
        EXPECT_EQ(completed, !c.forced);
        // The popup event goes with the stop: one for a forced update, none when the start-up goes
        // on.
        EXPECT_EQ(EventCount("force_update_popup_shown"), c.forced ? 1u : 0u);
    }
    // This log line belongs to the case with an empty object, and the exception looked for below
    // to the case with broken JSON. Both let the player in, so unusable rules never block the
    // start.
    EXPECT_TRUE(Logs().Contains("ForceUpdateContainers is null"));
    bool reported = false;
    for (const auto& e : sdk::CrashReporter::Exceptions())
        reported = reported || e.find("Failed to deserialize force update value from remote:") == 0;
    EXPECT_TRUE(reported);
    // The draw is kept: the same group decides the same at the next start.
    EXPECT_GE(PersistenceManager::Get(PersistedItem<float>{ForceUpdateInitializer::GetPersistedID("a"), -1.0f}), 0);
}

TEST_F(ForceUpdateTest, TheUpdateButtonOpensTheStorePageAndTheNextBuildReportsHowItCame) {
    // The component types are registered before the template that uses them is instantiated.
    engine::ComponentFactory::Register<NuboButton>("NuboButton");
    engine::ComponentFactory::Register<ForceUpdateScreen>("ForceUpdateScreen");
    Analytics::InitInternal();
    recorder = test::AddRecordingPlatform();

    engine::GameObject* screen = engine::Templates::Instantiate("ForceUpdateScreen");
    ASSERT_TRUE(screen);
    engine::Transform* button = screen->GetTransform()->Find(ForceUpdateScreen::UpdateButtonPath);
    ASSERT_TRUE(button);
    button->GetGameObject()->GetComponent<NuboButton>()->OnPointerClick(engine::PointerEventData{});
    ASSERT_FALSE(engine::Device::OpenedUrls().empty());
    EXPECT_EQ(engine::Device::OpenedUrls().back(), "market://details?id=com.nubo.quorlin");
    // The click leaves a mark that the version check of the next build reads.
    EXPECT_TRUE(ForceUpdateInitializer::IsForceUpdated());

    struct Case {
        int last;
        int current;
        const char* mode;  // nullptr: no event
    };
    // The order of the cases matters. The first one finds the mark left by the click, reports
    // "force" and clears it, so the step from 5 to 6 reports "normal". A last version of -1, an
    // equal one or a higher one is no update and sends nothing.
    for (const Case c :
         {Case{4, 5, "force"}, Case{5, 6, "normal"}, Case{-1, 6, nullptr}, Case{6, 6, nullptr}, Case{7, 6, nullptr}}) {
        SCOPED_TRACE(c.last);
        // Emptied for each case, so that Last cannot return the event of the case before.
        recorder->events.clear();
        ForceUpdateInitializer::OnVersionCheck(c.last, c.current);
        EXPECT_FALSE(ForceUpdateInitializer::IsForceUpdated());
        const auto* sent = recorder->Last("user_updated");
        ASSERT_EQ(sent != nullptr, c.mode != nullptr);
        if (!sent) continue;
        EXPECT_EQ(sent->parameters.TryGet("updateMode")->ToString(), c.mode);
        EXPECT_EQ(sent->parameters.TryGet("currentVersion")->ToString(), std::to_string(c.current));
        EXPECT_EQ(sent->parameters.TryGet("lastVersion")->ToString(), std::to_string(c.last));
    }
}

}  // namespace
}  // namespace quorlin
