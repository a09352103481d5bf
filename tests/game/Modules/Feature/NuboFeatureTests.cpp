/*
 * Checks how a feature's state is worked out from its configuration, the player's level and
 * whether the player is already in it, and how that state reaches the hub and the map button. A
 * shared fixture puts an open configuration in place before each test, and the tests then change
 * single settings. Small probe subclasses stand in for a real feature, button and flow step, so
 * that calls made by the base classes can be counted or triggered directly. A changed setting
 * shows up in the state once the feature is evaluated again, so the tests set values first,
 * evaluate, then compare.
 */
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "game/Modules/Feature/FortuneWheel/FortuneWheelManager.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/Feature/NuboFeature/BaseNuboFeature.h"
#include "game/Modules/Feature/NuboFeature/BaseNuboFeatureFlowItem.h"
#include "game/Modules/Feature/NuboFeature/BaseNuboFeatureSagaButton.h"
#include "game/Modules/Feature/NuboFeature/FeatureCreateHelper.h"
#include "game/Modules/Feature/NuboFeature/NuboFeatureHub.h"
#include "game/Modules/Feature/NuboFeature/NuboFeatureHubHelper.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/Timer/TimerHelper.h"
#include "tests/game/Modules/Feature/MultiplierTestConfig.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {

// A feature that records what the framework asks of it; it uses the x2
// multiplier's configuration keys.
class ProbeFeature : public BaseNuboFeature {
public:
    // Construct runs in this class's own constructor because a virtual call made from the base
    // constructor would not reach the overrides below.
    ProbeFeature() { Construct(); }
    NuboFeature GetFeatureType() const override { return NuboFeature::X2Multiplier; }
    bool IsUserInFeature() override { return inFeature; }
    void StartFeature() override {}
    void EndFeature() override { ++ends; }
    bool ShouldShowNotification() override { return false; }
    // Set by a test and returned by IsUserInFeature; it decides whether a closed feature ends up
    // Disabled or ForceEnded.
    bool inFeature = false;
    int ends = 0, resets = 0, wins = 0, losses = 0, egoUses = 0;

protected:
    void ResetData() override { ++resets; }
    void ProcessLevelWin(ParameterDictionary&) override { ++wins; }
    void ProcessLevelLose(ParameterDictionary&) override { ++losses; }
    void ProcessEgoUse() override { ++egoUses; }
};

// Starts each test from a feature that is switched on, opens at level 8 and has no window limits
// (start 0, end -1).
class NuboFeatureTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        config.Install();
        config.Set(ConfigKey::X2Multiplier_IsEnabled, "true");
        config.Set(ConfigKey::X2Multiplier_OpenLevel, "8");
        config.Set(ConfigKey::X2Multiplier_StartTime, "0");
        config.Set(ConfigKey::X2Multiplier_EndTime, "-1");
    }
    test::MultiplierTestConfig config;
};

TEST_F(NuboFeatureTest, StateRuleFollowsFlagLevelAndWindow) {
    // Read once so that all the cases share one reference second; the case ending exactly at now
    // holds only while the evaluation sees that same second.
    const int now = static_cast<int>(engine::Clock::UtcNowSeconds());
    struct Case {
        const char* name;
        bool enabled;
        int level, start, end;
        bool inFeature;
        NuboFeatureState state;
        int ends, resets;
    };
    // The last two numbers are the EndFeature and ResetData calls expected from one evaluation. A
    // closed window gives 1 and 0 and leaves the state Enabled, while a flag switched off with the
    // player inside gives 0 and 1 with ForceEnded.
    const Case cases[] = {
        {"open, no window limits", true, 8, 0, -1, false, NuboFeatureState::Enabled, 0, 0},
        {"window not begun: told to end, still enabled", true, 9, now + 60, -1, false, NuboFeatureState::Enabled, 1, 0},
        {"window over: told to end, still enabled", true, 9, 0, now - 1, false, NuboFeatureState::Enabled, 1, 0},
        {"end exactly now is still inside", true, 9, 0, now, false, NuboFeatureState::Enabled, 0, 0},
        {"below the open level, not in it", true, 7, 0, -1, false, NuboFeatureState::Disabled, 0, 0},
        {"flag off while in it", false, 9, 0, -1, true, NuboFeatureState::ForceEnded, 0, 1},
        {"below the open level while in it", true, 7, 0, -1, true, NuboFeatureState::ForceEnded, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new probe for each case starts with zero counters and the initial Disabled state. It
        // is built before its case's settings are written, so the result has to come from values
        // read after construction.
        ProbeFeature feature;
        config.Set(ConfigKey::X2Multiplier_IsEnabled, c.enabled ? "true" : "false");
        config.Set(ConfigKey::X2Multiplier_StartTime, std::to_string(c.start));
        config.Set(ConfigKey::X2Multiplier_EndTime, std::to_string(c.end));
        LevelHelper::SetLevelIndex(c.level);
        feature.inFeature = c.inFeature;
        EXPECT_EQ(feature.GetState(), NuboFeatureState::Disabled) << "before the first evaluation";
        EXPECT_EQ(feature.ProcessFeatureState(), c.state);
        // ForceEnded counts as not enabled, just like Disabled.
        EXPECT_EQ(feature.IsFeatureEnabled(), c.state == NuboFeatureState::Enabled);
        EXPECT_EQ(feature.ends, c.ends);
        EXPECT_EQ(feature.resets, c.resets);
        // Every evaluation repeats its call.
        feature.ProcessFeatureState();
        // After two evaluations an expected count of 1 must have become 2 and a count of 0 must
        // still be 0, so a call made only on a change of state would fail here.
        EXPECT_EQ(feature.ends, 2 * c.ends);
        EXPECT_EQ(feature.resets, 2 * c.resets);
    }
}

TEST_F(NuboFeatureTest, LevelEventsReachTheFeature) {
    // The probe is never handed to the event hub here, so its construction alone has to connect it
    // to the events triggered below.
    ProbeFeature feature;
    for (GameEventType type : {GameEventType::LevelSuccess, GameEventType::LevelFail, GameEventType::Quit,
                               GameEventType::EndGameOfferUsed, GameEventType::EndGameOfferRejected}) {
        // Each event gets its own empty dictionary, so nothing written while handling one can
        // carry over to the next.
        ParameterDictionary p;
        GameEventHubHelper::TriggerEvent(type, p, std::nullopt);
    }
    // Five events lead to four calls: one win, two losses and one use of the offer, with LevelFail
    // adding none.
    EXPECT_EQ(feature.wins, 1);
    EXPECT_EQ(feature.losses, 2) << "a quit and a rejected offer; the failure itself is no loss";
    EXPECT_EQ(feature.egoUses, 1);
}

TEST_F(NuboFeatureTest, HubHoldsTheWheelFirstThenTheX2Multiplier) {
    // Addresses are compared, so the lookup must return the hub's own object and not an equal
    // copy.
    EXPECT_EQ(NuboFeatureHubHelper::GetFeatureManager(NuboFeature::X2Multiplier),
              &NuboFeatureHub::GetMultiplierManager());
    EXPECT_EQ(NuboFeatureHubHelper::GetFeatureManager(NuboFeature::FortuneWheel),
              &NuboFeatureHub::GetFortuneWheelManager());
    // Stops the test on a wrong size, because the next line indexes the list.
    ASSERT_EQ(NuboFeatureHub::Features().size(), 2u);
    EXPECT_EQ(NuboFeatureHub::Features()[0]->GetFeatureType(), NuboFeature::FortuneWheel);
    // The additions are checked by position as well as by name: the enabled flag comes first and
    // the end time fourth, each name prefixed with the string passed in.
    const auto additions = FeatureCreateHelper::GetDefaultConfigAdditions("FortuneWheel");
    EXPECT_EQ(additions[0].Name, "FortuneWheel_IsEnabled");
    EXPECT_EQ(additions[0].Value, "false");
    EXPECT_EQ(additions[3].Name, "FortuneWheel_EndTime");
    EXPECT_EQ(additions[3].Value, "-1");
    // The x2 feature counts the player in it while landed x2 time is left.
    LevelHelper::SetLevelIndex(5);
    // Level 5 is below the open level of 8 and no x2 time is held, so the result is Disabled.
    // Adding 100 to the inventory at the same level is enough to turn it into ForceEnded.
    EXPECT_EQ(NuboFeatureHub::GetMultiplierManager().ProcessFeatureState(), NuboFeatureState::Disabled);
    InventoryHelper::SetInventoryItem(InventoryItemType::X2Multiplier, 100);
    EXPECT_EQ(NuboFeatureHub::GetMultiplierManager().ProcessFeatureState(), NuboFeatureState::ForceEnded);
}

class ProbeButton : public BaseNuboFeatureSagaButton {
public:
    NuboFeature GetFeature() const override { return NuboFeature::X2Multiplier; }
    void OnClick() override { ++clicks; }
    void PlayAppearAnimation() override {}
    int clicks = 0;
};

class ProbeFlowItem : public BaseNuboFeatureFlowItem {
public:
    NuboFeature GetFeatureType() const override { return NuboFeature::X2Multiplier; }
    void Process(Completion onComplete) override {
        // The base step gets no callback; the caller's runs once that step has returned. It is
        // called without a check, so callers must pass a real function, even an empty one.
        BaseNuboFeatureFlowItem::Process(nullptr);
        onComplete();
    }
};

TEST_F(NuboFeatureTest, SagaButtonShowsWhileItsFeatureIsEnabled) {
    TimerHelper::Init();
    // The open level of a feature that shows its hand.
    config.Set(ConfigKey::X2Multiplier_OpenLevel, "8");
    LevelHelper::SetLevelIndex(8);

    // A flow step without a button on the map goes on.
    bool done = false;
    // The callback runs before Process returns, so capturing a local by reference and using a
    // temporary item both work.
    ProbeFlowItem().Process([&] { done = true; });
    EXPECT_TRUE(done);

    engine::GameObject* object = engine::GameObject::CreateWithRect("X2Button");
    object->AddComponent<NuboButton>();
    // The hand is a child that starts inactive, and both it and the NuboButton are in place before
    // the ProbeButton is added.
    engine::GameObject::CreateWithRect("TutorialHand", object->GetTransform())->SetActive(false);
    auto* button = object->AddComponent<ProbeButton>();
    // Adding the component is all it takes for the helper to find the button; the test makes no
    // separate registration call.
    EXPECT_EQ(NuboFeatureHubHelper::GetSagaButton(NuboFeature::X2Multiplier), button);
    // Evaluated Enabled by the step above: shown.
    EXPECT_TRUE(object->ActiveSelf());
    // The x2 feature never shows a hand.
    EXPECT_FALSE(button->IsTutorialHandShown());

    // Disabled at the next evaluation: the step hides the button.
    config.Set(ConfigKey::X2Multiplier_IsEnabled, "false");
    ProbeFlowItem().Process([] {});
    EXPECT_FALSE(object->ActiveSelf());

    // The destruction must take effect at once, since the next line already expects the lookup to
    // be empty.
    engine::GameObject::DestroyImmediate(object);
    EXPECT_EQ(NuboFeatureHubHelper::GetSagaButton(NuboFeature::X2Multiplier), nullptr);
}

}  // namespace
}  // namespace quorlin
