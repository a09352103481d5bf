/*
 * Checks that object trees described in JSON can be built, saved and built again without loss, and
 * that bad input is logged while the rest still gets built. Templates::Instantiate reads a file
 * below the resource root, Templates::Build takes parsed JSON, and Templates::Serialize turns a
 * live object back into JSON. The fixture points the resource root at its own data folder, so a
 * template has to be written there before it is instantiated. Component types are found by name
 * through ComponentFactory, which also accepts types defined by the game.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Button.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayerMask.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "tests/support/AppFixture.h"

namespace {
using engine::GameObject;
using engine::Templates;
using nlohmann::json;
using quorlin::test::AppFixture;

// One entry per component type of the objects-and-interface half of the
// engine, each with fields away from their defaults. (Fields that other
// components drive, such as a root canvas's size or the place of a child of
// a layout group, are left out.)
const char* kEveryType = R"({
  "name": "Root", "layer": "UI", "tag": "Screen",
  "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "z": 0},
    {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "camera": "MainCamera", "planeDistance": 8,
     "sortingLayer": "Screens", "sortingOrder": 3, "overrideSorting": true, "overridePixelPerfect": true,
     "pixelPerfect": false},
    {"type": "GraphicRaycaster", "ignoreReversedGraphics": false},
    {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false, "ignoreParentGroups": true},
    {"type": "Image", "sprite": "Panel", "color": [1, 0.5, 0.25, 1], "raycastTarget": false, "imageType": "Filled",
     "fillAmount": 0.75, "fillMethod": "Horizontal", "fillOrigin": 1, "fillClockwise": false, "preserveAspect": true},
    {"type": "RectMask2D"},
    {"type": "ScrollRect", "content": "Content", "viewport": ".", "horizontal": true, "vertical": false,
     "movementType": "Elastic", "inertia": false, "decelerationRate": 0.5},
    {"type": "VerticalLayoutGroup", "padding": {"left": 1, "right": 2, "top": 3, "bottom": 4},
     "childAlignment": "MiddleCenter", "spacing": 5, "childControlWidth": false, "childControlHeight": false,
     "childForceExpandWidth": false, "childForceExpandHeight": false, "reverseArrangement": true},
    {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize", "verticalFit": "MinSize"}
  ],
  "children": [
    {"name": "Title", "active": false, "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
       "anchoredPosition": [0, -20], "sizeDelta": [-40, 120], "z": 0, "rotation": [0, 0, 0], "scale": [1, 1, 1]},
      {"type": "Text", "text": "Shop", "fontSize": 64, "color": [1, 0.5, 0, 1], "alignment": "UpperRight",
       "fontStyle": "Bold", "font": "Title", "richText": false, "bestFit": true, "raycastTarget": true},
      {"type": "LayoutElement", "ignoreLayout": true, "minWidth": 10, "minHeight": 11, "preferredWidth": 12,
       "preferredHeight": 13, "flexibleWidth": 1, "flexibleHeight": 0},
      {"type": "HorizontalLayoutGroup", "spacing": 7, "childAlignment": "LowerLeft"},
      {"type": "GridLayoutGroup", "cellSize": [50, 60], "spacing": [1, 2], "constraint": "FixedColumnCount",
       "constraintCount": 4}
    ]},
    {"name": "List", "components": [
      {"type": "RectTransform", "pivot": [0, 1]},
      {"type": "ScrollRect"},
      {"type": "RecyclingListView", "orientation": "Horizontal", "spacing": 4, "paddingStart": 2, "paddingEnd": 6}
    ]},
    {"name": "Controls", "components": [
      {"type": "RectTransform", "pivot": [0, 1]},
      {"type": "Button", "interactable": false},
      {"type": "Slider", "value": 3, "minValue": 1, "maxValue": 5, "wholeNumbers": true, "direction": "BottomToTop",
       "fillRect": "Fill", "handleRect": "Handle", "interactable": true},
      {"type": "Toggle", "isOn": true, "graphic": "Check", "interactable": true},
      {"type": "InputField", "text": "abc", "characterLimit": 8, "characterValidation": "Alphanumeric",
       "textComponent": "Label", "placeholder": "Hint", "interactable": true},
      {"type": "RecyclingCellView", "cellKind": "Row"},
      {"type": "BoxCollider", "center": [1, 2, 3], "size": [4, 5, 6], "isTrigger": true},
      {"type": "Camera", "orthographicSize": 7, "near": 0.5, "far": 50, "depth": 2,
       "backgroundColor": [0, 0, 0, 1], "enabled": false}
    ]},
    {"name": "Badge", "components": [
      {"type": "RectTransform", "pivot": [0, 1]},
      {"type": "Image", "sprite": {"name": "Default/Life", "shape": "circle", "color": [1, 0, 0.5, 1], "label": "L",
       "labelColor": [1, 1, 1, 1]}}
    ]}
  ]
})";

// Gives each test a resource root of its own inside the fixture's data folder.
class TemplateFactory : public AppFixture {
protected:
    std::filesystem::path root;
    void SetUp() override {
        // The base goes first, because the lines below already use its data folder.
        AppFixture::SetUp();
        root = DataDir() / "resources";
        std::filesystem::create_directories(root / "Screens");
        engine::Resources::SetRoot(root);
    }
    void TearDown() override {
        // The root is global to the engine, so it is put back before the base is torn down;
        // otherwise it would go on pointing into this test's folder.
        engine::Resources::SetRoot({});
        AppFixture::TearDown();
    }
    // Takes the path as Instantiate does, without the extension. The stream is a temporary, so the
    // file is flushed and closed by the time the call returns and can be read straight away. The
    // parent folder must exist already; SetUp creates Screens.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / (path + ".json")) << text; }
};

// Every field given in `expected` is there with the same value in `actual`.
void ExpectFieldsKept(const json& expected, const json& actual, const std::string& where) {
    for (const auto& [key, value] : expected.items()) {
        // Both arrays are compared element by element further down; comparing them whole here
        // would reject an element for a mere extra field.
        if (key == "children" || key == "components") continue;
        // The check has to come before the lookup, because indexing a const json object with a key
        // it lacks is undefined. ASSERT leaves only this call of the function, so the callers go
        // on with the next sibling.
        ASSERT_TRUE(actual.contains(key)) << where << ": lost \"" << key << "\"";
        // This is exact equality, which works because the fractions in the source, such as 0.25,
        // 0.5 and 0.75, are exact in binary. A value like 0.1 kept as a float would come back as a
        // slightly different double. Integer 3 and floating 3.0 do compare equal.
        EXPECT_EQ(actual[key], value) << where << ": \"" << key << "\"";
    }
    if (expected.contains("components")) {
        // Elements are paired by index, so their order has to survive too, and equal sizes are
        // what keep the indexing below in range.
        ASSERT_EQ(actual["components"].size(), expected["components"].size()) << where;
        for (size_t i = 0; i < expected["components"].size(); ++i)
            ExpectFieldsKept(expected["components"][i], actual["components"][i],
                             where + "/" + expected["components"][i]["type"].get<std::string>());
    }
    if (expected.contains("children")) {
        ASSERT_EQ(actual["children"].size(), expected["children"].size()) << where;
        for (size_t i = 0; i < expected["children"].size(); ++i)
            ExpectFieldsKept(expected["children"][i], actual["children"][i],
                             where + "/" + expected["children"][i]["name"].get<std::string>());
    }
}

TEST_F(TemplateFactory, ATemplateWithEveryComponentTypeRoundTrips) {
    Write("Screens/Everything", kEveryType);
    GameObject* go = Templates::Instantiate("Screens/Everything");
    // Stops a field that was rejected with an error from passing unnoticed; the log text is
    // printed on failure to show which one it was.
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u) << Logs().AllText();
    const json source = json::parse(kEveryType);
    json saved = Templates::Serialize(*go);
    // The list view adds its content and pooled-cell holders when it wakes.
    auto& listKids = saved["children"][1]["children"];
    ASSERT_EQ(listKids.size(), 2u);
    EXPECT_EQ(listKids[0]["name"], "Content");
    EXPECT_EQ(listKids[1]["name"], "Recycled Cells");
    // The source lists no children here. Emptying the array also lets the copy's list view add its
    // own two holders instead of being given saved ones as well.
    listKids = json::array();
    ExpectFieldsKept(source, saved, "Root");

    // A copy built from the saved form saves the same again.
    GameObject* copy = Templates::Build(saved);
    json again = Templates::Serialize(*copy);
    // The copy's list view has added its holders in turn, so they are taken out on this side too
    // before the two are compared.
    again["children"][1]["children"] = json::array();
    // Stricter than the field check above: the whole documents must match, including the defaults
    // that the source left out.
    EXPECT_EQ(again, saved);
    EXPECT_FALSE(copy->GetTransform()->Find("Title")->GetGameObject()->ActiveSelf());
    EXPECT_EQ(copy->GetTag(), "Screen");
    EXPECT_EQ(engine::LayerMask::LayerToName(copy->GetLayer()), "UI");
}

// Covers two levels of failure: a template that cannot be read at all, and single bad entries
// inside one that can.
TEST_F(TemplateFactory, BrokenTemplatesAreLoggedAndGiveEmptyObjects) {
    struct Case {
        const char* name;
        const char* text;  // null: no file at all
        const char* logged;
    };
    const Case cases[] = {
        {"Missing", nullptr, "not found"},
        {"NotJson", "{\"name\": \"A\", ", "not valid JSON"},
        {"NotObject", "[1, 2]", "is not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty log, so a message from the case before cannot satisfy the
        // check below.
        Logs().Clear();
        if (c.text) Write(std::string("Screens/") + c.name, c.text);
        GameObject* go = Templates::Instantiate(std::string("Screens/") + c.name);
        ASSERT_NE(go, nullptr);
        // The name comes from the last part of the path: the cut-off text in NotJson says "A", yet
        // the object is called NotJson.
        EXPECT_EQ(go->GetName(), c.name);
        EXPECT_EQ(go->ComponentCount(), 1u);  // the transform alone
        EXPECT_TRUE(Logs().Contains(c.logged, engine::LogLevel::Error)) << Logs().AllText();
    }

    // Inside a good tree: an unknown type, a bad field and a bad child are
    // each logged and skipped; the rest is built.
    Logs().Clear();
    GameObject* go = Templates::Build(json::parse(R"({"name": "Panel", "layer": "Nowhere", "components": [
        {"type": "Sparkles"}, {"type": "Image", "fillAmount": "full", "sprite": "Bar", "color": "#FF000080"}, {"sprite": "no type"}],
        "children": [7, {"name": "Ok", "components": [{"type": "Text", "text": "hi", "alignment": "Sideways"}]}]})"));
    EXPECT_TRUE(Logs().Contains("unknown component type \"Sparkles\"", engine::LogLevel::Error));
    EXPECT_TRUE(Logs().Contains("\"fillAmount\" is not a number", engine::LogLevel::Error));
    EXPECT_TRUE(Logs().Contains("has no \"type\"", engine::LogLevel::Error));
    EXPECT_TRUE(Logs().Contains("a child is not an object", engine::LogLevel::Error));
    EXPECT_TRUE(Logs().Contains("unknown layer \"Nowhere\"", engine::LogLevel::Error));
    EXPECT_TRUE(Logs().Contains("unknown alignment \"Sideways\"", engine::LogLevel::Error));
    auto* image = go->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    // The sprite stands in the same component as the bad fillAmount, so one rejected field does
    // not cost the others.
    EXPECT_EQ(image->GetSprite(), "Bar");
    // "full" was refused, which leaves the default of 1.
    EXPECT_EQ(image->GetFillAmount(), 1.0f);
    // The colour string has two hex digits per channel with alpha last: 80 is 128, hence 128 /
    // 255.
    EXPECT_EQ(image->GetColor(), (engine::Color{1, 0, 0, 128 / 255.0f}));
    ASSERT_NE(go->GetTransform()->Find("Ok"), nullptr);
    // The child after the stray 7 is built, and its text is kept although its alignment was
    // refused.
    EXPECT_EQ(go->GetTransform()->Find("Ok")->GetGameObject()->GetComponent<engine::Text>()->GetText(), "hi");
}

TEST_F(TemplateFactory, GameTypesRegisterByNameAndClonesKeepThem) {
    struct Badge : engine::Component {
        int stars = 0;
        // A missing key gives 0. Serialize must write under the same key, or a saved badge would
        // come back without its stars.
        void Deserialize(const json& d) override { stars = d.value("stars", 0); }
        void Serialize(json& out) const override { out["stars"] = stars; }
    };
    // Makes sure the name is free, so that the checks below rest on the registration made here.
    EXPECT_FALSE(engine::ComponentFactory::IsRegistered("Badge"));
    engine::ComponentFactory::Register<Badge>("Badge");
    GameObject* go = Templates::Build(json::parse(R"({"name": "B", "components": [{"type": "Badge", "stars": 3}]})"));
    ASSERT_NE(go->GetComponent<Badge>(), nullptr);
    EXPECT_EQ(go->GetComponent<Badge>()->stars, 3);
    // The clone has to be a Badge with its data, and not just an object of the same name.
    GameObject* clone = Templates::Clone(*go);
    EXPECT_EQ(clone->GetComponent<Badge>()->stars, 3);
    // The factory also works in reverse, from an instance to its registered name; a saved
    // component needs that name as its "type".
    EXPECT_EQ(engine::ComponentFactory::TypeNameOf(*clone->GetComponent<Badge>()), "Badge");
}

}  // namespace
