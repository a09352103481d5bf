/*
 * Checks the badge drop from both ends: a recorder that samples falling badges into a JSON file,
 * and a screen that plays such a file back. The data tests need no scene and cover the text
 * format, including what the parser refuses. The screen tests count frames exactly, since
 * recording and replay both work on every third frame and the frame that starts them counts as the
 * first. Records and badges are matched by index, so registration order and the container's child
 * order matter. Two more tests cover the timed drop sequence and a screen without its container.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "game/League/UI/BadgeMovementData.h"
#include "game/League/UI/BadgeMovementRecorder.h"
#include "game/League/UI/BadgeParticipating.h"
#include "game/League/UI/TournamentParticipatingScreen.h"
#include "tests/support/QuietFirstScene.h"

namespace quorlin {
namespace {

// Takes the shorter way round the circle: 350 against 10 differs by 340, which gives 20, and a
// difference of exactly 360 gives 0.
float AngleGap(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

TEST(BadgeMovementRecords, RotationsSurviveTheQuaternionAndTheTextRoundTrip) {
    // The set mixes a plain turn, one near the wrap at 360, a negative angle and turns about
    // several axes at once, where the Euler angles read back may differ from those put in.
    const std::vector<engine::Vector3> angles = {{0, 0, 0}, {0, 0, 30}, {0, 0, 350}, {10, 20, 30}, {-40, 100, 200}};
    BadgeMovementDataList list;
    BadgeMovementData badge;
    for (size_t i = 0; i < angles.size(); ++i) {
        badge.position.push_back({static_cast<float>(i), -2.5f, 0.25f});
        badge.rotation.push_back(PositionW::FromEuler(angles[i]));
    }
    // The second record is left empty to show that a badge without samples keeps its place in the
    // list instead of being dropped.
    list.badgeMovementData = {badge, {}};
    std::string error;
    const auto back = BadgeMovementDataList::Parse(list.ToJson(), &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->badgeMovementData.size(), 2u);
    EXPECT_TRUE(back->badgeMovementData[1].position.empty());
    const BadgeMovementData& read = back->badgeMovementData[0];
    ASSERT_EQ(read.rotation.size(), angles.size());
    for (size_t i = 0; i < angles.size(); ++i) {
        EXPECT_FLOAT_EQ(read.position[i].x, static_cast<float>(i));
        EXPECT_FLOAT_EQ(read.position[i].y, -2.5f);
        // The same rotation, whichever Euler angles spell it.
        engine::GameObject* a = engine::GameObject::Create("A");
        engine::GameObject* b = engine::GameObject::Create("B");
        a->GetTransform()->SetEulerAngles(angles[i]);
        b->GetTransform()->SetEulerAngles(read.rotation[i].ToEuler());
        // Two axes are enough to compare rotations, because the third follows from them.
        for (const auto& [u, v] : {std::pair{a->GetTransform()->Right(), b->GetTransform()->Right()},
                                   std::pair{a->GetTransform()->Up(), b->GetTransform()->Up()}}) {
            EXPECT_NEAR(u.x, v.x, 1e-4) << i;
            EXPECT_NEAR(u.y, v.y, 1e-4) << i;
            EXPECT_NEAR(u.z, v.z, 1e-4) << i;
        }
        engine::GameObject::DestroyImmediate(a);
        engine::GameObject::DestroyImmediate(b);
    }
    // A turn in the plane stays a turn in the plane.
    const engine::Vector3 flat = PositionW::FromEuler({0, 0, 30}).ToEuler();
    // Measured as a gap because 0 and 360 are equally good answers here.
    EXPECT_NEAR(AngleGap(flat.x, 0), 0, 1e-3);
    EXPECT_NEAR(AngleGap(flat.z, 30), 0, 1e-3);
}

TEST(BadgeMovementRecords, UnusableTextsAreRefusedWithTheirReason) {
    // Each text is paired with a fragment its error must contain. One position against no
    // rotations has to report "1 positions", and a position lacking its third coordinate has to
    // name "z".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not json", ""},
        {"[]", "object"},
        {R"({"other": []})", "badgeMovementData"},
        {R"({"badgeMovementData": [{"position": [{"x": 1, "y": 2, "z": 3}], "rotation": []}]})", "1 positions"},
        {R"({"badgeMovementData": [{"position": [{"x": 1, "y": 2}], "rotation": [{"x":0,"y":0,"z":0,"w":1}]}]})", "z"},
        {R"({"badgeMovementData": [{"position": [], "rotation": [{"x":0,"y":0,"z":0}]}]})", "w"},
        {R"({"badgeMovementData": [3]})", "entry 0"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(BadgeMovementDataList::Parse(text, &error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << " -> " << error;
    }
}

class BadgeReplay : public test::QuietFirstSceneTest {
protected:
    // Uses EXPECT because the fatal ASSERT macros return without a value and so do not compile in
    // a function that returns one.
    engine::GameObject* OpenScreen() {
        engine::GameObject* screen = engine::Templates::Instantiate("Screens/TournamentParticipatingScreen_Starter");
        EXPECT_TRUE(screen);
        return screen;
    }
    // Picks the container's children that carry a rigid body and keeps their order, which the
    // replay test relies on to pair badge b with record b.
    static std::vector<engine::Transform*> Badges(engine::GameObject* screen) {
        std::vector<engine::Transform*> out;
        for (engine::Transform* child : screen->GetTransform()->Find("Badges/Container")->Children())
            if (child->GetGameObject()->GetComponent<engine::Rigidbody2D>()) out.push_back(child);
        return out;
    }
};

// The recorder samples every third frame up to frame 300 and writes what the
// replay reads; a badge registered again starts its record over.
TEST_F(BadgeReplay, TheRecorderWritesEveryThirdFrameOfADropUntilFrame300) {
    engine::GameObject* screen = OpenScreen();
    engine::GameObject* badgeTemplate = screen->GetTransform()->Find("Badges/BadgeTemplate")->GetGameObject();
    engine::Transform* container = screen->GetTransform()->Find("Badges/Container");
    std::vector<engine::GameObject*> badges;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* badge = engine::Templates::Clone(*badgeTemplate, container);
        // Spreads the badges over x = -240, -80, 80 and 240, each 30 higher than the one before.
        badge->GetTransform()->SetLocalPosition({-240.0f + 160.0f * i, 300.0f + 30.0f * i, 0});
        badge->SetActive(true);
        // The impulses run -1, -0.5, 0 and 0.5, so the badges turn differently as they fall.
        badge->GetComponent<engine::Rigidbody2D>()->AddTorqueImpulse(0.5f * i - 1);
        // Registration is static and comes before any recorder exists. Its order becomes the order
        // of the records in the file.
        BadgeMovementRecorder::RegisterBadge(badge->GetTransform());
        badges.push_back(badge);
    }
    EXPECT_EQ(BadgeMovementRecorder::RegisteredCount(), 4u);
    auto* recorder = engine::GameObject::Create("Recorder")->AddComponent<BadgeMovementRecorder>();
    const auto file = DataDir() / "Physics" / "BadgeMovementData.json";
    // Set after the routine has started, which works because the path is needed only when the file
    // is written at frame 300.
    recorder->outputPath = file.string();
    // Its routine began at once: frame 1 is this one.

    TickFrames(149);                                                  // frame 150: sampled
    BadgeMovementRecorder::RegisterBadge(badges[3]->GetTransform());  // starts over after frame 150
    TickFrames(148);                                                  // frame 298
    // Two frames before the end there is still no file, so samples are held back and written in
    // one go.
    EXPECT_FALSE(std::filesystem::exists(file));
    TickFrames(2);  // frame 300
    ASSERT_TRUE(std::filesystem::exists(file));

    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto list = BadgeMovementDataList::Parse(text.str(), &error);
    ASSERT_TRUE(list) << error;
    ASSERT_EQ(list->badgeMovementData.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const BadgeMovementData& record = list->badgeMovementData[i];
        // Frames 3, 6 ... 300 give 100 samples. The last badge lost its first 50 at frame 150 and
        // has samples from 153 to 300, which is (300 - 153) / 3 + 1 = 50.
        const size_t expected = i == 3 ? 50u : 100u;
        ASSERT_EQ(record.position.size(), expected) << i;
        ASSERT_EQ(record.rotation.size(), expected) << i;
        // The last sample is where the badge stood at frame 300.
        const engine::Vector3 at = badges[i]->GetTransform()->GetPosition();
        EXPECT_FLOAT_EQ(record.position.back().x, at.x) << i;
        EXPECT_FLOAT_EQ(record.position.back().y, at.y) << i;
        // The badges fell (the one recorded again only from frame 153 on, at rest by then).
        if (i < 3) {
            EXPECT_LT(record.position.back().y, record.position.front().y - 100) << i;
        }
    }
    // Nothing more is written after frame 300.
    std::filesystem::remove(file);
    // Ten frames span at least three further sampling points, so a recorder that kept running and
    // writing would bring the file back.
    TickFrames(10);
    EXPECT_FALSE(std::filesystem::exists(file));
}

// The shipped recording replays into the screen's container: one badge per
// record, still until the third frame, then one sample every third frame,
// ending at rest inside the box.
TEST_F(BadgeReplay, TheShippedDropReplaysSampleBySampleIntoTheBox) {
    const auto text = engine::Resources::LoadText("BadgeMovementData");
    ASSERT_TRUE(text);
    std::string error;
    const auto list = BadgeMovementDataList::Parse(*text, &error);
    ASSERT_TRUE(list) << error;
    ASSERT_GE(list->badgeMovementData.size(), 5u);

    engine::GameObject* screen = OpenScreen();
    auto* participating = screen->GetComponent<TournamentParticipatingScreen>();
    ASSERT_TRUE(participating);
    // The return value is the number of badges put on screen, one for each record.
    ASSERT_EQ(participating->SimulateAnimationsFromJSON(), static_cast<int>(list->badgeMovementData.size()));
    const std::vector<engine::Transform*> badges = Badges(screen);
    ASSERT_EQ(badges.size(), list->badgeMovementData.size());
    engine::Transform* container = screen->GetTransform()->Find("Badges/Container");
    const engine::Vector3 start = badges[0]->GetPosition();

    // Records may differ in length. The index is clamped, so a badge whose record has run out is
    // expected to stay on its last sample; this needs at least one sample in every record.
    auto expectAt = [&](size_t sample, const char* when) {
        for (size_t b = 0; b < badges.size(); ++b) {
            const auto& record = list->badgeMovementData[b];
            const Position& p = record.position[std::min(sample, record.position.size() - 1)];
            const engine::Vector3 at = badges[b]->GetPosition();
            EXPECT_NEAR(at.x, p.x, 1e-3) << when << " badge " << b;
            EXPECT_NEAR(at.y, p.y, 1e-3) << when << " badge " << b;
        }
    };
    TickFrames(1);  // frame 2
    // The replay's first frame was the call itself, so this is frame 2 and no sample has been
    // applied yet.
    EXPECT_FLOAT_EQ(badges[0]->GetPosition().y, start.y);
    TickFrames(1);  // frame 3: the first sample
    expectAt(0, "frame 3");
    TickFrames(2);  // frame 5: still the first
    expectAt(0, "frame 5");
    TickFrames(1);  // frame 6: the second
    expectAt(1, "frame 6");
    size_t longest = 0;
    for (const auto& record : list->badgeMovementData) longest = std::max(longest, record.position.size());
    // A record of n samples shows its last one on frame 3n. Counting starts from frame 6 here, so
    // even the longest record is over by the end, and expectAt(longest) is clamped to the last
    // sample for every badge.
    TickFrames(static_cast<int>(3 * longest));
    expectAt(longest, "the end");
    // The physics took no part: the bodies are off and the badges stay put.
    const engine::Vector3 end = badges[0]->GetPosition();
    TickFrames(30);
    EXPECT_FLOAT_EQ(badges[0]->GetPosition().y, end.y);
    for (engine::Transform* badge : badges) {
        EXPECT_FALSE(badge->GetGameObject()->GetComponent<engine::Rigidbody2D>()->IsEnabled());
        // The bounds are in the container's own units, so the world position is converted first.
        const engine::Vector3 local = container->InverseTransformPoint(badge->GetPosition());
        EXPECT_GT(local.x, -440);
        EXPECT_LT(local.x, 440);
        EXPECT_GT(local.y, -410);
        EXPECT_LT(local.y, 0);  // at rest in the lower half
    }
}

// The drop sequence follows its curve: with a fast start more badges have
// fallen after a quarter of it than at an even pace; all of them fall.
TEST_F(BadgeReplay, TheDropsFollowTheSequencesCurve) {
    for (const bool eased : {false, true}) {
        SCOPED_TRACE(eased ? "fast start" : "even pace");
        engine::GameObject* screen = OpenScreen();
        auto* drop = screen->GetTransform()->Find("Badges")->GetGameObject()->GetComponent<BadgeParticipating>();
        ASSERT_TRUE(drop);
        drop->badgeCount = 10;
        // Ten badges 0.12 s apart make a sequence of 1.2 s, so the check at 0.3 s falls on its
        // first quarter.
        drop->cooldown = 0.12f;
        // Read as time, value, in slope and out slope, the eased keys give 1 - (1 - t)^3. At t =
        // 0.25 that is about 0.58, or nearly six of ten badges, hence the lower bound of 5.
        drop->Curve = eased ? engine::AnimationCurve::FromJson(nlohmann::json::parse("[[0, 0, 0, 3], [1, 1, 0, 0]]"))
                            : engine::AnimationCurve::Linear(0, 0, 1, 1);
        int completed = 0;
        drop->PlayAnimation([&] { ++completed; }, 25);
        Tick(0.3);
        if (eased) {
            EXPECT_GE(Badges(screen).size(), 5u);
        } else {
            // At an even pace the drops due at 0, 0.12 and 0.24 s fit into 0.3 s, which makes
            // three.
            EXPECT_EQ(Badges(screen).size(), 3u);
        }
        // Brings the total to 1.8 s, well past the 1.2 s sequence, so every badge has dropped and
        // the callback must have run exactly once.
        Tick(1.5);
        EXPECT_EQ(Badges(screen).size(), 10u);
        EXPECT_EQ(completed, 1);
        // Removed at once so that no badge or running sequence of this pass carries over into the
        // next.
        engine::GameObject::DestroyImmediate(screen);
    }
}

TEST_F(BadgeReplay, AMissingResourceOrContainerReplaysNothing) {
    engine::GameObject* screen = OpenScreen();
    // Must be the immediate form, because the replay looks for the container in this same frame.
    // Without it the call returns 0 and logs a message instead of failing.
    engine::GameObject::DestroyImmediate(screen->GetTransform()->Find("Badges/Container")->GetGameObject());
    EXPECT_EQ(screen->GetComponent<TournamentParticipatingScreen>()->SimulateAnimationsFromJSON(), 0);
    EXPECT_TRUE(Logs().Contains("no badge template or container"));
}

}  // namespace
}  // namespace quorlin
