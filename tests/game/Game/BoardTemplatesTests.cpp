/*
 * Checks that the gameplay templates, animator controllers and level-type materials hold the parts
 * the game components ask for, and that a loaded level is built and dumped as expected. The
 * template tests instantiate an object by name and reach its parts through the component's own
 * accessors. Later tests load a level written as text through the shared host and inspect the
 * board or the log. Many tests end by requiring that no error was logged, so a lookup that only
 * logs its failure still fails the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/AnimatorController.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/MeshRenderer.h"
#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/GameplayComponentTypes.h"
#include "game/Game/GameplayMaterialHelper.h"
#include "game/Game/Person.h"
#include "game/Game/Seat.h"
#include "game/Game/Tile.h"
#include "game/Game/TrainPartAccessor.h"
#include "tests/support/AppFixture.h"
#include "tests/support/BoardHost.h"

namespace quorlin {
namespace {

// The host is created after the base set-up and destroyed before the base tear-down, so it exists
// only while the application fixture does. Templates need it, because the component types are
// registered by its construction.
class BoardTemplatesTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        host = std::make_unique<test::BoardHost>();  // registers the component types
        // Whatever start-up logged is dropped here, so the error counts in the tests cover only
        // what the test itself caused.
        Logs().Clear();
    }
    void TearDown() override {
        host.reset();
        AppFixture::TearDown();
    }
    std::unique_ptr<test::BoardHost> host;
};

TEST_F(BoardTemplatesTest, TileHasTwoLabelsThreeRenderersAndATileCollider) {
    engine::GameObject* tile = engine::Templates::Instantiate("Gameplay/Tile");
    EXPECT_EQ(tile->GetLayer(), engine::LayerMask::NameToLayer("Tile"));
    ASSERT_NE(tile->GetComponent<Tile>(), nullptr);
    ASSERT_NE(tile->GetComponent<engine::BoxCollider>(), nullptr);
    // The ASSERT above has ended the test if the component is missing, so this pointer can be
    // dereferenced.
    Tile* t = tile->GetComponent<Tile>();
    EXPECT_NE(t->RowNameText(), nullptr);
    EXPECT_NE(t->ColNameText(), nullptr);
    EXPECT_NE(t->PlateRenderer(), nullptr);
    EXPECT_NE(t->TileRenderer(), nullptr);
    EXPECT_NE(t->GridRenderer(), nullptr);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u) << Logs().AllText();
}

TEST_F(BoardTemplatesTest, SeatHasAModelGlowsAndItsTwoClips) {
    engine::GameObject* seat = engine::Templates::Instantiate("Gameplay/Seat");
    Seat* s = seat->GetComponent<Seat>();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->Model(), nullptr);
    ASSERT_NE(s->Anim(), nullptr);
    EXPECT_NE(s->Anim()->GetClip("SeatHighlight"), nullptr);
    EXPECT_NE(s->Anim()->GetClip("SeatUnhighlight"), nullptr);
    EXPECT_FALSE(s->GlowRenderers().empty());

    s->Prepare(LevelType::Hard);
    EXPECT_EQ(s->currentLevelType, LevelType::Hard);
    // Expected materials and colours come from the same item the seat is prepared with, so
    // changing a material's content does not require editing this test.
    const LevelTypeMaterialDataItem& hard = GameplayMaterialHelper::Get(LevelType::Hard);
    EXPECT_EQ(s->Model()->GetSharedMaterial(), hard.SeatMat);
    // There may be more colours than glow renderers but not fewer. This must be an ASSERT: the
    // loop indexes GlowColors by renderer number and would read past the end otherwise.
    ASSERT_GE(hard.GlowColors.size(), s->GlowRenderers().size());
    for (size_t i = 0; i < s->GlowRenderers().size(); ++i)
        EXPECT_EQ(s->GlowRenderers()[i]->GetColor(), hard.GlowColors[i]);
    s->SelectSeat();
    EXPECT_EQ(s->Model()->GetSharedMaterial(), hard.SelectedSeatMat);
    EXPECT_TRUE(s->Anim()->IsPlaying("SeatHighlight"));
    // Deselecting restores the plain material at once, while the unhighlight clip is still
    // playing.
    s->DeselectSeat();
    EXPECT_EQ(s->Model()->GetSharedMaterial(), hard.SeatMat);
    EXPECT_TRUE(s->Anim()->IsPlaying("SeatUnhighlight"));
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u) << Logs().AllText();
}

TEST_F(BoardTemplatesTest, PersonHasEveryTriggerAndStateItIsAskedFor) {
    engine::GameObject* person = engine::Templates::Instantiate("Gameplay/Person");
    EXPECT_EQ(person->GetLayer(), engine::LayerMask::NameToLayer("Person"));
    Person* p = person->GetComponent<Person>();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(person->GetComponent<engine::BoxCollider>(), nullptr);
    ASSERT_NE(p->Model(), nullptr);
    EXPECT_GE(p->Model()->MaterialCount(), 2u);
    for (auto* label : {p->TargetPosText(), p->MoveLeftText(), p->TimeLeftText()}) EXPECT_NE(label, nullptr);
    EXPECT_NE(p->Wrong, nullptr);
    EXPECT_NE(p->Right, nullptr);
    EXPECT_NE(p->NormalOutline, nullptr);
    EXPECT_NE(p->SelectedOutline, nullptr);
    EXPECT_FLOAT_EQ(p->boosterTransitionTime, 0.2f);

    auto body = engine::AnimatorController::Load("Animators/Person");
    ASSERT_NE(body, nullptr);
    // Nineteen triggers are checked: these five, eight seated ones and six idle ones. A name
    // missing from the controller is reported by the streamed trigger text.
    std::vector<std::string> triggers{"StandUp", "Walk", "NoSolution", "Success", "Fail"};
    // Names are built as base, optional "AtStart", then number: "SitRight", "AtStart" and 2 give
    // "SitRightAtStart2", and the empty middle part gives "SitRight2".
    for (const char* seated : {"SitRight", "SitWrong"})
        for (int i = 1; i <= 2; ++i)
            for (const char* when : {"", "AtStart"}) triggers.push_back(std::string(seated) + when + std::to_string(i));
    for (int i = 1; i <= 3; ++i)
        for (const char* when : {"", "AtStart"})
            triggers.push_back(std::string("StandIdle") + when + std::to_string(i));
    for (const std::string& trigger : triggers) {
        auto it = body->parameters.find(trigger);
        // The iterator is dereferenced on the next line, so a missing parameter has to end the
        // test here.
        ASSERT_NE(it, body->parameters.end()) << trigger;
        EXPECT_EQ(it->second, engine::AnimatorParameterType::Trigger) << trigger;
    }
    // These are looked up as states, not as trigger parameters, so renaming one in the controller
    // breaks this check even if the triggers stay intact.
    for (const char* state : {"SwapBoosterCharacterSelected", "SwapBoosterCharacterStart", "SwapBoosterCharacterMove",
                              "SwapBoosterCharacterEnd", "TeleportBoosterCharacterSelected", "TeleportBoosterStart",
                              "TeleportBoosterCharacterMove", "TeleportBoosterEnd"})
        EXPECT_NE(body->FindState(state), nullptr) << state;
    auto head = engine::AnimatorController::Load("Animators/PersonHead");
    ASSERT_NE(head, nullptr);
    for (const char* state : {"TeleportBoosterAppear", "TeleportBoosterTurn", "TeleportBoosterDisappear"})
        EXPECT_NE(head->FindState(state), nullptr) << state;
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u) << Logs().AllText();
}

TEST_F(BoardTemplatesTest, EveryLevelTypeHasItsOwnLook) {
    std::vector<std::string> darkTiles;
    for (LevelType type :
         {LevelType::Normal, LevelType::Medium, LevelType::Hard, LevelType::SuperHard, LevelType::SurvivorMode}) {
        const LevelTypeMaterialDataItem& look = GameplayMaterialHelper::Get(type);
        EXPECT_EQ(look.Type, type);
        // ASSERT rather than EXPECT, because the tile materials in this list are dereferenced just
        // below.
        for (const auto& m : {look.TrainMat, look.DarkTileMat, look.LightTileMat, look.PlateMaterial,
                              look.RowColTextMat, look.LevelTextMat, look.SeatMat, look.SelectedSeatMat, look.GridMat})
            ASSERT_NE(m, nullptr);
        EXPECT_NE(look.DarkTileMat->GetColor(), look.LightTileMat->GetColor());
        EXPECT_FALSE(look.HudTopBackground.empty());
        darkTiles.push_back(look.DarkTileMat->GetName());
    }
    // std::unique removes only neighbouring duplicates, so the names must be sorted first. If it
    // returns the old end, nothing was removed and the five names differ.
    std::sort(darkTiles.begin(), darkTiles.end());
    EXPECT_EQ(std::unique(darkTiles.begin(), darkTiles.end()), darkTiles.end());
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u) << Logs().AllText();
}

TEST_F(BoardTemplatesTest, AnUnknownLevelTypeIsLoggedAndDrawnPlain) {
    // The value 7 matches none of the level types used above. The lookup must log the error and
    // still return an item with a usable seat material, so this test expects an error instead of a
    // clean log.
    const LevelTypeMaterialDataItem& look = GameplayMaterialHelper::Get(static_cast<LevelType>(7));
    EXPECT_TRUE(Logs().Contains("has no item for level type 7", engine::LogLevel::Error));
    EXPECT_NE(look.SeatMat, nullptr);
}

TEST_F(BoardTemplatesTest, CarriagePiecesArePlacedLeftRightFrontBackInTheLevelTypesLook) {
    // Four rows of three columns. The number 2 in the level text is expected to give the look of
    // LevelType::Hard.
    ASSERT_TRUE(host->Load(test::LevelText({"S..", "...", "...", "..."}, {}, R"({"levelType": 2})")));
    std::vector<std::string> pieces;
    for (engine::Transform* child : host->Board().BoardObject()->Children()) {
        auto* accessor = child->GetGameObject()->GetComponent<TrainPartAccessor>();
        // Board children that are not carriage pieces have no accessor and are skipped.
        if (!accessor) continue;
        pieces.push_back(child->GetGameObject()->GetName());
        for (engine::Renderer* r : accessor->TrainRenderers())
            EXPECT_EQ(r->GetSharedMaterial(), GameplayMaterialHelper::Get(LevelType::Hard).TrainMat) << pieces.back();
    }
    // Side pieces carry the row count, 4, and end pieces the column count, 3. The vector
    // comparison also fixes the order of the pieces among the board's children.
    EXPECT_EQ(pieces, (std::vector<std::string>{"Left_4", "Right_4", "Front_3", "Back_3"}));
}

TEST_F(BoardTemplatesTest, MoreThanEightRowsIsABigLevel) {
    // Nine rows is the smallest big level and eight the largest that is not, so both sides of the
    // limit are tested.
    const std::vector<std::string> nine(9, "S.");
    ASSERT_TRUE(host->Load(test::LevelText(nine, {})));
    EXPECT_TRUE(host->Board().IsBigLevel());
    // The new host is constructed before the assignment destroys the old one, so two hosts exist
    // for a moment.
    host = std::make_unique<test::BoardHost>();
    ASSERT_TRUE(host->Load(test::LevelText(std::vector<std::string>(8, "S."), {})));
    EXPECT_FALSE(host->Board().IsBigLevel());
}

TEST_F(BoardTemplatesTest, DumpPersonGridWritesRowsFromTheBack) {
    // One passenger stands at [0,1] and belongs at [1,1], the other stands at [1,0] and belongs at
    // [0,0].
    ASSERT_TRUE(host->Load(test::LevelText({"S.", ".S"}, {{{0, 1}, {1, 1}}, {{1, 0}, {0, 0}}})));
    // Loading may log too, and the entry count below must be exact.
    Logs().Clear();
    host->Moves().DumpPersonGrid();
    const auto entries = Logs().Entries();
    ASSERT_EQ(entries.size(), 2u);
    // Row 1 is written first. Its column 0 holds the passenger whose seat is [0,0], so the dump
    // shows target seats, not positions, and "-" for a cell without a passenger.
    EXPECT_EQ(entries[0].message, "\t[0,0]\t-\t");
    EXPECT_EQ(entries[1].message, "\t-\t[1,1]\t");
}

}  // namespace
}  // namespace quorlin
