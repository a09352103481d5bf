#include <gtest/gtest.h>

#include <string>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "tests/support/AppFixture.h"

namespace {
using engine::Canvas;
using engine::GameObject;
using engine::Image;
using engine::Vector2;
using quorlin::test::AppFixture;

class UiRaycast : public AppFixture {
protected:
    engine::Camera* camera = nullptr;

    void SetUp() override {
        AppFixture::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
    }

    Canvas* MakeCanvas(const std::string& name, const std::string& layer, int order, float plane = 10,
                       bool raycaster = true) {
        GameObject* go = GameObject::CreateWithRect(name);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetWorldCamera(camera);
        canvas->SetPlaneDistance(plane);
        canvas->SetSortingLayerName(layer);
        canvas->SetSortingOrder(order);
        if (raycaster) go->AddComponent<engine::GraphicRaycaster>();
        return canvas;
    }
    // A square centred at an anchored position of its parent's centre.
    Image* MakeImage(engine::Component* parent, const std::string& name, Vector2 at = {0, 0},
                     Vector2 size = {400, 400}) {
        GameObject* go = GameObject::CreateWithRect(name, parent->GetTransform());
        go->SetTag(name);
        go->GetRectTransform()->SetAnchoredPosition(at);
        go->GetRectTransform()->SetSizeDelta(size);
        return go->AddComponent<Image>();
    }
    std::string Top(Vector2 screen) {
        engine::RaycastResult r;
        return engine::EventSystem::Raycast(screen, r) ? r.gameObject->GetTag() : "";
    }
    static constexpr Vector2 kCentre{540, 960};
};

TEST_F(UiRaycast, TheTopmostTargetWinsBySortingLayerThenOrderThenDrawingOrder) {
    Canvas* screens = MakeCanvas("Screens", "Screens", 0);
    Canvas* popup = MakeCanvas("Popup", "Default", 50);
    MakeImage(screens, "screen");
    MakeImage(popup, "popup");
    // "Screens" draws over "Default" whatever the orders.
    EXPECT_EQ(Top(kCentre), "screen");

    Canvas* above = MakeCanvas("Above", "Screens", 10);
    MakeImage(above, "above");
    EXPECT_EQ(Top(kCentre), "above");

    // Inside one canvas the later sibling is drawn, and hit, on top; a child
    // over its parent.
    Image* first = MakeImage(above, "first");
    MakeImage(first, "child", {0, 0}, {100, 100});
    EXPECT_EQ(Top(kCentre), "child");
    EXPECT_EQ(Top({540 + 150, 960}), "first");

    // A nested canvas that overrides sorting leaves its parent's order.
    GameObject* nested = GameObject::CreateWithRect("Nested", screens->GetTransform());
    auto* nestedCanvas = nested->AddComponent<Canvas>();
    nested->AddComponent<engine::GraphicRaycaster>();
    MakeImage(nestedCanvas, "nested", {0, 0}, {100, 100});
    EXPECT_EQ(Top(kCentre), "child");  // without override: at the Screens/0 canvas's order
    nestedCanvas->SetOverrideSorting(true);
    nestedCanvas->SetSortingLayerName("Screens");
    nestedCanvas->SetSortingOrder(20);
    EXPECT_EQ(Top(kCentre), "nested");

    // The full list runs topmost first; outside every image nothing is hit.
    auto all = engine::EventSystem::RaycastAll(kCentre);
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all.back().gameObject->GetTag(), "popup");
    EXPECT_EQ(Top({10, 10}), "");
}

TEST_F(UiRaycast, CanvasGroupsTargetsAndRaycastersDecideWhatBlocks) {
    Canvas* back = MakeCanvas("Back", "Default", 0);
    Canvas* front = MakeCanvas("Front", "Default", 5);
    MakeImage(back, "back");
    Image* blocker = MakeImage(front, "blocker");
    EXPECT_EQ(Top(kCentre), "blocker");

    // A transparent image still blocks (the usual input blocker).
    blocker->SetAlpha(0);
    EXPECT_EQ(Top(kCentre), "blocker");

    auto* group = front->GetGameObject()->AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(Top(kCentre), "back");

    // A group that ignores the groups above it blocks again.
    auto* inner = blocker->GetGameObject()->AddComponent<engine::CanvasGroup>();
    inner->SetIgnoreParentGroups(true);
    EXPECT_EQ(Top(kCentre), "blocker");
    inner->SetIgnoreParentGroups(false);
    EXPECT_EQ(Top(kCentre), "back");
    group->SetBlocksRaycasts(true);

    blocker->SetRaycastTarget(false);
    EXPECT_EQ(Top(kCentre), "back");
    blocker->SetRaycastTarget(true);

    // A canvas without an enabled ray caster is never hit.
    front->GetGameObject()->GetComponent<engine::GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(Top(kCentre), "back");

    engine::Input::FeedPointerMove(kCentre);
    TickFrames(1);
    EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject());
    back->GetGameObject()->SetActive(false);
    EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject());
}

TEST_F(UiRaycast, ImagesMapToScreenPixelsInCameraAndOverlayCanvases) {
    Canvas* canvas = MakeCanvas("C", "Default", 0);
    Image* img = MakeImage(canvas, "img", {100, -200}, {100, 50});
    engine::Vector3 c[4];
    ASSERT_TRUE(img->ScreenCorners(c));
    EXPECT_NEAR(c[0].x, 590, 0.01);
    EXPECT_NEAR(c[0].y, 735, 0.01);
    EXPECT_NEAR(c[2].x, 690, 0.01);
    EXPECT_NEAR(c[2].y, 785, 0.01);

    // Half the pixels, same layout: the canvas scales with the screen.
    engine::Screen::SetResolution(540, 960);
    ASSERT_TRUE(img->ScreenCorners(c));
    EXPECT_NEAR(c[0].x, 295, 0.01);
    EXPECT_NEAR(c[0].y, 367.5, 0.01);

    // A wider screen grows the canvas sideways; the centre stays the centre.
    engine::Screen::SetResolution(1920, 1920);
    EXPECT_NEAR(canvas->GetGameObject()->GetRectTransform()->GetSize().x, 1920, 0.01);
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    ASSERT_TRUE(img->ScreenCorners(c));
    EXPECT_NEAR(c[0].x, 960 + 50, 0.01);
    EXPECT_EQ(Top({960 + 100, 960 - 200}), "img");
}

TEST_F(UiRaycast, ClicksGoToTheButtonUnderThePointer) {
    Canvas* canvas = MakeCanvas("C", "Default", 0);
    Image* img = MakeImage(canvas, "button");
    auto* button = img->GetGameObject()->AddComponent<engine::Button>();
    Image* label = MakeImage(img, "label", {0, 0}, {100, 100});  // a child takes the hit, the button the click
    (void)label;
    int clicks = 0;
    std::vector<int> downs;
    auto h1 = button->OnClick().Subscribe([&] { ++clicks; });
    auto h2 = button->PointerDown().Subscribe([&](const engine::PointerEventData& d) { downs.push_back(d.pointerId); });

    using engine::Input;
    Input::FeedPointerDown(kCentre);
    Input::FeedPointerUp(kCentre);
    TickFrames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, std::vector<int>{-1});

    // Released elsewhere: no click.
    Input::FeedPointerDown(kCentre);
    Input::FeedPointerUp({10, 10});
    TickFrames(2);
    EXPECT_EQ(clicks, 1);

    // The secondary button presses but never clicks.
    Input::FeedPointerDown(kCentre, engine::PointerButton::Secondary);
    Input::FeedPointerUp(kCentre, engine::PointerButton::Secondary);
    TickFrames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, (std::vector<int>{-1, -1, -2}));

    // A group that is not interactable stops the click, not the hit.
    auto* group = canvas->GetGameObject()->AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    Input::FeedPointerDown(kCentre);
    Input::FeedPointerUp(kCentre);
    TickFrames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->Press());
    group->SetInteractable(true);
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(clicks, 2);
}

}  // namespace
