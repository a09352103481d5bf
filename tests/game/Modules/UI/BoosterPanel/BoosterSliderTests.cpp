/*
 * Checks the booster progress bar and the booster records the program ships with. Sliders are
 * built from a JSON template, which needs the component registered first; each one announces
 * itself as it is created and takes over the static instance. The data test reads the records by
 * booster type and expects null and a logged error for a type that has none.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/UI/BoosterPanel/BoosterData.h"
#include "game/Modules/UI/BoosterPanel/BoosterSlider.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {

class BoosterSliderTest : public test::AppFixture {};

// The bar's fill is as wide as the ratio of its width at creation, the last
// slider made is the one features find, and its making is announced.
TEST_F(BoosterSliderTest, TheFillFollowsTheRatioAndTheLastSliderIsTheInstance) {
    // The template names the component by this string, so it must be known to the factory before
    // the first Build.
    engine::ComponentFactory::Register<BoosterSlider>("BoosterSlider");
    // The slider is 500 wide and its fill 400, so the widths checked below show that the fill's
    // own width is the measure.
    const nlohmann::json tree = nlohmann::json::parse(R"({"name": "Slider", "components": [
        {"type": "RectTransform", "sizeDelta": [500, 60]},
        {"type": "BoosterSlider", "text": "Text", "image": "Fill"}],
      "children": [
        {"name": "Fill", "components": [{"type": "RectTransform", "sizeDelta": [400, 50]}]},
        {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text", "text": ""}]}]})");
    int announced = 0;
    auto awake = BoosterSlider::onAwake().Subscribe([&announced] { ++announced; });
    EXPECT_EQ(BoosterSlider::Instance(), nullptr);
    engine::GameObject* first = engine::Templates::Build(tree);
    // Replaces the first slider as the instance, while the first stays alive.
    engine::GameObject* second = engine::Templates::Build(tree);
    EXPECT_EQ(announced, 2);
    BoosterSlider* slider = second->GetComponent<BoosterSlider>();
    ASSERT_EQ(BoosterSlider::Instance(), slider);
    EXPECT_FLOAT_EQ(slider->rectStartWidth(), 400);
    auto* fill = dynamic_cast<engine::RectTransform*>(second->GetTransform()->Find("Fill"));
    ASSERT_NE(fill, nullptr);
    // Each width comes from the 400 at creation and not from the current one: 0.25 gives 100, and
    // the following 1.0 gives 400 again, where a ratio of the current width would stay at 100.
    for (const auto& [ratio, width] : {std::pair{0.25f, 100.0f}, {1.0f, 400.0f}, {0.0f, 0.0f}}) {
        slider->UpdateSlider(ratio);
        EXPECT_FLOAT_EQ(fill->GetSizeDelta().x, width) << ratio;
        EXPECT_FLOAT_EQ(fill->GetSizeDelta().y, 50) << "the height stays";
    }
    slider->UpdateText("3/5");
    EXPECT_EQ(second->GetTransform()->Find("Text")->GetGameObject()->GetComponent<engine::Text>()->GetText(), "3/5");
    // Destroyed at once, so the instance can be checked without a frame. It becomes null and does
    // not fall back to the first slider, which still exists.
    engine::GameObject::DestroyImmediate(second);
    EXPECT_EQ(BoosterSlider::Instance(), nullptr) << "a destroyed slider is not handed out";
    engine::GameObject::DestroyImmediate(first);
}

TEST_F(BoosterSliderTest, TheShippedBoosterDataDescribeSwapAndTeleport) {
    const BoosterData* swap = BoosterData::Get(BoosterType::Booster1);
    const BoosterData* teleport = BoosterData::Get(BoosterType::Booster2);
    ASSERT_NE(swap, nullptr);
    ASSERT_NE(teleport, nullptr);
    EXPECT_EQ(swap->inventoryItemType, InventoryItemType::Booster1);
    EXPECT_EQ(swap->timedInventoryItemType, InventoryItemType::Booster1Timed);
    EXPECT_EQ(swap->openLevel, 10);
    EXPECT_EQ(teleport->inventoryItemType, InventoryItemType::Booster2);
    EXPECT_EQ(teleport->timedInventoryItemType, InventoryItemType::Booster2Timed);
    EXPECT_EQ(teleport->openLevel, 12);
    // Asking for a type without a record is allowed: the caller gets null, and the log names the
    // record.
    EXPECT_EQ(BoosterData::Get(BoosterType::Booster3), nullptr) << "no third booster ships";
    EXPECT_TRUE(Logs().Contains("BoosterData/Booster3 is unusable", engine::LogLevel::Error));
}

}  // namespace
}  // namespace quorlin
