/*
 * Checks how a rectangle gets its size and place from its parent through anchors, pivot and size
 * delta, and that these fields survive being built from a template and written back. The first
 * test changes one bar step by step, so each expectation builds on the steps before it.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Templates.h"
#include "tests/support/AppFixture.h"

namespace {
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using quorlin::test::AppFixture;

class RectTransforms : public AppFixture {};

TEST_F(RectTransforms, AnchorsPivotAndSizeFollowTheParentRectangle) {
    GameObject* root = GameObject::CreateWithRect("Canvas");
    auto* rootRect = root->GetRectTransform();
    rootRect->SetSizeDelta(RectTransform::ReferenceResolution);

    // A bar stretched across the top, 200 high, pivot at its top edge.
    GameObject* bar = GameObject::CreateWithRect("Bar", rootRect);
    auto* r = bar->GetRectTransform();
    r->SetAnchorMin({0, 1});
    r->SetAnchorMax({1, 1});
    r->SetPivot({0.5f, 1});
    // The size delta is added to the span between the anchors: 1080 - 40 = 1040 wide. Vertically
    // the anchors coincide, so 200 is the height itself.
    r->SetSizeDelta({-40, 200});
    r->SetAnchoredPosition({0, -10});
    EXPECT_EQ(r->GetSize(), (Vector2{1040, 200}));
    // The parent's top edge is 960 above its centre, and the bar's pivot hangs 10 below that edge.
    EXPECT_NEAR(r->GetLocalPosition().y, 960 - 10, 1e-3);

    engine::Vector3 c[4];
    r->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, -520, 1e-3);  // bottom-left
    EXPECT_NEAR(c[0].y, 950 - 200, 1e-3);
    EXPECT_NEAR(c[2].x, 520, 1e-3);  // top-right
    EXPECT_NEAR(c[2].y, 950, 1e-3);
    EXPECT_TRUE(r->ContainsWorldPoint({0, 900, 0}));
    EXPECT_FALSE(r->ContainsWorldPoint({0, 700, 0}));

    // Moving the world position moves the anchored position.
    r->SetPosition({100, 0, 0});
    EXPECT_NEAR(r->GetAnchoredPosition().x, 100, 1e-3);
    // World y = 0 lies 960 below the anchor at the top edge.
    EXPECT_NEAR(r->GetAnchoredPosition().y, -960, 1e-3);

    // SetSize keeps the anchors and fixes the size delta.
    r->SetSize({500, 100});
    EXPECT_EQ(r->GetSizeDelta(), (Vector2{500 - 1080, 100}));

    // The root grows: the stretched bar follows.
    rootRect->SetSizeDelta({2000, 1920});
    // The delta of -580 stays while the span grows to 2000, giving a width of 1420.
    EXPECT_NEAR(r->GetSize().x, 500 - 1080 + 2000, 1e-3);
}

TEST_F(RectTransforms, RectFieldsRoundTripThroughATemplate) {
    const auto tree = nlohmann::json::parse(R"({"name": "Panel", "components": [{"type": "RectTransform",
        "anchorMin": [0, 0], "anchorMax": [1, 0.5], "pivot": [0, 0], "anchoredPosition": [5, 6],
        "sizeDelta": [-10, 20], "z": 2, "rotation": [0, 0, 45], "scale": [2, 2, 1]}]})");
    GameObject* go = engine::Templates::Build(tree);
    ASSERT_NE(go->GetRectTransform(), nullptr);
    EXPECT_EQ(go->GetRectTransform()->GetAnchorMax(), (Vector2{1, 0.5f}));
    EXPECT_EQ(go->GetRectTransform()->GetLocalPosition().z, 2);
    const auto again = engine::Templates::Serialize(*go);
    // Compares the whole component, so a field that is lost, added or changed on the way fails
    // here.
    EXPECT_EQ(again["components"][0], tree["components"][0]);
}

}  // namespace
