/*
 * Drives the animator state machine directly, without game objects, by feeding it fixed steps of
 * one sixtieth of a second. A JSON controller is parsed in SetUp and installed in the machine; the
 * tests then set parameters or jump to a state, run some frames, and check the current state, the
 * progress of fades and the clip events collected by the fixture. Parameter changes have no
 * visible effect until the next update, so a run of frames separates a change from its check. The
 * last two tests cover wrong names and malformed controllers, which are logged rather than fatal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AnimatorStateMachine.h"
#include "tests/support/AppFixture.h"

namespace {
using engine::AnimatorController;
using engine::AnimatorStateMachine;

constexpr double kFrame = 1.0 / 60;

// Each way of leaving a state appears here: trigger, bool, float condition, exit time and
// any-state. Only Speed is declared as a parameter; Appear, Seated and Fail are known because
// transitions use them. Fail has no way out of its own, so a machine that reaches it stays. A
// state that names no clip plays the clip with its own name.
const char* kController = R"({
  "defaultState": "Idle",
  "parameters": [{"name": "Speed", "type": "Float"}],
  "clips": [
    {"name": "Idle", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "OnIdleBeat"}]},
    {"name": "Appear", "length": 0.5, "events": [{"time": 0.2, "function": "OnAppearHalf", "string": "half"},
                                                 {"time": 0.5, "function": "OnAppearComplete"}]},
    {"name": "Walk", "length": 0.8, "loop": true},
    {"name": "Sit", "length": 0.4}
  ],
  "states": [
    {"name": "Idle", "transitions": [{"to": "Appear", "trigger": "Appear"},
                                     {"to": "Sit", "bool": "Seated", "duration": 0.1}]},
    {"name": "Appear", "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Walk", "speed": 2, "transitions": [{"to": "Idle", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1}]}]},
    {"name": "Sit", "transitions": [{"to": "Idle", "bool": "Seated", "value": false}]},
    {"name": "Fail"}
  ],
  "anyStateTransitions": [{"to": "Fail", "trigger": "Fail", "duration": 0.2}]
})";

class AnimatorStates : public quorlin::test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        machine.SetController(AnimatorController::Parse(nlohmann::json::parse(kController), "Test"));
        // Events are stamped with the fixture's clock, not the machine's own time, so the tests
        // can compare when they arrived. Strings are kept only when not empty, as most events
        // carry none.
        machine.onEvent = [this](const engine::AnimationEvent& e) {
            events.emplace_back(e.functionName, clock);
            if (!e.stringParameter.empty()) strings.push_back(e.stringParameter);
        };
    }
    void Run(double seconds) {
        // Rounds up to whole frames. The small subtraction keeps floating-point noise from adding
        // one: 0.1 s should be 6 frames, but a quotient a hair above 6 would otherwise give 7.
        const int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-6));
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the update, so an event is stamped with the time at the end
            // of the frame in which it fires.
            clock += kFrame;
            machine.Update(kFrame);
        }
    }
    AnimatorStateMachine machine{"Animator on \"Test\""};
    std::vector<std::pair<std::string, double>> events;
    std::vector<std::string> strings;
    double clock = 0;
};

TEST_F(AnimatorStates, ATriggerMovesToItsStateAndItsClipEventsFireOnTime) {
    EXPECT_EQ(machine.CurrentState(), "Idle");
    machine.SetTrigger("Appear");
    // One frame is enough because this transition has no duration: the state changes at once,
    // without a fade.
    Run(kFrame);
    EXPECT_EQ(machine.CurrentState(), "Appear");
    EXPECT_FALSE(machine.GetBool("Appear"));  // spent
    Run(0.5);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, "OnAppearHalf");
    // The extra frame is the one spent taking the transition. The clip starts after it, so an
    // event at 0.2 s arrives near 0.217 s, give or take one frame.
    EXPECT_NEAR(events[0].second, 0.2 + kFrame, kFrame + 1e-9);
    EXPECT_EQ(events[1].first, "OnAppearComplete");
    EXPECT_NEAR(events[1].second, 0.5 + kFrame, kFrame + 1e-9);
    EXPECT_EQ(strings, std::vector<std::string>{"half"});
    // Exit time 1: back to Idle after the clip.
    Run(2 * kFrame);
    EXPECT_EQ(machine.CurrentState(), "Idle");
}

TEST_F(AnimatorStates, CrossFadeBlendsThenReachesTheTargetState) {
    std::vector<std::string> log;
    auto enter = machine.OnStateEnter().Subscribe([&](const std::string& s) { log.push_back("enter " + s); });
    auto exit = machine.OnStateExit().Subscribe([&](const std::string& s) { log.push_back("exit " + s); });
    // Walk returns to Idle while Speed is below 0.1, so it is raised before the fade to keep Walk
    // from being left at once.
    machine.SetFloat("Speed", 1);
    ASSERT_TRUE(machine.CrossFade("Walk", 0.25f));
    EXPECT_TRUE(machine.IsInTransition());
    Run(0.1);
    EXPECT_EQ(machine.CurrentState(), "Idle");
    EXPECT_EQ(machine.NextState(), "Walk");
    // Walk plays at speed 2 over its 0.8 s clip while it fades in.
    EXPECT_NEAR(machine.NextNormalizedTime(), 0.25, 0.05);
    // Together with the first 0.1 s this makes 0.3 s, past the 0.25 s fade.
    Run(0.2);
    EXPECT_FALSE(machine.IsInTransition());
    EXPECT_EQ(machine.CurrentState(), "Walk");
    // The target is entered before the source is exited, because both states are active during the
    // fade. Listeners must not expect the exit first.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Walk", "exit Idle"}));
    // Float conditions: speed falls, Walk goes back to Idle.
    machine.SetFloat("Speed", 0);
    Run(kFrame);
    EXPECT_EQ(machine.CurrentState(), "Idle");
}

TEST_F(AnimatorStates, PlayJumpsToANormalizedTimeAndLoopsRepeatTheirEvents) {
    ASSERT_TRUE(machine.Play("Appear", 0.5f));  // 0.25 s into the clip: the first event is past
    Run(0.3);
    // Events before the starting point are skipped, not caught up, so the one at 0.2 s does not
    // fire. The 0.3 s run goes from 0.25 s to 0.55 s and crosses only the event at 0.5 s.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "OnAppearComplete");
    events.clear();

    machine.Play("Idle", 0.25f);
    EXPECT_FLOAT_EQ(machine.CurrentNormalizedTime(), 0.25f);
    Run(2.5);  // beats at 0.25 s, 1.25 s and 2.25 s from here
    EXPECT_EQ(events.size(), 3u);
    // Normalized time is not wrapped for loops: 0.25 plus 2.5 rounds of a 1 s clip gives 2.75,
    // where the whole part counts finished rounds.
    EXPECT_NEAR(machine.CurrentNormalizedTime(), 2.75, 0.02);
    EXPECT_FLOAT_EQ(machine.GetClipLength("Appear"), 0.5f);
    EXPECT_FLOAT_EQ(machine.CurrentStateLength(), 1);
}

TEST_F(AnimatorStates, BoolsAnyStateTransitionsAndPendingTriggers) {
    machine.SetBool("Seated", true);
    // This frame starts the 0.1 s fade to Sit; the following 0.1 s completes it.
    Run(kFrame);
    EXPECT_TRUE(machine.IsInTransition());
    Run(0.1);
    EXPECT_EQ(machine.CurrentState(), "Sit");
    // A trigger stays set until some transition uses it, so it survives the time in Sit and acts
    // later from Idle.
    machine.SetTrigger("Appear");  // Sit has no use for it: it waits
    Run(0.2);
    EXPECT_EQ(machine.CurrentState(), "Sit");
    machine.SetBool("Seated", false);
    Run(2 * kFrame);  // Sit -> Idle, then the waiting trigger takes Idle -> Appear
    EXPECT_EQ(machine.CurrentState(), "Appear");

    machine.SetTrigger("Fail");
    // Fail is reached from Appear, which has no transition to it, through the any-state list. The
    // run is longer than the 0.2 s fade by a few frames.
    Run(0.25);
    EXPECT_EQ(machine.CurrentState(), "Fail");
    machine.SetTrigger("Fail");
    Run(0.25);
    EXPECT_EQ(machine.CurrentState(), "Fail");  // no fade from Fail to itself
    EXPECT_FALSE(machine.IsInTransition());
}

// A machine left alone stops looking at transitions that cannot hold; every
// change that can make one hold (a parameter, a jump, a finished fade, time
// for an exit-time transition) is still answered in the next update.
TEST_F(AnimatorStates, AfterALongStillnessEveryChangeIsStillAnswered) {
    // A case lets the machine settle after before, applies change, and then expects the result
    // within after seconds.
    struct Case {
        const char* name;
        std::function<void()> before;  // puts the machine where the case starts
        std::function<void()> change;
        double after;  // seconds run after the change
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"trigger", [] {}, [&] { machine.SetTrigger("Appear"); }, kFrame, "Appear"},
        {"bool, through a fade", [] {}, [&] { machine.SetBool("Seated", true); }, 0.15, "Sit"},
        {"float",
         [&] {
             // Speed has to be raised first, or Walk would already leave during the settling time
             // and the later change would test nothing.
             machine.SetFloat("Speed", 1);
             machine.Play("Walk");
         },
         [&] { machine.SetFloat("Speed", 0); }, kFrame, "Idle"},
        {"bool back",
         [&] {
             machine.SetBool("Seated", true);
             machine.Play("Sit");
         },
         [&] { machine.SetBool("Seated", false); }, kFrame, "Idle"},
        {"any-state trigger, through a fade", [] {}, [&] { machine.SetTrigger("Fail"); }, 0.25, "Fail"},
        {"a jump into a state whose transition holds",
         [&] {
             // Back in Idle both of its transitions hold, since Seated is true and the trigger is
             // waiting. Appear is expected because it is listed first; swapping the two in the
             // controller would change the result.
             machine.SetBool("Seated", true);
             machine.Play("Sit");
             machine.SetTrigger("Appear");  // Sit has no use for it: it waits
         },
         [&] { machine.Play("Idle"); }, kFrame, "Appear"},
        {"a jump into a state left by its exit time", [] {}, [&] { machine.Play("Appear"); }, 0.6, "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The machine is shared by the cases, so the controller is installed anew for each; the
        // second case, for one, ends in Sit with Seated true.
        machine.SetController(AnimatorController::Parse(nlohmann::json::parse(kController), "Test"));
        c.before();
        Run(2);  // long enough for every fade and clip of the controller
        // Kept for the failure message, which then tells from which settled state the change was
        // made.
        const std::string still = machine.CurrentState();
        c.change();
        Run(c.after);
        EXPECT_EQ(machine.CurrentState(), c.expected) << "from " << still;
    }
}

TEST_F(AnimatorStates, MissingStatesAndParametersAreLoggedNotFatal) {
    EXPECT_FALSE(machine.Play("Dance"));
    EXPECT_FALSE(machine.CrossFade("Dance", 0.2f));
    machine.SetTrigger("Jump");
    // The wrong type is refused and logged. Were it accepted, the trigger would fire and the state
    // would no longer be Idle after the run.
    machine.SetBool("Appear", true);  // a trigger, not a bool
    // An unknown clip has length 0, so callers that wait for a clip need not treat it as an error.
    EXPECT_FLOAT_EQ(machine.GetClipLength("Dance"), 0);
    Run(0.1);
    EXPECT_EQ(machine.CurrentState(), "Idle");
    EXPECT_TRUE(Logs().Contains("no state \"Dance\" to play", engine::LogLevel::Warning));
    EXPECT_TRUE(Logs().Contains("no parameter \"Jump\"", engine::LogLevel::Warning));
    EXPECT_TRUE(Logs().Contains("parameter \"Appear\" is of another type", engine::LogLevel::Warning));

    // A machine without a controller accepts parameters and updates and reports an empty state
    // name.
    AnimatorStateMachine empty;
    empty.SetTrigger("Appear");
    empty.Update(0.1);
    EXPECT_EQ(empty.CurrentState(), "");
}

TEST_F(AnimatorStates, BrokenControllersKeepWhatWorks) {
    // Each entry breaks one rule, and only the broken part is dropped: a nameless clip, an event
    // without a time, transitions with an unknown or absent target, a second state called A and a
    // link to an unknown clip.
    auto c = AnimatorController::Parse(nlohmann::json::parse(R"({
      "defaultState": "Nowhere",
      "clips": [{"length": 1}, {"name": "A", "length": 1, "events": [{"function": "NoTime"}]}],
      "states": [{"name": "A", "transitions": [{"to": "Ghost", "trigger": "Go"}, {"trigger": "Go"}]},
                 {"name": "A"}, {"name": "B", "clip": "Missing"}]
    })"),
                                       "Broken");
    // With an unknown default state the first state takes its place, so the machine still has
    // somewhere to start.
    EXPECT_EQ(c->defaultState, "A");
    EXPECT_EQ(c->states.size(), 2u);
    EXPECT_TRUE(c->FindState("A")->transitions.empty());
    EXPECT_TRUE(c->FindState("B")->clip.empty());
    EXPECT_TRUE(c->FindClip("A")->events.empty());
    for (const char* message :
         {"the default state \"Nowhere\" does not exist", "a clip needs a name", "malformed event",
          "missing state \"Ghost\"", "needs a target state", "defined twice", "missing clip \"Missing\""})
        EXPECT_TRUE(Logs().Contains(message, engine::LogLevel::Error)) << message;

    // A missing file gives a null controller, whereas Parse returns an empty one even for JSON
    // that is not an object. Only the result of Load needs a null check here.
    EXPECT_EQ(AnimatorController::Load("Animators/DoesNotExist"), nullptr);
    EXPECT_TRUE(Logs().Contains("\"Animators/DoesNotExist\" not found", engine::LogLevel::Error));
    EXPECT_TRUE(AnimatorController::Parse(nlohmann::json::array(), "List")->states.empty());
}

}  // namespace
