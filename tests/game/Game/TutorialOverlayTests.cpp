/*
 * Drives two tutorial overlays: a spotlight that closes on a press or on its target's click, and a
 * single-instance manager that lays an animated hand over a board position. Both fixtures build
 * their objects in code and then step frames by hand, because input, destruction and animator
 * states are checked only after a frame has run. The spotlight tests share one counter raised by
 * the closing callbacks, so a double or missing callback shows up as a wrong count. The manager
 * test builds its overlay from JSON and compares the hand with canvas coordinates on screens of
 * several shapes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "game/Game/GameplayComponentTypes.h"
#include "game/Game/GenericTutorialManager.h"
#include "game/Game/UITutorial.h"
#include "game/Modules/UI/NuboButton.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {

class UITutorialTest : public test::AppFixture {
protected:
    UITutorial* spotlight = nullptr;
    // Raised by the callbacks passed to EnableTutorial, so it counts reported closings, not calls
    // that opened the overlay.
    int closed = 0;

    void SetUp() override {
        AppFixture::SetUp();
        engine::GameObject* object = engine::GameObject::Create("Spotlight");
        spotlight = object->AddComponent<UITutorial>();
        // Starting inactive means that a true Shown() can only come from EnableTutorial switching
        // the object on.
        object->SetActive(false);
    }
    // The press and the release each get a frame of their own, so the overlay can see them as
    // separate events.
    void PressAnywhere() {
        engine::Input::FeedPointerDown({100, 100});
        TickFrames(1);
        engine::Input::FeedPointerUp({100, 100});
        TickFrames(1);
    }
    // Calls the button's handler directly and feeds no pointer input, which keeps a target click
    // apart from the press-anywhere route.
    static void Click(NuboButton& button) {
        engine::PointerEventData data;
        button.OnPointerClick(data);
    }
    bool Shown() const { return spotlight->GetGameObject()->ActiveSelf(); }
};

TEST_F(UITutorialTest, WithoutATargetTheFirstPressAnywhereClosesItOnce) {
    spotlight->EnableTutorial([this] { ++closed; }, nullptr);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(spotlight->IsActive());
    TickFrames(3);
    EXPECT_EQ(closed, 0) << "it waits for a press";
    PressAnywhere();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(spotlight->IsActive());
    EXPECT_EQ(closed, 1);
    // With the overlay already closed, another press must not run the callback a second time.
    PressAnywhere();
    EXPECT_EQ(closed, 1);
}

TEST_F(UITutorialTest, WithATargetOnlyItsClickClosesItAndTheButtonLetsItGo) {
    auto* button = engine::GameObject::Create("Target")->AddComponent<NuboButton>();
    // Counts a listener added before the overlay attaches its own; it shows that closing removes
    // just the overlay's listener and not all of them.
    int own = 0;
    button->AddListener([&own] { ++own; });
    spotlight->EnableTutorial([this] { ++closed; }, button);
    PressAnywhere();
    EXPECT_TRUE(Shown()) << "a press beside the target does not close it";
    EXPECT_EQ(closed, 0);
    Click(*button);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(own, 1);
    // The button's own listener stays; the spotlight's is gone.
    Click(*button);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(own, 2);
    // Opened again from its own closing action, it keeps working.
    spotlight->EnableTutorial(
        [this, button] {
            // The count is 1 from the first part, so this click makes it 2 and reopens the overlay
            // from inside its own callback. The next click makes it 3. Closing therefore has to be
            // finished before the callback runs, or its cleanup would undo the new opening.
            ++closed;
            if (closed == 2) spotlight->EnableTutorial([this] { ++closed; }, button);
        },
        button);
    Click(*button);
    EXPECT_TRUE(Shown());
    Click(*button);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(closed, 3);
}

TEST_F(UITutorialTest, ATargetThatIsGoneLeavesAPressAnywhereToCloseIt) {
    auto* button = engine::GameObject::Create("Target")->AddComponent<NuboButton>();
    spotlight->EnableTutorial([this] { ++closed; }, button);
    // The frame after Destroy lets the target really go. The overlay was opened for that target
    // and must fall back to any press, or nothing could ever close it.
    engine::GameObject::Destroy(button->GetGameObject());
    TickFrames(1);
    PressAnywhere();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(closed, 1);
}

class GenericTutorialManagerTest : public test::AppFixture {
protected:
    // The overlay's JSON names its manager component by string, so the game's types are registered
    // before a template is built.
    void SetUp() override {
        AppFixture::SetUp();
        GameplayComponentTypes::Register();
    }
    // The manager's "hand" and "disableObjects" entries refer to the children by name. Both
    // anchors of the hand sit at the lower left corner, so its anchored position can be compared
    // directly with canvas coordinates measured from there.
    static engine::GameObject* BuildOverlay(const std::string& name) {
        auto tree = nlohmann::json::parse(R"({
            "components": [{"type": "RectTransform"},
                           {"type": "GenericTutorialManager", "hand": "Hand", "disableObjects": ["Dim"]}],
            "children": [
                {"name": "Dim", "components": [{"type": "RectTransform"}]},
                {"name": "Hand", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0]},
                                                {"type": "Animator", "controller": "Animators/GenericTutorialHand"}]}
            ]})");
        tree["name"] = name;
        return engine::Templates::Build(tree);
    }
    static engine::Camera* MainCamera() {
        engine::GameObject* object = engine::GameObject::Create("Camera");
        object->SetTag("MainCamera");
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(8);
        // The camera stands 10 units from the z = 0 plane, the same depth that the viewport points
        // of the cases carry.
        object->GetTransform()->SetPosition({0, 0, -10});
        return camera;
    }
    static bool Active(engine::GameObject* root, const char* child) {
        return root->GetTransform()->Find(child)->GetGameObject()->ActiveSelf();
    }
};

TEST_F(GenericTutorialManagerTest, OneInstanceItsHandFollowsTheViewOfABoardPositionAndPlaysTheAction) {
    engine::Camera* camera = MainCamera();
    engine::GameObject* first = BuildOverlay("First");
    ASSERT_EQ(GenericTutorialManager::Instance(), first->GetComponent<GenericTutorialManager>());
    // The JSON marks neither child inactive, so it is the manager that hides both on start.
    EXPECT_FALSE(Active(first, "Dim"));
    EXPECT_FALSE(Active(first, "Hand"));
    // A second one goes at once; the first stays the instance.
    BuildOverlay("Second");
    TickFrames(1);
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
    GenericTutorialManager& manager = *GenericTutorialManager::Instance();
    ASSERT_EQ(&manager, first->GetComponent<GenericTutorialManager>());

    struct Case {
        int width, height;
        engine::Vector3 viewport;
        GridTutorialActionType action;
        const char* state;
        engine::Vector2 hand;  // canvas units from the lower left corner
    };
    // On the reference screen the canvas is 1080 x 1920; on a wider one it
    // keeps its height and grows wider, on a taller one it keeps its width.
    const std::vector<Case> cases{
        {1080, 1920, {0.5f, 0.5f, 10}, GridTutorialActionType::Tap, "GenericTutorialTap", {540, 960}},
        {1080, 1920, {0.75f, 0.25f, 10}, GridTutorialActionType::LeftSwipe, "GenericTutorialSwipeLeft", {810, 480}},
        {1440, 1920, {0.25f, 0.5f, 10}, GridTutorialActionType::RightSwipe, "GenericTutorialSwipeRight", {360, 960}},
        {1080, 2400, {0.5f, 0.1f, 10}, GridTutorialActionType::UpSwipe, "GenericTutorialSwipeUp", {540, 240}},
        {1080, 1920, {0.5f, 1.0f, 10}, GridTutorialActionType::DownSwipe, "GenericTutorialSwipeDown", {540, 1920}},
    };
    for (const Case& c : cases) {
        engine::Screen::SetResolution(c.width, c.height);
        // Computed after the resolution is set, because the visible width depends on the screen's
        // shape. EnableHand has to undo this conversion: on 1440 x 1920 a viewport x of 0.25 comes
        // back as 0.25 * 1440 = 360.
        const engine::Vector3 world = camera->ViewportToWorldPoint(c.viewport);
        manager.EnableHand(world, c.action);
        EXPECT_TRUE(Active(first, "Dim"));
        ASSERT_TRUE(Active(first, "Hand"));
        engine::GameObject* hand = manager.hand();
        // Read before any frame runs, so EnableHand must place the hand at once; the animator gets
        // one frame to enter its state.
        const engine::Vector2 at = hand->GetRectTransform()->GetAnchoredPosition();
        EXPECT_NEAR(at.x, c.hand.x, 0.5f) << c.state << " on " << c.width << "x" << c.height;
        EXPECT_NEAR(at.y, c.hand.y, 0.5f) << c.state << " on " << c.width << "x" << c.height;
        TickFrames(1);
        EXPECT_EQ(hand->GetComponent<engine::Animator>()->GetCurrentStateName(), c.state);
        manager.DisableHand();
        EXPECT_FALSE(Active(first, "Dim"));
        EXPECT_FALSE(Active(first, "Hand"));
    }
    engine::GameObject::Destroy(first);
    TickFrames(1);
    // The static instance must not outlive its object.
    EXPECT_EQ(GenericTutorialManager::Instance(), nullptr);
}

}  // namespace
}  // namespace quorlin
