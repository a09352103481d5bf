/*
 * Runs the shipped program and follows the player's profile through its helper, its screen and the
 * avatars that show it. A test enters the Menu scene, opens the profile with a real tap on the
 * menu's button and works on parts of the screen found by path. Changes go to persistent storage
 * as they are made, while the analytics event is sent when the screen closes, so tests close it
 * before they count events. The last test builds a participants' bubble from a template and checks
 * the order and pictures of its slots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/Clipboard.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Modules/Analytics/SegmentationHelper.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/Profile/AvatarSelectionPanelItem.h"
#include "game/Modules/UI/Profile/AvatarVisualUpdater.h"
#include "game/Modules/UI/Profile/ProfileHelper.h"
#include "game/Modules/UI/Profile/ProfileScreen.h"
#include "game/Modules/UI/Profile/ProfileUserIDCopier.h"
#include "game/Modules/UI/Profile/ProfilesBubble.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Backend/NuboIdHelper.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/Version/VersionHelper.h"
#include "tests/support/AppFixture.h"
#include "tests/support/DailyRewardClaimed.h"
#include "tests/support/QuietFirstScene.h"
#include "tests/support/RecordingAnalyticsPlatform.h"
#include "tests/support/ShippedStart.h"
#include "tests/support/TournamentLadder.h"

namespace quorlin {
namespace {

using Types = ProfileHelper::PersistedTypes;

// True for "Player" followed by a number from 1000 to 9998: "Player1000" passes, "Player9999" and
// "Player12" do not.
bool IsGeneratedName(const std::string& name) {
    if (name.size() != 10 || name.rfind("Player", 0) != 0) return false;
    // The length check above guarantees four characters here. Four letters would make stoi throw,
    // which also fails the test.
    const int number = std::stoi(name.substr(6));
    return number >= 1000 && number <= 9998;
}

// The Menu scene of the shipped program, with its profile button.
class ProfileTest : public test::AppFixture {
protected:
    // Collects the events the program sends, so that tests can count them and read their
    // parameters.
    std::shared_ptr<test::RecordingAnalyticsPlatform> analytics;

    void SetUp() override {
        AppFixture::SetUp();
        // These two run ahead of the program's start, so that it starts with what they have set
        // up.
        test::LadderStartedBefore();
        test::DailyRewardClaimedToday();
        // The start takes several frames; the callback lets the helper run them through this
        // fixture.
        analytics = test::StartWithShippedConfiguration([this] { TickFrames(1); });
        ASSERT_NE(analytics, nullptr);
    }

    // Loads the Menu and waits for at most 600 frames, so a stuck load ends in the assertion
    // below. The extra second lets the scene settle before the first tap.
    void EnterMenu() {
        SceneHandler::LoadScene(SceneType::Menu, "test", false);
        for (int i = 0; i < 600 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
        ASSERT_EQ(SceneHandler::GetCurrentScene(), SceneType::Menu);
        Tick(1.0);
    }

    // Taps the middle of the object's image through the engine's input, so the object has to be on
    // screen and within reach of a pointer. An object without an image cannot be tapped this way.
    void Tap(engine::Transform* at) {
        ASSERT_NE(at, nullptr);
        auto* image = at->GetGameObject()->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr) << at->GetGameObject()->GetName();
        engine::Vector3 corners[4];
        ASSERT_TRUE(image->ScreenCorners(corners));
        // The middle lies halfway between two opposite corners: 0, 0 and 200, 100 give 100, 50.
        const engine::Vector2 point{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        engine::Input::FeedPointerMove(point);
        engine::Input::FeedPointerDown(point);
        TickFrames(1);
        engine::Input::FeedPointerUp(point);
        TickFrames(1);
    }

    // Opens the profile through the menu's profile button.
    ProfileScreen* OpenProfile() {
        // The failed expectations here do not stop a test, so callers check the returned screen
        // for null before they use it.
        engine::GameObject* button = engine::GameObject::Find("ProfileButton");
        EXPECT_NE(button, nullptr);
        if (!button) return nullptr;
        Tap(button->GetTransform());
        Tick(0.5);
        auto* screen = engine::GameObject::FindObjectOfType<ProfileScreen>();
        EXPECT_TRUE(screen && screen->isScreenActive);
        return screen;
    }
    // Looks up a child by its path and names the path when it is missing, which tells a renamed
    // part from a wrong state.
    static engine::Transform* Part(ProfileScreen* screen, const std::string& path) {
        engine::Transform* t = screen->GetTransform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t;
    }
    // Counts from the start of the program, so a test compares totals and not differences.
    size_t ProfileChanges() const { return analytics->Named("profile_change").size(); }
};

TEST_F(ProfileTest, AFreshPlayerHasAGeneratedNameIconSixAndFrameTwo) {
    // The first read makes a name and stores it. The two checks after it show that later reads
    // return the same one and that storage holds it.
    const std::string name = ProfileHelper::GetPlayerName();
    EXPECT_TRUE(IsGeneratedName(name)) << name;
    EXPECT_EQ(ProfileHelper::GetPlayerName(), name);
    EXPECT_EQ(PersistenceManager::Get(Types::PlayerName), name);
    EXPECT_EQ(ProfileHelper::GetActiveProfileElementIndex(AvatarElementType::Icon), 6);
    EXPECT_EQ(ProfileHelper::GetActiveProfileElementIndex(AvatarElementType::Frame), 2);
    // A type outside the enum gives -1 rather than some default index.
    EXPECT_EQ(ProfileHelper::GetActiveProfileElementIndex(static_cast<AvatarElementType>(5)), -1);

    // The shipped catalogues: pictures that all look apart.
    ASSERT_GE(ProfileHelper::iconData().elements.size(), 7u);
    // The default frame has index 2 and therefore needs at least three elements, just as icon 6
    // needs seven.
    ASSERT_GE(ProfileHelper::frameData().elements.size(), 3u);
    std::set<std::string> looks;
    for (const auto& e : ProfileHelper::iconData().elements) looks.insert(e.sprite.ToJson().dump());
    for (const auto& e : ProfileHelper::frameData().elements) looks.insert(e.sprite.ToJson().dump());
    // The set drops equal pictures, so its size matches the sum only if none repeats, even between
    // icons and frames.
    EXPECT_EQ(looks.size(), ProfileHelper::iconData().elements.size() + ProfileHelper::frameData().elements.size());

    // An index outside a catalogue (a stale save, a bot id) shows the first element.
    const auto first = ProfileHelper::GetProfileElementSpriteForIndex(AvatarElementType::Icon, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(ProfileHelper::GetProfileElementSpriteForIndex(AvatarElementType::Icon, 99), first);
    EXPECT_EQ(ProfileHelper::GetProfileElementSpriteForIndex(AvatarElementType::Icon, -1), first);
    // A stored index far beyond the catalogue, written straight to storage past the helper's own
    // setters.
    PersistenceManager::Set(Types::EquippedAvatar, 42);
    EXPECT_EQ(ProfileHelper::GetSpriteForEquippedProfileElement(AvatarElementType::Icon), first);
    // Random picks cannot be checked by value, so many draws are tested against the allowed range.
    for (int i = 0; i < 200; ++i) {
        const int icon = ProfileHelper::GetRandomIcon();
        ASSERT_TRUE(icon >= 0 && icon < static_cast<int>(ProfileHelper::iconData().elements.size()));
        EXPECT_TRUE(IsGeneratedName(ProfileHelper::GetRandomName()));
    }

    // The bot names of the competitions.
    const auto names = engine::Resources::LoadText("FakeNames");
    ASSERT_TRUE(names);
    EXPECT_GE(std::count(names->begin(), names->end(), '\n'), 20);
    // Two line ends in a row would mean an empty line, and so an empty bot name.
    EXPECT_EQ(names->find("\n\n"), std::string::npos);
}

// Typing goes through the letter-and-digit filter; the end of an edit stores
// the whole text, an empty one too, and the next read makes a new name.
TEST_F(ProfileTest, TheNameFieldTakesLettersAndDigitsAndStoresTheEditsEnd) {
    EnterMenu();
    ProfileScreen* screen = OpenProfile();
    ASSERT_NE(screen, nullptr);
    auto* field = Part(screen, "Panel/Name/NameField")->GetGameObject()->GetComponent<engine::InputField>();
    auto* pencil = Part(screen, "Panel/Name/NameChangeButton")->GetGameObject()->GetComponent<NuboButton>();
    ASSERT_NE(field, nullptr);
    ASSERT_NE(pencil, nullptr);
    EXPECT_EQ(field->GetText(), ProfileHelper::GetPlayerName());

    Tap(pencil->GetTransform());
    ASSERT_TRUE(field->IsFocused()) << "the pencil starts an edit";
    // The pencil is locked within a frame of the edit's start, not in the tap itself.
    TickFrames(1);
    EXPECT_FALSE(pencil->Interactable()) << "locked while editing";
    // The field still holds the current name, and typed text would be added to it.
    field->SetText("");
    // The filter takes out the space and the hyphen and keeps the rest, so "Ab c-1" becomes
    // "Abc1".
    field->AppendTyped("Ab c-1");
    EXPECT_EQ(field->GetText(), "Abc1");
    // Leaving the field is what ends the edit and stores the text; no separate confirmation is
    // needed.
    field->DeactivateInputField();
    EXPECT_EQ(PersistenceManager::Get(Types::PlayerName), "Abc1");
    // Half a second after the edit the pencil is still locked; with the next 0.6 s it makes 1.1 s,
    // and the pencil is free again.
    Tick(0.5);
    EXPECT_FALSE(pencil->Interactable());
    Tick(0.6);
    EXPECT_TRUE(pencil->Interactable()) << "back a second after the edit";

    // Starts the edit on the field itself, without going through the pencil.
    field->ActivateInputField();
    field->SetText("");
    field->DeactivateInputField();
    EXPECT_EQ(PersistenceManager::Get(Types::PlayerName), "");
    // Reading the name is what repairs the empty one: the getter makes a new name and saves it, as
    // the last check shows.
    const std::string fresh = ProfileHelper::GetPlayerName();
    EXPECT_TRUE(IsGeneratedName(fresh)) << fresh;
    EXPECT_EQ(PersistenceManager::Get(Types::PlayerName), fresh);
}

// Closing without a change reports nothing; a changed frame alone reports
// all three values; the avatar pickers tick the equipped element and every
// avatar on screen follows; the menu's button shows the new name and icon.
TEST_F(ProfileTest, ChangesAreReportedAtTheCloseAndShownEverywhere) {
    EnterMenu();
    const std::string name = ProfileHelper::GetPlayerName();
    ProfileScreen* screen = OpenProfile();
    ASSERT_NE(screen, nullptr);
    // Opened and closed with nothing touched, so the count has to stay at zero.
    Tap(Part(screen, "Panel/BackButton"));
    EXPECT_FALSE(screen->isScreenActive);
    EXPECT_EQ(ProfileChanges(), 0u);

    screen = OpenProfile();
    ASSERT_NE(screen, nullptr);
    // The screen opens on its settings; the picker for icons and frames takes their place after
    // the change button is tapped.
    EXPECT_TRUE(Part(screen, "Panel/Settings")->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Part(screen, "Panel/IconAndFrame")->GetGameObject()->ActiveSelf());
    Tap(Part(screen, "Panel/Avatar/ChangeButton"));
    EXPECT_FALSE(Part(screen, "Panel/Settings")->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Part(screen, "Panel/IconAndFrame")->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Part(screen, "Panel/Avatar/ChangeButton/Pencil")->GetGameObject()->ActiveSelf());
    Tap(Part(screen, "Panel/IconAndFrame/Tabs/Frames"));
    EXPECT_TRUE(Part(screen, "Panel/IconAndFrame/Frames")->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(Part(screen, "Panel/IconAndFrame/Icons")->GetGameObject()->ActiveSelf());
    // The player starts with frame 2. Picking frame 0 stores it at once and moves the tick, while
    // the report waits for the close.
    Tap(Part(screen, "Panel/IconAndFrame/Frames/Frame0"));
    EXPECT_EQ(ProfileHelper::GetActiveProfileElementIndex(AvatarElementType::Frame), 0);
    EXPECT_TRUE(Part(screen, "Panel/IconAndFrame/Frames/Frame0/Tick")->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Part(screen, "Panel/IconAndFrame/Frames/Frame2/Tick")->GetGameObject()->ActiveSelf());
    screen->HideScreen();
    ASSERT_EQ(ProfileChanges(), 1u);
    const auto* event = analytics->Last("profile_change");
    // Name and icon are the unchanged ones; the event carries the full profile even though just
    // the frame differs.
    EXPECT_EQ(event->parameters.TryGet("profile_name")->ToString(), name);
    EXPECT_EQ(event->parameters.TryGet("profile_icon")->ToString(), "6");
    EXPECT_EQ(event->parameters.TryGet("profile_frame")->ToString(), "0");

    // A new icon, picked by tap: ticked in the picker, shown on the menu's button.
    screen = OpenProfile();
    ASSERT_NE(screen, nullptr);
    Tap(Part(screen, "Panel/Avatar/ChangeButton"));
    Tap(Part(screen, "Panel/IconAndFrame/Tabs/Icons"));
    Tap(Part(screen, "Panel/IconAndFrame/Icons/Icon3"));
    EXPECT_EQ(ProfileHelper::GetActiveProfileElementIndex(AvatarElementType::Icon), 3);
    // Goes through all eight icons, so that an old tick left on the previous choice, icon 6, would
    // be noticed.
    for (int i = 0; i < 8; ++i) {
        const std::string item = "Panel/IconAndFrame/Icons/Icon" + std::to_string(i);
        EXPECT_EQ(Part(screen, item + "/Tick")->GetGameObject()->ActiveSelf(), i == 3) << i;
        EXPECT_EQ(Part(screen, item + "/Claimed")->GetGameObject()->ActiveSelf(), i == 3) << i;
    }
    const auto icon3 = ProfileHelper::GetProfileElementSpriteForIndex(AvatarElementType::Icon, 3);
    auto* profileIcon = Part(screen, "Panel/Avatar/Picture/Icon")->GetGameObject()->GetComponent<engine::Image>();
    EXPECT_EQ(profileIcon->GetSpriteAsset(), *icon3);
    screen->HideScreen();
    // The second close adds one event, so the total is two and the first change is not reported
    // again.
    EXPECT_EQ(ProfileChanges(), 2u);
    engine::Transform* menuButton = engine::GameObject::Find("ProfileButton")->GetTransform();
    // The menu's button was on screen before the change, so it has to follow without the scene
    // being loaded again.
    EXPECT_EQ(menuButton->Find("Avatar/Icon")->GetGameObject()->GetComponent<engine::Image>()->GetSpriteAsset(),
              *icon3);
    EXPECT_EQ(menuButton->Find("Name")->GetGameObject()->GetComponent<engine::Text>()->GetText(), name);
}

// The info line, the A/B line from the third tap on, the user id on the
// clipboard, and the restore button that hides itself.
TEST_F(ProfileTest, InfoLineABLineUserIdCopyAndTheHiddenRestoreButton) {
    // Set before the Menu is loaded, as the level is part of the line compared below.
    LevelHelper::SetLevelIndex(57);
    EnterMenu();
    ProfileScreen* screen = OpenProfile();
    ASSERT_NE(screen, nullptr);
    const std::string id = NuboIdHelper::GetID();
    // The line break and the space before it and after it are part of the text and are compared
    // exactly.
    const std::string expected =
        "User ID : " + id + "\n AND Level : 57 v1.0--2-p0-b" + std::to_string(VersionHelper::Version());
    EXPECT_EQ(Part(screen, "Panel/Info")->GetGameObject()->GetComponent<engine::Text>()->GetText(), expected);
    EXPECT_EQ(ProfileScreen::InfoLine(), expected);

    // Kept across closing and opening again, which works because the screen is hidden and not
    // destroyed.
    engine::GameObject* ab = Part(screen, "Panel/ABInfo")->GetGameObject();
    Tap(Part(screen, "Panel/InfoButton"));
    Tap(Part(screen, "Panel/InfoButton"));
    EXPECT_FALSE(ab->ActiveSelf());
    // The third tap reveals the line; the two before must leave it hidden.
    Tap(Part(screen, "Panel/InfoButton"));
    EXPECT_TRUE(ab->ActiveSelf());
    EXPECT_FALSE(ab->GetComponent<engine::Text>()->GetText().empty());
    screen->HideScreen();
    screen = OpenProfile();
    EXPECT_FALSE(ab->ActiveSelf()) << "hidden again at the next opening";

    // Filled with other text first, so that finding the id there can only come from the tap.
    engine::Clipboard::SetText("something else");
    Tap(Part(screen, "Panel/Settings/CopyIdButton"));
    EXPECT_EQ(engine::Clipboard::GetText(), id);
    EXPECT_FALSE(Part(screen, "Panel/Settings/RestoreButton")->GetGameObject()->ActiveSelf());
    // A payer sees p1 after the A/B variant.
    screen->HideScreen();
    // Changed while the screen is closed. The line is put together anew at each opening, so p0
    // turns into p1 with nothing else changed.
    SegmentationHelper::UpdateSegmentGroupData(SegmentGroup::IAP, PlayerSegment::Payer, 57, 1767614400);
    screen = OpenProfile();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Part(screen, "Panel/Info")->GetGameObject()->GetComponent<engine::Text>()->GetText(),
              "User ID : " + id + "\n AND Level : 57 v1.0--2-p1-b" + std::to_string(VersionHelper::Version()));
    Tap(Part(screen, "Panel/Settings/PrivacyButton"));
    Tick(0.5);
    EXPECT_NE(engine::GameObject::Find("PrivacySettingsScreen"), nullptr);
}

// The participants' bubble: slots appear in reverse list order, the player
// first; the order is reversed once, not at every showing; a bot id outside
// the catalogue shows the first picture.
TEST_F(ProfileTest, TheBubbleFillsItsSlotsPlayerFirstAndReversesOnce) {
    nlohmann::json slots = nlohmann::json::array();
    nlohmann::json paths = nlohmann::json::array();
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Slot" + std::to_string(i);
        slots.push_back({{"name", name},
                         {"components", {{{"type", "RectTransform"}}, {{"type", "AvatarVisualUpdater"}}}},
                         {"children",
                          {{{"name", "Frame"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}},
                           {{"name", "Icon"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}}}}});
        paths.push_back(name);
    }
    // A child of the bubble but not in the list of avatars, which is why the count of bubbles
    // stays at three.
    slots.push_back({{"name", "Counter"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}});
    const nlohmann::json tree{{"name", "Bubble"},
                              {"components",
                               {{{"type", "RectTransform"}},
                                {{"type", "ProfilesBubble"},
                                 {"avatars", paths},
                                 {"counterText", "Counter"},
                                 {"fillAnimationDuration", 0.5}}}},
                              {"children", slots}};
    engine::GameObject* object = engine::Templates::Build(tree);
    ASSERT_NE(object, nullptr);
    // One frame for the bubble to set itself up, since its slots are reversed by then.
    TickFrames(1);
    auto* bubble = object->GetComponent<ProfilesBubble>();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->GetBubblesCount(), 3);
    // The template lists Slot0, Slot1, Slot2, so after the reversal position 0 holds Slot2.
    EXPECT_EQ(bubble->Slot(0)->GetGameObject()->GetName(), "Slot2");
    // Hides and shows the bubble again. A second reversal would put Slot0 back at the front.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(bubble->Slot(0)->GetGameObject()->GetName(), "Slot2") << "reversed once only";
    // The slots stay hidden until StartBubble brings them in.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(bubble->Slot(i)->GetGameObject()->ActiveSelf());

    int done = 0;
    // The first list holds the icons: the third slot gets icon 99, which no catalogue entry
    // matches. The callback counts its calls, so that a second one would be seen.
    bubble->StartBubble({0, 1, 99}, {0, 1, 1}, 20, [&done] { ++done; });
    // Twice the fill time of 0.5 s set in the template, so the counter has reached its end.
    Tick(1.0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(object->GetTransform()->Find("Counter")->GetGameObject()->GetComponent<engine::Text>()->GetText(),
              "20/20");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(bubble->Slot(i)->GetGameObject()->ActiveSelf()) << i;
    // The player's slot shows the equipped icon, which is 6 for a fresh player, and not the 0
    // given in the list.
    EXPECT_EQ(bubble->Slot(0)->Icon()->GetSpriteAsset(),
              *ProfileHelper::GetSpriteForEquippedProfileElement(AvatarElementType::Icon));
    EXPECT_EQ(bubble->Slot(1)->Icon()->GetSpriteAsset(),
              *ProfileHelper::GetProfileElementSpriteForIndex(AvatarElementType::Icon, 1));
    // The index 99 falls back to icon 0, as it does in the helper itself.
    EXPECT_EQ(bubble->Slot(2)->Icon()->GetSpriteAsset(),
              *ProfileHelper::GetProfileElementSpriteForIndex(AvatarElementType::Icon, 0));
}

}  // namespace
}  // namespace quorlin
