/*
 * Checks how a camera converts between viewport, screen and world points, how rays sent through it
 * pick colliders by layer, and how fed input shows up frame by frame. The fixture's helpers build
 * the scene: a camera at z = -10 looking along +z, and boxes placed on that line. A depth of 10
 * therefore lands on the plane z = 0, which most of the expected numbers build on. Input needs no
 * scene, only ticks of the frame loop between feeding and asking.
 */
#include <gtest/gtest.h>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LayerMask.h"
#include "engine/Physics.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "tests/support/AppFixture.h"

namespace {
using engine::GameObject;
using engine::LayerMask;
using engine::Vector3;
using quorlin::test::AppFixture;

class CameraAndPhysics : public AppFixture {
protected:
    engine::Camera* MakeCamera() {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->GetTransform()->SetPosition({0, 0, -10});
        auto* cam = go->AddComponent<engine::Camera>();
        // Half the visible height: the view is 16 units high whatever the shape of the screen, and
        // only its width follows the aspect.
        cam->SetOrthographicSize(8);
        return cam;
    }
    // The collider keeps its default size. The ray test counts on it reaching 0.5 units from its
    // centre, toward the camera and to each side.
    engine::BoxCollider* Box(const char* name, const char* layer, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(LayerMask::NameToLayer(layer));
        go->GetTransform()->SetPosition(at);
        return go->AddComponent<engine::BoxCollider>();
    }
};

TEST_F(CameraAndPhysics, ScreenViewportAndWorldPointsConvertBothWays) {
    engine::Camera* cam = MakeCamera();
    ASSERT_EQ(engine::Camera::Main(), cam);
    // 16 world units from bottom to top, 9 across on a 1080 x 1920 screen.
    const Vector3 topRight = cam->ViewportToWorldPoint({1, 1, 10});
    EXPECT_NEAR(topRight.x, 4.5, 1e-4);
    EXPECT_NEAR(topRight.y, 8, 1e-4);
    EXPECT_NEAR(topRight.z, 0, 1e-4);
    // The left edge gives x = 0 and the middle of 1920 pixels gives y = 960; z is the depth from
    // the camera, 0 - (-10) = 10.
    const Vector3 s = cam->WorldToScreenPoint({-4.5f, 0, 0});
    EXPECT_NEAR(s.x, 0, 1e-3);
    EXPECT_NEAR(s.y, 960, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-4);
    // 270 / 1080 is a quarter of the width, -4.5 + 0.25 * 9 = -2.25; 1440 / 1920 is three quarters
    // of the height, -8 + 0.75 * 16 = 4.
    const Vector3 back = cam->ScreenToWorldPoint({270, 1440, 10});
    EXPECT_NEAR(back.x, -2.25, 1e-4);
    EXPECT_NEAR(back.y, 4, 1e-4);

    // On a square screen the view is as wide as it is high, so the right edge moves from 4.5 to 8.
    engine::Screen::SetResolution(1000, 1000);
    EXPECT_NEAR(cam->ViewportToWorldPoint({1, 0.5f, 10}).x, 8, 1e-4);
    cam->GetGameObject()->SetActive(false);
    EXPECT_EQ(engine::Camera::Main(), nullptr);
}

TEST_F(CameraAndPhysics, ARayWithALayerMaskHitsTheNearestColliderOfThoseLayersOnly) {
    engine::Camera* cam = MakeCamera();
    // Along the view: a person in front of a tile, a seat in front of both.
    auto* seat = Box("seat", "Seat", {0, 0, -2});
    auto* person = Box("person", "Person", {0, 0, -1});
    auto* tile = Box("tile", "Tile", {0, 0, 0});
    auto* farTile = Box("far tile", "Tile", {0, 0, 3});
    (void)seat;

    // The middle of the screen, so the ray runs along x = y = 0 through all four boxes.
    const engine::Ray ray = cam->ScreenPointToRay({540, 960});
    engine::RaycastHit hit;
    // Seat and person are nearer but outside the mask, and of the two tiles the nearer one must
    // win.
    ASSERT_TRUE(engine::Physics::Raycast(ray, hit, 100, LayerMask::GetMask({"Tile"})));
    EXPECT_EQ(hit.collider, tile);
    EXPECT_NEAR(hit.distance, 9.5f - 0.3f, 1e-4);  // from the near plane to the tile's front face
    ASSERT_TRUE(engine::Physics::Raycast(ray, hit, 100, LayerMask::GetMask({"Person", "Tile"})));
    EXPECT_EQ(hit.collider, person);

    // Disabled colliders, inactive objects and the max distance all count.
    person->SetEnabled(false);
    tile->GetGameObject()->SetActive(false);
    ASSERT_TRUE(engine::Physics::Raycast(ray, hit, 100, LayerMask::GetMask({"Person", "Tile"})));
    EXPECT_EQ(hit.collider, farTile);
    // The front of the far tile is at z = 2.5, 12.2 units from the ray's start at z = -9.7, so a
    // reach of 5 falls short.
    EXPECT_FALSE(engine::Physics::Raycast(ray, hit, 5, LayerMask::GetMask({"Person", "Tile"})));

    // A ray beside the boxes hits nothing; a scaled box widens.
    const engine::Ray aside = cam->ScreenPointToRay({540 + 120, 960});  // 1 world unit right
    // The near tile is still inactive, so only the far one could be hit, and it ends at x = 0.5.
    // Scaled by 3 it reaches x = 1.5 and covers the ray at x = 1.
    EXPECT_FALSE(engine::Physics::Raycast(aside, hit, 100, LayerMask::GetMask({"Tile"})));
    farTile->GetTransform()->SetLocalScale({3, 1, 1});
    EXPECT_TRUE(engine::Physics::Raycast(aside, hit, 100, LayerMask::GetMask({"Tile"})));
}

TEST_F(CameraAndPhysics, FedPointerEventsAppearOneChangePerFrame) {
    using engine::Input;
    // Both events are fed before a single frame runs. They come out one per frame, so a tap
    // shorter than a frame is still seen as a press and then a release, each with its own
    // position.
    Input::FeedPointerDown({10, 20});
    Input::FeedPointerUp({12, 20});
    EXPECT_FALSE(Input::GetPointerDown());  // not before the frame's input phase
    TickFrames(1);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::PointerPosition(), (engine::Vector2{10, 20}));
    TickFrames(1);
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_EQ(Input::PointerPosition(), (engine::Vector2{12, 20}));
    TickFrames(1);
    EXPECT_FALSE(Input::GetPointerUp());

    // A key and text are different kinds of input and arrive in the same frame; the text is gone
    // again one frame later.
    Input::FeedKeyDown(engine::KeyCode::Escape);
    Input::FeedText("ab");
    TickFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Escape));
    EXPECT_EQ(Input::InputString(), "ab");
    Input::FeedKeyUp(engine::KeyCode::Escape);
    TickFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(engine::KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(engine::KeyCode::Escape));
    EXPECT_EQ(Input::InputString(), "");
}

}  // namespace
