/*
 * Checks the two counters the engine keeps, one for visible changes and one for changes of the
 * hierarchy, along with two things that must keep up with changes: the placing of a camera canvas
 * and the look-up of the main camera. A fixture builds one small scene and lets it settle. Four of
 * the five tests then walk a table of named changes and compare counters or scene state around
 * each. The rows run in order on the same scene, so a row starts from what the earlier ones left,
 * and moving or inserting one can alter what the next proves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/ChangeCounter.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "tests/support/AppFixture.h"

namespace {
using engine::ChangeCounter;
using engine::GameObject;
using quorlin::test::AppFixture;

// A small scene with one of everything the host draws: a camera, a mesh and
// a sprite in the world, a canvas seen by the camera with a group, an image,
// a text and a slider.
class ChangeCounterTest : public AppFixture {
protected:
    // Builds the scene from the top down: the camera before the canvas that is given it, and the
    // canvas before its children, because the later steps take pointers from the earlier ones.
    void SetUp() override {
        AppFixture::SetUp();
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        mesh = GameObject::Create("Seat")->AddComponent<engine::MeshRenderer>();
        // The material colour case reaches for the shared material in slot 0, so the mesh needs
        // one from the start.
        mesh->SetSharedMaterial(std::make_shared<engine::Material>());
        sprite = GameObject::Create("Rail")->AddComponent<engine::SpriteRenderer>();
        GameObject* canvasObject = GameObject::CreateWithRect("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        group = canvasObject->AddComponent<engine::CanvasGroup>();
        image = GameObject::CreateWithRect("Image", canvasObject->GetTransform())->AddComponent<engine::Image>();
        text = GameObject::CreateWithRect("Label", canvasObject->GetTransform())->AddComponent<engine::Text>();
        GameObject* sliderObject = GameObject::CreateWithRect("Slider", canvasObject->GetTransform());
        slider = sliderObject->AddComponent<engine::Slider>();
        slider->SetFillRect(GameObject::CreateWithRect("Fill", sliderObject->GetTransform())->GetRectTransform());
        // Two frames let the canvas place itself, so that its first fitting is over before a test
        // reads a counter.
        TickFrames(2);
    }

    // Borrowed pointers into the scene: the tests never delete them, and a pointer is dead once
    // its object has been destroyed.
    engine::Camera* camera = nullptr;
    engine::MeshRenderer* mesh = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
    engine::Slider* slider = nullptr;
};

// Every kind of change the picture can show is counted once it really
// changes something, and storing the same value again is not a change: a
// missed count leaves a stale picture on screen, a false one keeps an idle
// window busy.
TEST_F(ChangeCounterTest, EveryVisibleChangeIsCountedAndTheSameValueAgainIsNot) {
    // A row of the table: the name shown on failure, and the change itself, which is run twice.
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The values have to differ from what the scene holds when their row comes up. The local
    // rotation of (0, 45, 0), for example, follows a rotation to (0, 0, 90), so it is a real
    // change.
    const std::vector<Case> cases = {
        {"position",
         [&] {
             mesh->GetTransform()->SetPosition({1, 2, 0});
         }},
        {"local position",
         [&] {
             sprite->GetTransform()->SetLocalPosition({0, 3, 0});
         }},
        {"rotation",
         [&] {
             mesh->GetTransform()->SetEulerAngles({0, 0, 90});
         }},
        {"local rotation",
         [&] {
             mesh->GetTransform()->SetLocalEulerAngles({0, 45, 0});
         }},
        {"scale",
         [&] {
             mesh->GetTransform()->SetLocalScale({2, 2, 2});
         }},
        {"anchored position",
         [&] {
             image->GetRectTransform()->SetAnchoredPosition({10, 20});
         }},
        {"size",
         [&] {
             image->GetRectTransform()->SetSizeDelta({300, 40});
         }},
        {"anchors",
         [&] {
             image->GetRectTransform()->SetAnchorMax({1, 1});
         }},
        {"pivot",
         [&] {
             image->GetRectTransform()->SetPivot({0, 0});
         }},
        {"image colour",
         [&] {
             image->SetColor({1, 0, 0, 1});
         }},
        {"sprite", [&] { image->SetSprite("Panel"); }},
        {"fill", [&] { image->SetFillAmount(0.5f); }},
        {"image type", [&] { image->SetType(engine::Image::ImageType::Filled); }},
        {"text", [&] { text->SetText("Level 2"); }},
        {"font size", [&] { text->SetFontSize(80); }},
        {"font style", [&] { text->SetFontStyle(engine::Text::FontStyle::Bold); }},
        {"group alpha", [&] { group->SetAlpha(0.5f); }},
        {"sorting order", [&] { canvas->SetSortingOrder(20); }},
        {"slider value", [&] { slider->SetValue(0.7f); }},
        {"camera size", [&] { camera->SetOrthographicSize(9); }},
        {"camera background",
         [&] {
             camera->SetBackgroundColor({0, 0, 0, 1});
         }},
        {"material colour",
         [&] {
             mesh->GetSharedMaterial(0)->SetColor({0, 1, 0, 1});
         }},
        {"mesh size",
         [&] {
             mesh->SetSize({2, 2, 1});
         }},
        {"sprite colour",
         [&] {
             sprite->SetColor({0, 0, 1, 1});
         }},
        {"renderer order", [&] { sprite->SetSortingOrder(3); }},
        {"screen size", [&] { engine::Screen::SetResolution(720, 1280); }},
        {"activity", [&] { image->GetGameObject()->SetActive(false); }},
        {"enabled", [&] { text->SetEnabled(false); }},
        {"sibling order", [&] { text->GetTransform()->SetAsFirstSibling(); }},
    };
    // No frame is run between the readings, so the setter itself has to do the counting. The last
    // row works because the label is created after the image: the first call moves it to the
    // front, the second finds it there already.
    for (const Case& c : cases) {
        const uint64_t before = ChangeCounter::Visible();
        c.change();
        // Greater, not greater by one: a single change may be counted several times.
        EXPECT_GT(ChangeCounter::Visible(), before) << c.what;
        // Read afresh after the first change, so the second call is measured alone.
        const uint64_t changed = ChangeCounter::Visible();
        c.change();
        EXPECT_EQ(ChangeCounter::Visible(), changed) << c.what << " again";
    }
}

// Frames with nothing moving leave the count alone, although canvases fit
// themselves to the screen every frame.
TEST_F(ChangeCounterTest, IdleFramesCountNothingAndAMovingTweenCountsEveryFrame) {
    const uint64_t idle = ChangeCounter::Visible();
    TickFrames(30);
    EXPECT_EQ(ChangeCounter::Visible(), idle);

    // A value driven frame by frame.
    uint64_t last = ChangeCounter::Visible();
    // Starting at 1 and rising by one, each frame stores an x that differs from the frame before;
    // a repeated value would not count.
    for (int frame = 1; frame <= 5; ++frame) {
        image->GetRectTransform()->SetAnchoredPosition({static_cast<float>(frame), 0});
        TickFrames(1);
        EXPECT_GT(ChangeCounter::Visible(), last) << "frame " << frame;
        // Moving the mark up makes each frame prove its own count; one big jump in the first frame
        // would not satisfy the others.
        last = ChangeCounter::Visible();
    }
}

// A canvas seen by a camera is placed again in the frame after whatever it is
// placed by changes (a canvas skips the placing while nothing visible has
// changed); afterwards placing it once more changes nothing.
TEST_F(ChangeCounterTest, ACameraCanvasFollowsItsCameraTheScreenAndItsOwnSettings) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    engine::Transform* cameraAt = camera->GetTransform();
    // Each row alters something the placing depends on, and the alterations add up on the same
    // camera and canvas.
    const std::vector<Case> cases = {
        {"camera moved",
         [&] {
             cameraAt->SetPosition({3, -2, -10});
         }},
        {"camera turned",
         [&] {
             cameraAt->SetEulerAngles({0, 0, 30});
         }},
        {"camera size", [&] { camera->SetOrthographicSize(7); }},
        {"screen size", [&] { engine::Screen::SetResolution(1280, 720); }},
        {"plane distance", [&] { canvas->SetPlaneDistance(4); }},
        {"camera parented",
         [&] {
             // The false keeps the camera's local position under its new parent. The rig stands at
             // y = 5 without rotation, so the camera goes from (3, -2, -10) to (3, 3, -10) in the
             // world, and the canvas must notice a move that came from the parent.
             GameObject* rig = GameObject::Create("Rig");
             rig->GetTransform()->SetPosition({0, 5, 0});
             cameraAt->SetParent(rig->GetTransform(), false);
         }},
    };
    engine::RectTransform* placed = canvas->GetGameObject()->GetRectTransform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Four values are kept because the rows do not all show in the same one: a turned camera
        // shows in the angles, for instance. A difference in one of them is enough below.
        const engine::Vector3 position = placed->GetPosition();
        const engine::Vector3 scale = placed->GetLocalScale();
        const engine::Vector3 angles = placed->GetEulerAngles();
        const engine::Vector2 size = placed->GetSizeDelta();
        c.change();
        // The canvas gets a single frame to catch up.
        TickFrames(1);
        EXPECT_TRUE(placed->GetPosition() != position || placed->GetLocalScale() != scale ||
                    placed->GetEulerAngles() != angles || placed->GetSizeDelta() != size)
            << "the canvas did not move with the change";
        const uint64_t settled = ChangeCounter::Visible();
        // Placing by hand right after the frame is a probe: had the frame left the canvas slightly
        // off, this call would correct it and raise the count.
        canvas->Refresh();
        EXPECT_EQ(ChangeCounter::Visible(), settled) << "the frame left the canvas where it belongs";
        TickFrames(3);
        EXPECT_EQ(ChangeCounter::Visible(), settled) << "idle frames";
    }
}

// What look-ups by type and tag depend on is counted apart: moving things
// about is not a change of the hierarchy.
TEST_F(ChangeCounterTest, ObjectsAndComponentsComingGoingAndSwitchingAreHierarchyChanges) {
    // A bare object with nothing to draw. Moving it still has to count as visible, so the counter
    // does not depend on a renderer being there.
    GameObject* extra = GameObject::Create("Extra");
    struct Case {
        const char* what;
        std::function<void()> change;
        // Whether the hierarchy counter is expected to rise; the visible one must rise either way.
        bool hierarchy;
    };
    // The order matters: activate undoes deactivate and enable undoes disable, so both have
    // something to switch, and destroy comes last because other rows still use the extra object.
    const std::vector<Case> cases = {
        {"move",
         [&] {
             extra->GetTransform()->SetPosition({4, 0, 0});
         },
         false},
        {"colour",
         [&] {
             image->SetColor({0.5f, 0.5f, 0.5f, 1});
         },
         false},
        {"create", [&] { GameObject::Create("Another"); }, true},
        {"add component", [&] { extra->AddComponent<engine::SpriteRenderer>(); }, true},
        {"deactivate", [&] { extra->SetActive(false); }, true},
        {"activate", [&] { extra->SetActive(true); }, true},
        {"disable", [&] { camera->SetEnabled(false); }, true},
        {"enable", [&] { camera->SetEnabled(true); }, true},
        {"tag", [&] { extra->SetTag("Player"); }, true},
        {"parent", [&] { extra->GetTransform()->SetParent(mesh->GetTransform()); }, true},
        {"destroy", [&] { GameObject::Destroy(extra); }, true},
    };
    for (const Case& c : cases) {
        const uint64_t hierarchy = ChangeCounter::Hierarchy(), visible = ChangeCounter::Visible();
        // No frame follows the change, so Destroy has to count at the moment it is called.
        c.change();
        // Comparing two truth values makes a row fail both when a hierarchy change is missed and
        // when a mere move or colour is taken for one.
        EXPECT_EQ(ChangeCounter::Hierarchy() > hierarchy, c.hierarchy) << c.what;
        EXPECT_GT(ChangeCounter::Visible(), visible) << c.what << ": a hierarchy change is also a visible one";
    }
}

// The main camera is remembered between look-ups; whatever makes another
// camera (or none) the main one is seen at the next look-up.
TEST_F(ChangeCounterTest, TheMainCameraIsAlwaysTheOneAFreshLookUpWouldFind) {
    // The reference answer, searched anew at each call: the first camera with the tag, in the
    // order the look-up returns them. Cameras that are disabled or sit on inactive objects are
    // left out of that look-up, which the rows below rely on.
    auto fresh = []() -> engine::Camera* {
        for (engine::Camera* c : GameObject::FindObjectsOfType<engine::Camera>())
            if (c->CompareTag("MainCamera")) return c;
        return nullptr;
    };
    GameObject* secondObject = GameObject::Create("Second Camera");
    engine::Camera* second = secondObject->AddComponent<engine::Camera>();
    struct Case {
        const char* what;
        std::function<void()> change;
        engine::Camera* expected;
    };
    // With the first camera disabled and the second untagged there is no main camera; tagging the
    // second makes it the main one; enabling the first takes the role back, since it is found
    // earlier. The expected pointers are copied when the table is built, and no row after the
    // destruction touches the second camera.
    const std::vector<Case> cases = {
        {"the first tagged", [] {}, camera},
        {"the second is untagged", [&] { secondObject->SetTag("Untagged"); }, camera},
        {"the first disabled", [&] { camera->SetEnabled(false); }, nullptr},
        {"the second tagged", [&] { secondObject->SetTag("MainCamera"); }, second},
        {"the first enabled again comes first", [&] { camera->SetEnabled(true); }, camera},
        {"the first's object inactive", [&] { camera->GetGameObject()->SetActive(false); }, second},
        {"the first's object active", [&] { camera->GetGameObject()->SetActive(true); }, camera},
        {"the first's tag taken away", [&] { camera->GetGameObject()->SetTag("Untagged"); }, second},
        // Gone at the end of the frame.
        {"the second destroyed",
         [&] {
             GameObject::Destroy(secondObject);
             TickFrames(1);
         },
         nullptr},
        {"the first tagged again", [&] { camera->GetGameObject()->SetTag("MainCamera"); }, camera},
    };
    for (const Case& c : cases) {
        c.change();
        // One check pins the answer by hand, the other compares it with a new search, so a stale
        // memory shows up, and so does a search that is itself wrong.
        EXPECT_EQ(engine::Camera::Main(), c.expected) << c.what;
        EXPECT_EQ(engine::Camera::Main(), fresh()) << c.what;
    }
    // Destroyed at once with no frame in between, so the remembered pointer has to be dropped
    // immediately. The camera member must not be used from here on.
    GameObject::DestroyImmediate(camera->GetGameObject());
    EXPECT_EQ(engine::Camera::Main(), nullptr);
    GameObject* third = GameObject::Create("Third Camera");
    // The tag goes on while the object has no camera yet, so adding the component is what must
    // replace the remembered answer of none.
    third->SetTag("MainCamera");
    engine::Camera* thirdCamera = third->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(), thirdCamera);
}

}  // namespace
