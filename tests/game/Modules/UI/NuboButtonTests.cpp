/*
 * Checks how a button answers presses and clicks, and how the shared list of named blockers holds
 * all buttons back. A recorder stands in for the sound player and listens for vibrations, so that
 * one list shows the order of sound, haptic and listeners. Nearly all tests call the pointer
 * handlers directly; the last one sends taps through the engine's input, canvas and raycaster.
 * Blockers are static and counted by entry, so each one added needs its own removal before clicks
 * pass again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "game/Modules/UI/NuboButton.h"
#include "sdk/Vibration/Vibration.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {

using engine::PointerButton;

class NuboButtonTest : public test::AppFixture {
protected:
    // Everything a click sets off, in the order it happened; an empty list means the click was
    // swallowed.
    std::vector<std::string> calls;
    NuboButton* button = nullptr;
    engine::Event<sdk::Vibration::Pattern>::Handle vibrations;

    void SetUp() override {
        AppFixture::SetUp();
        // Set before the button is used, so that clicks are logged as "sound" and a number instead
        // of being played.
        NuboButton::SetClickSoundPlayer(
            [this](AudioType t) { calls.push_back("sound " + std::to_string(static_cast<int>(t))); });
        vibrations = sdk::Vibration::OnPlayed().Subscribe([this](sdk::Vibration::Pattern p) {
            calls.push_back(std::string("haptic ") + sdk::Vibration::PatternName(p));
        });
        button = engine::GameObject::Create("Button")->AddComponent<NuboButton>();
        ButtonAnimations clips;
        clips.Normal_Animation.name = "Normal";
        clips.Normal_Animation.length = 0.2f;
        clips.Pressed_Animation.name = "Pressed";
        clips.Pressed_Animation.length = 0.2f;
        clips.Disabled_Animation.name = "Disabled";
        clips.Disabled_Animation.length = 0.2f;
        // The clips have different names because the tests tell the button's look by the name of
        // the playing clip.
        button->SetAnimations(clips);
        button->AddListener([this] { calls.push_back("first"); });
        button->AddListener([this] { calls.push_back("second"); });
    }

    static engine::PointerEventData With(PointerButton which) {
        engine::PointerEventData data;
        data.button = which;
        return data;
    }
    // The whole gesture in the order press, release, click. All three are sent even when the press
    // is refused, so the click has to make its own check.
    void Tap(PointerButton which = PointerButton::Primary) {
        button->OnPointerDown(With(which));
        button->OnPointerUp(With(which));
        button->OnPointerClick(With(which));
    }
    // Gives the name of the running clip, or an empty string when nothing plays.
    std::string Playing() const { return button->GetComponent<engine::Animation>()->GetPlayingClip(); }
};

TEST_F(NuboButtonTest, ClickPlaysSoundThenHapticThenListenersInOrder) {
    Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"sound 1", "haptic MediumImpact", "first", "second"}));
}

TEST_F(NuboButtonTest, AnyBlockerSwallowsClicksAndPresses) {
    NuboButton::AddBlocker("Rewarded");
    EXPECT_FALSE(button->Interactable());
    Tap();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(button->IsPressed());
    EXPECT_NE(Playing(), "Pressed");

    // The same name may be in the list twice. Each removal takes one entry, so after two additions
    // and one removal the button is still blocked.
    NuboButton::AddBlocker("Rewarded");
    NuboButton::RemoveBlocker("Rewarded");  // one of two removed: still blocked
    EXPECT_EQ(NuboButton::InputBlockers(), std::vector<std::string>{"Rewarded"});
    Tap();
    EXPECT_TRUE(calls.empty());

    NuboButton::RemoveBlocker("Interstitial");  // not there: nothing
    NuboButton::RemoveBlocker("Rewarded");
    EXPECT_TRUE(button->Interactable());
    Tap();
    // Four entries are one full click: sound, haptic and the two listeners.
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(NuboButtonTest, RemoveBlockerTakesTheLastEqualEntry) {
    for (const char* s : {"A", "B", "A", "C"}) NuboButton::AddBlocker(s);
    // From A, B, A, C the second A goes and A, B, C is left. Taking the first one would leave B,
    // A, C.
    NuboButton::RemoveBlocker("A");
    EXPECT_EQ(NuboButton::InputBlockers(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(NuboButtonTest, BlockerAddedBetweenPressAndClickStopsTheClick) {
    button->OnPointerDown(With(PointerButton::Primary));
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(Playing(), "Pressed");
    // Added with the press already accepted. The release still brings back the normal look, so the
    // button does not stay pressed, but the click checks the blockers again and is dropped.
    NuboButton::AddBlocker("Scene Handler");
    button->OnPointerUp(With(PointerButton::Primary));  // the release is not checked
    EXPECT_EQ(Playing(), "Normal");
    button->OnPointerClick(With(PointerButton::Primary));
    EXPECT_TRUE(calls.empty());
}

TEST_F(NuboButtonTest, OnlyThePrimaryButtonClicks) {
    Tap(PointerButton::Secondary);
    Tap(PointerButton::Middle);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(NuboButtonTest, InactiveOrOwnFlagOffDoesNothing) {
    // Two separate reasons, tried one at a time: first the button's own flag, then, with the flag
    // on again, an inactive object.
    button->SetInteractable(false);
    Tap();
    button->SetInteractable(true);
    button->GetGameObject()->SetActive(false);
    Tap();
    EXPECT_TRUE(calls.empty());
}

TEST_F(NuboButtonTest, OwnFlagChangesPlayTheirLookOnlyOnChange) {
    // Stops whatever clip is running, so that an empty name afterwards proves that no new clip was
    // started.
    button->GetComponent<engine::Animation>()->Stop();
    button->SetInteractable(true);  // unchanged: no clip
    EXPECT_EQ(Playing(), "");
    button->SetInteractable(false);
    EXPECT_EQ(Playing(), "Disabled");
    button->SetInteractable(true);
    EXPECT_EQ(Playing(), "Normal");
    button->GetComponent<engine::Animation>()->Stop();
    NuboButton::AddBlocker("Rewarded");  // blockers change no look
    EXPECT_EQ(Playing(), "");
}

TEST_F(NuboButtonTest, ListenersCanBeRemovedAndCleared) {
    // The id returned here is the handle for removal; the two listeners from SetUp must stay
    // untouched by it.
    const auto id = button->AddListener([this] { calls.push_back("third"); });
    button->RemoveListener(id);
    Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"sound 1", "haptic MediumImpact", "first", "second"}));
    calls.clear();
    // Clears the listeners only. Sound and haptic belong to the button and still come with each
    // click.
    button->ClearListeners();
    Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"sound 1", "haptic MediumImpact"}));
}

// Through the engine's event system: a full-screen button on an overlay canvas.
TEST_F(NuboButtonTest, TapsThroughTheEventSystemObeyTheBlockers) {
    // Fixes the screen size, so that the point 540, 960 used below is its centre.
    engine::Screen::SetResolution(1080, 1920);
    auto* canvasObject = engine::GameObject::CreateWithRect("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    auto* buttonObject = engine::GameObject::CreateWithRect("Play", canvasObject->GetTransform());
    buttonObject->GetRectTransform()->Stretch();
    // The raycaster needs a graphic to hit; without the image the tap would pass through the
    // button.
    buttonObject->AddComponent<engine::Image>();
    auto* play = buttonObject->AddComponent<NuboButton>();
    int clicks = 0;
    play->AddListener([&] { ++clicks; });
    // A frame follows each fed event, so that press and release are handled in separate frames as
    // with a real finger.
    auto tap = [&] {
        engine::Input::FeedPointerDown({540, 960});
        TickFrames(1);
        engine::Input::FeedPointerUp({540, 960});
        TickFrames(1);
    };
    tap();
    EXPECT_EQ(clicks, 1);
    NuboButton::AddBlocker("Interstitial");
    tap();
    EXPECT_EQ(clicks, 1);
    NuboButton::RemoveBlocker("Interstitial");
    tap();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace quorlin
