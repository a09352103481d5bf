/*
 * Drives UI controls the way a player would: pointer, text and key events are fed to Input, frames
 * are ticked so that they take effect, and then the control's value and the events it raised are
 * compared. The layout and drawing tests need no input; they force a rebuild or collect the scene
 * and check the geometry. The fixture's canvas is the root of the UI objects, and canvas points
 * pass through Screen before they are fed. Tests tick after feeding input, while direct calls such
 * as SetValue or AppendTyped are checked at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/ContentSizeFitter.h"
#include "engine/DescribeScene.h"
#include "engine/DrawList.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/GraphicRaycaster.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutRebuilder.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/RectTransformUtility.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/VerticalLayoutGroup.h"
#include "tests/support/AppFixture.h"

namespace {
using engine::GameObject;
using engine::Input;
using engine::RectTransform;
using engine::Vector2;
using quorlin::test::AppFixture;

// A camera canvas that fills the 1080 x 1920 screen one unit per pixel, so
// screen points and canvas points differ only by the centre offset.
class UiControls : public AppFixture {
protected:
    engine::Canvas* canvas = nullptr;
    // The base set-up runs before any object is created. The camera has to exist before the canvas
    // can be given it, and the plane distance of 10 matches the camera's 10 units back from the
    // origin.
    void SetUp() override {
        AppFixture::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<engine::Camera>();
        GameObject* go = GameObject::CreateWithRect("Canvas");
        canvas = go->AddComponent<engine::Canvas>();
        canvas->SetWorldCamera(camera);
        canvas->SetPlaneDistance(10);
        // Without a ray caster the canvas is never hit, and no tap would reach a control.
        go->AddComponent<engine::GraphicRaycaster>();
    }
    // A null parent means the canvas. The offset is measured from the parent's anchor, and the
    // Image gives the box something for the pointer to hit, so even an otherwise empty container
    // can receive presses.
    GameObject* Box(const std::string& name, engine::Transform* parent, Vector2 at, Vector2 size) {
        GameObject* go = GameObject::CreateWithRect(name, parent ? parent : canvas->GetTransform());
        go->GetRectTransform()->SetAnchoredPosition(at);
        go->GetRectTransform()->SetSizeDelta(size);
        go->AddComponent<engine::Image>();
        return go;
    }
    // Canvas point (origin at the centre) to screen point.
    static Vector2 Screen(Vector2 p) { return {p.x + 540, p.y + 960}; }
    // Press and release are queued together at the same point, and the frames that follow let the
    // control handle both before the test looks at it.
    void Tap(Vector2 canvasPoint) {
        Input::FeedPointerDown(Screen(canvasPoint));
        Input::FeedPointerUp(Screen(canvasPoint));
        TickFrames(2);
    }
};

TEST_F(UiControls, SliderFollowsThePointerAndMovesItsFill) {
    GameObject* go = Box("Slider", nullptr, {0, 0}, {400, 40});
    // The zero size delta leaves the fill's size entirely to its anchors, which the slider moves.
    GameObject* fill = Box("Fill", go->GetTransform(), {0, 0}, {0, 0});
    auto* slider = go->AddComponent<engine::Slider>();
    slider->SetFillRect(fill->GetRectTransform());
    slider->SetMaxValue(10);
    std::vector<float> seen;
    auto h = slider->OnValueChanged().Subscribe([&](float v) { seen.push_back(v); });

    // The slider spans x -200 to 200, so x 100 is (100 + 200) / 400 = 0.75 of the way, and with a
    // maximum of 10 the value is 7.5. The fill's right anchor takes the same 0.75, which makes it
    // 300 of the 400 units wide.
    Tap({100, 0});  // three quarters along
    EXPECT_FLOAT_EQ(slider->GetValue(), 7.5f);
    EXPECT_FLOAT_EQ(fill->GetRectTransform()->GetAnchorMax().x, 0.75f);
    EXPECT_FLOAT_EQ(fill->GetRectTransform()->GetSize().x, 300);

    slider->SetWholeNumbers(true);  // rounds the value: 8
    slider->SetValue(42);           // clamped: 10
    // The silent setter still changes the value, which is why 2 is absent from the list of events
    // but the normalized value is 2 / 10.
    slider->SetValueWithoutNotify(2);
    EXPECT_EQ(seen, (std::vector<float>{7.5f, 8, 10}));
    EXPECT_FLOAT_EQ(slider->GetNormalizedValue(), 0.2f);

    slider->SetInteractable(false);
    // The left end stands for 0, so a value still at 2 means the tap changed nothing.
    Tap({-200, 0});
    EXPECT_FLOAT_EQ(slider->GetValue(), 2);
}

TEST_F(UiControls, ToggleFlipsOnClickAndShowsItsCheckMark) {
    GameObject* go = Box("Toggle", nullptr, {0, 0}, {80, 80});
    GameObject* check = Box("Check", go->GetTransform(), {0, 0}, {40, 40});
    auto* toggle = go->AddComponent<engine::Toggle>();
    toggle->SetGraphic(check->GetComponent<engine::Image>());
    // Handing over the graphic brings it in line with the current state at once: the toggle starts
    // off, so the check mark is disabled before any click.
    EXPECT_FALSE(check->GetComponent<engine::Image>()->IsEnabled());
    std::vector<bool> seen;
    auto h = toggle->OnValueChanged().Subscribe([&](bool on) { seen.push_back(on); });
    Tap({0, 0});
    EXPECT_TRUE(toggle->GetIsOn());
    EXPECT_TRUE(check->GetComponent<engine::Image>()->IsEnabled());
    // The check mark is now enabled and covers the toggle's centre, so this click has to get from
    // the child to the toggle.
    Tap({0, 0});
    toggle->SetIsOn(false);  // no change, no event
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(UiControls, InputFieldFiltersTypingAndEndsItsEditOnce) {
    GameObject* go = Box("Field", nullptr, {0, 200}, {600, 100});
    GameObject* label = GameObject::CreateWithRect("Label", go->GetTransform());
    auto* text = label->AddComponent<engine::Text>();
    auto* field = go->AddComponent<engine::InputField>();
    field->SetTextComponent(text);
    field->SetCharacterValidation(engine::InputField::CharacterValidation::Integer);
    field->SetCharacterLimit(4);
    std::vector<std::string> ended;
    auto h = field->OnEndEdit().Subscribe([&](const std::string& t) { ended.push_back(t); });

    Input::FeedText("12");  // not editing yet: ignored
    TickFrames(1);
    EXPECT_EQ(field->GetText(), "");

    Tap({0, 200});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(engine::EventSystem::GetCurrentSelected(), go);
    // Integer validation works character by character: the leading minus and the digits pass, the
    // letter is dropped, and so is the second minus because it is no longer at the start. The
    // label mirrors the filtered text, not the raw input.
    Input::FeedText("-1a2-");
    TickFrames(1);
    EXPECT_EQ(field->GetText(), "-12");
    EXPECT_EQ(text->GetText(), "-12");
    // Three of the four places are taken, so only the 3 fits and the rest is dropped; the field
    // does not refuse the whole string.
    Input::FeedText("3456");
    TickFrames(1);
    EXPECT_EQ(field->GetText(), "-123");  // the limit
    Input::FeedKeyDown(engine::KeyCode::Backspace);
    TickFrames(1);
    EXPECT_EQ(field->GetText(), "-12");
    Input::FeedKeyUp(engine::KeyCode::Backspace);
    Input::FeedKeyDown(engine::KeyCode::Return);
    TickFrames(1);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"-12"});

    // A custom filter, and a press elsewhere ends the edit too.
    field->SetCharacterValidation(engine::InputField::CharacterValidation::None);
    // The filter sees one character at a time and returns whether to keep it. With 7 refused,
    // typing 78 onto -12 leaves -128, which is exactly at the limit of four.
    field->SetCharacterFilter([](const std::string&, char32_t c) { return c != '7'; });
    Input::FeedKeyUp(engine::KeyCode::Return);
    Tap({0, 200});
    field->AppendTyped("78");
    EXPECT_EQ(field->GetText(), "-128");
    // Nothing lies at this point, and the press alone takes the focus away and reports the text as
    // it stands.
    Tap({0, -600});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"-12", "-128"}));

    // Escape puts back the text the edit started with.
    Tap({0, 200});
    field->AppendTyped("9");
    EXPECT_EQ(field->GetText(), "-128");  // the limit again
    // The field is full, so typing changed nothing; setting the text directly makes a difference
    // that Escape can undo.
    field->SetText("1");
    Input::FeedKeyDown(engine::KeyCode::Escape);
    TickFrames(1);
    EXPECT_EQ(field->GetText(), "-128");
    EXPECT_EQ(ended.back(), "-128");
    // The edit before this one also ended with -128, so only the count shows that Escape raised an
    // event of its own.
    EXPECT_EQ(ended.size(), 3u);
}

TEST_F(UiControls, ScrollViewDragsItsContentWithinBoundsAndButtonsInsideDoNotClick) {
    GameObject* view = Box("View", nullptr, {0, 0}, {400, 400});
    view->AddComponent<engine::RectMask2D>();
    GameObject* content = Box("Content", view->GetTransform(), {0, 0}, {400, 1000});
    auto* rt = content->GetRectTransform();
    // Both anchors sit on the view's top edge and the pivot is the content's top, so the anchored
    // y is the distance scrolled down: 0 at the top and 1000 - 400 = 600 at the end.
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 1});
    // With anchors stretched across the view, the size delta is added to the view's width. The 400
    // given to Box would now make the content 800 wide, so it is set again with 0.
    rt->SetSizeDelta({0, 1000});
    rt->SetAnchoredPosition({0, 0});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetContent(rt);
    // Without inertia the content does not glide on after the release, so its position can be
    // compared with the pointer's path.
    scroll->SetInertia(false);
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1);

    // A button in the content: a drag that starts on it scrolls and does not click.
    GameObject* item = Box("Item", content->GetTransform(), {0, 400}, {200, 100});  // at y 100 in the view
    auto* button = item->AddComponent<engine::Button>();
    int clicks = 0;
    auto h = button->OnClick().Subscribe([&] { ++clicks; });
    Input::FeedPointerDown(Screen({0, 100}));
    TickFrames(1);
    // Ten steps of 30 move the pointer 300 up, with a frame for each, so the drag is seen as
    // movement rather than one jump. The content follows the full 300 although the pointer leaves
    // the view at y 200, and the normalized position becomes 1 - 300 / 600 = 0.5.
    for (int i = 1; i <= 10; ++i) {
        Input::FeedPointerMove(Screen({0, 100.0f + 30 * i}));
        TickFrames(1);
    }
    Input::FeedPointerUp(Screen({0, 400}));
    TickFrames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(rt->GetAnchoredPosition().y, 300, 1e-3);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.5f, 1e-4);

    // Far beyond the end: held at the bottom.
    scroll->MoveContent({0, 5000});
    EXPECT_NEAR(rt->GetAnchoredPosition().y, 600, 1e-3);
    // This also brings the item back to y 100 for the tap below.
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(rt->GetAnchoredPosition().y, 0, 1e-3);

    // A tap is a click; the mask shields what lies outside the view.
    Tap({0, 100});
    EXPECT_EQ(clicks, 1);
    rt->SetAnchoredPosition({0, 600});  // the item is now at y 700, above the view
    Tap({0, 700});
    EXPECT_EQ(clicks, 1);
    engine::RaycastResult hit;
    EXPECT_FALSE(engine::EventSystem::Raycast(Screen({0, 700}), hit));
}

TEST_F(UiControls, LayoutGroupsPlaceChildrenAndFittersSizeToThem) {
    GameObject* column = GameObject::CreateWithRect("Column", canvas->GetTransform());
    column->GetRectTransform()->SetSizeDelta({500, 100});
    auto* group = column->AddComponent<engine::VerticalLayoutGroup>();
    // The padding takes 10 from each side, leaving rows 500 - 20 = 480 wide, and 20 from the top
    // and the bottom.
    group->SetPadding({10, 10, 20, 20});
    group->SetSpacing(5);
    // Rows keep their preferred heights instead of sharing out spare room.
    group->SetChildForceExpandHeight(false);
    auto* fitter = column->AddComponent<engine::ContentSizeFitter>();
    // The fitter replaces the height of 100 set above with what the group prefers.
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        GameObject* row = GameObject::CreateWithRect("Row" + std::to_string(i), column->GetTransform());
        auto* e = row->AddComponent<engine::LayoutElement>();
        e->SetPreferredHeight(100.0f + 10 * i);
        rows.push_back(row->GetRectTransform());
    }
    GameObject* ignored = GameObject::CreateWithRect("Badge", column->GetTransform());
    // An ignored child adds neither height nor spacing to the sum and keeps the position it is
    // given.
    ignored->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
    ignored->GetRectTransform()->SetAnchoredPosition({7, 7});

    // The rebuild happens within this call, so the sizes can be read without ticking a frame.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(column->GetRectTransform());
    EXPECT_FLOAT_EQ(column->GetRectTransform()->GetSize().y, 20 + 100 + 5 + 110 + 5 + 120 + 20);
    EXPECT_FLOAT_EQ(rows[0]->GetSize().x, 480);
    EXPECT_FLOAT_EQ(rows[1]->GetSize().y, 110);
    // Row 1 starts 20 + 100 + 5 below the column's top (in canvas units).
    engine::Vector3 c[4], r[4];
    column->GetRectTransform()->GetWorldCorners(c);
    rows[1]->GetWorldCorners(r);
    const auto* space = canvas->GetTransform();
    // Corner 1 is at the top of a rectangle. Both points are taken from world space into the
    // canvas's own space, so the canvas's scale does not affect the distance.
    EXPECT_NEAR(space->InverseTransformPoint(c[1]).y - space->InverseTransformPoint(r[1]).y, 125, 1e-2);
    EXPECT_EQ(ignored->GetRectTransform()->GetAnchoredPosition(), (Vector2{7, 7}));

    // A grid fills rows of as many cells as fit.
    GameObject* grid = GameObject::CreateWithRect("Grid", canvas->GetTransform());
    // Three cells and two gaps need 320 of the 330 units, while a fourth cell would need 430, so
    // five cells make two rows.
    grid->GetRectTransform()->SetSizeDelta({330, 400});
    auto* g = grid->AddComponent<engine::GridLayoutGroup>();
    g->SetCellSize({100, 50});
    g->SetSpacing({10, 10});
    for (int i = 0; i < 5; ++i) GameObject::CreateWithRect("Cell", grid->GetTransform());
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(grid->GetRectTransform());
    EXPECT_FLOAT_EQ(g->PreferredSize(1), 50 + 10 + 50);
    const auto* fourth = grid->GetTransform()->GetChild(3)->GetGameObject()->GetRectTransform();
    // The x is half a cell, 50, and the y is one row, one gap and half a cell down: 50 + 10 + 25 =
    // 85, negative because y points up.
    EXPECT_EQ(fourth->GetAnchoredPosition(), (Vector2{50, -85}));  // row 2, column 1; pivot at its centre
}

TEST_F(UiControls, TheSceneDescriptionAndTheDrawListShowWhatIsVisible) {
    GameObject* panel = Box("Panel", nullptr, {0, 0}, {200, 100});
    panel->GetComponent<engine::Image>()->SetSprite("PanelBg");
    GameObject* title = GameObject::CreateWithRect("Title", panel->GetTransform());
    title->AddComponent<engine::Text>()->SetText("Level 3");
    GameObject* hidden = Box("Hidden", panel->GetTransform(), {0, 0}, {10, 10});
    // It has an Image like the panel, so being inactive is what keeps it out of both the
    // description and the draw list.
    hidden->SetActive(false);
    GameObject* sprite = GameObject::Create("Seat");
    sprite->AddComponent<engine::SpriteRenderer>()->SetSprite("SeatBlue");

    const std::string text = engine::DescribeScene();
    EXPECT_NE(text.find("- Panel"), std::string::npos) << text;
    EXPECT_NE(text.find("image \"PanelBg\""), std::string::npos) << text;
    EXPECT_NE(text.find("text \"Level 3\""), std::string::npos) << text;
    EXPECT_EQ(text.find("Hidden"), std::string::npos) << text;

    const auto items = engine::DrawList::Collect();
    // Stops the test here on a wrong count, since the lines below index the list.
    ASSERT_EQ(items.size(), 3u);
    // The world first (Default layer, far from the camera), then the canvas, parent before child.
    EXPECT_EQ(items[0].kind, engine::DrawItem::Kind::Sprite);
    EXPECT_EQ(items[0].sprite, "SeatBlue");
    EXPECT_EQ(items[1].sprite, "PanelBg");
    // Corners are in screen pixels: the left edge is 540 - 100 = 440 and the top edge is 960 + 50
    // = 1010.
    EXPECT_NEAR(items[1].corners[0].x, 440, 1e-3);
    EXPECT_NEAR(items[1].corners[2].y, 1010, 1e-3);
    EXPECT_EQ(items[2].text, "Level 3");
    EXPECT_FLOAT_EQ(items[2].fontSize, 36);
}

}  // namespace
