/*
 * Turns taps into selections and walks. OnClick finds the tapped cell by ray, and OnCellTapped
 * either selects the passenger there or hands the cell to MovePerson, which asks the rules for a
 * path, queues the tweens and tells the board that the walk begins. When the tweens complete,
 * OnWalkEnd closes the walk on the board, records it and announces it. The board's state thus runs
 * ahead of the figures for as long as a walk lasts.
 */
#include "game/Game/Move.h"

#include <fmt/format.h>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "game/Game/AudioManagerOld.h"
#include "game/Game/BoardRules.h"
#include "game/Game/EventManager.h"
#include "game/Game/EventName.h"
#include "game/Game/LevelBoard.h"
#include "game/Game/Person.h"
#include "game/Game/Tile.h"
#include "game/Game/WalkPlan.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"

namespace quorlin {
namespace {

constexpr float kTapRayLength = 100.0f;

// A passenger left standing counts as an Empty_Move. Infeasible moves do not pass through here;
// MovePerson records them itself.
MoveType RecordedType(SeatState state) {
    switch (state) {
        case SeatState::CorrectSeat: return MoveType::Correct_Seat;
        case SeatState::WrongSeat: return MoveType::Wrong_Seat;
        case SeatState::Standing: break;
    }
    return MoveType::Empty_Move;
}

}  // namespace

void Move::Awake() {
    tileLayerMask = engine::LayerMask::GetMask({"Tile"});
    seatLayerMask = engine::LayerMask::GetMask({"Seat"});
    personLayerMask = engine::LayerMask::GetMask({"Person"});
}

LevelBoard* Move::Board() const { return GetComponent<LevelBoard>(); }

void Move::OnClick() {
    if (!inputEnabled) return;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        engine::Log::Error("Move: no main camera to cast the tap from");
        return;
    }
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::PointerPosition());
    engine::RaycastHit hit;
    // Passengers are tried before tiles: a figure can cover a neighbouring tile on screen, and the
    // tap then counts for the passenger's own cell. A hit without a Person among its parents falls
    // through to the tile ray.
    if (engine::Physics::Raycast(ray, hit, kTapRayLength, personLayerMask)) {
        if (Person* person = hit.collider->GetComponentInParent<Person>()) return OnCellTapped(person->Pos());
    }
    if (const std::optional<GridPos> cell = CellUnderPointer(tileLayerMask)) OnCellTapped(*cell);
}

std::optional<Move::GridPos> Move::CellUnderPointer(uint32_t mask) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::PointerPosition());
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, kTapRayLength, mask)) return std::nullopt;
    if (Tile* tile = hit.collider->GetComponentInParent<Tile>()) return tile->gridPos;
    return std::nullopt;
}

void Move::OnCellTapped(GridPos tapped) {
    // Tested again because this method is public and can be entered without OnClick.
    if (!inputEnabled) return;
    LevelBoard* board = Board();
    if (!board) return;
    EventManager::TriggerEvent(EventName::GameplayClick);
    if (Person* person = board->PersonAt(tapped)) {
        // Also when it is the same passenger: it is deselected and selected afresh.
        if (Person* previous = selectedPerson()) DeselectPerson(*previous);
        // Must follow the deselect, which empties this field; in the other order the new selection
        // would be lost.
        _selectedPerson = person;
        engine::Log::Info("Select person at clicked pos!: " + tapped.ToString());
        person->Select();
        return;
    }
    engine::Log::Info((board->State().HasSeat(tapped) ? "There is a seat at clicked pos!: "
                                                      : "There is an empty tile at clicked pos!: ") +
                      tapped.ToString());
    // With nobody selected, a tap on a free cell has no effect beyond the click event and the log
    // line.
    if (Person* person = selectedPerson()) MovePerson(*person, tapped);
}

void Move::MovePerson(Person& person, GridPos toGridPos) {
    LevelBoard* board = Board();
    // Returns before the deselect, so a passenger who is still walking stays selected and the tap
    // is ignored.
    if (!board || person.IsMoving) return;
    // The selection is used up here even if the walk is refused below.
    DeselectPerson(person);
    // This refusal is silent: no sound, no animation and no entry in the move sequence, unlike a
    // missing path.
    if (!BoardRules::CanWalk(board->State(), person.Index())) return;

    const GridPos from = person.Pos();
    const BoardRules::PathResult path = BoardRules::FindPath(board->State(), person.Index(), toGridPos);
    if (!path.found) {
        AudioManagerOld::PlayAudio(AudioTypeOld::NoSolution, false);
        person.AnimNoSolution();
        engine::Log::Info("solution not found!");
        board->AddToMoveSequence(from, toGridPos, MoveType::Infeasible_Move);
        return;
    }

    person.IsMoving = true;
    EventManager::TriggerEvent(EventName::MoveStarted);
    // The timer stops as the walk to the passenger's own target begins, so the walking time does
    // not count against it.
    if (toGridPos == person.PersonData().targetPos) person.StopTimer(true);

    engine::Sequence walk = engine::Tweens::NewSequence();
    // The legs play one after another, and a turn finishes before its step starts. The turn
    // rotates only the figure, while the step moves the passenger's own transform. Three legs with
    // one turn last kTurnSeconds plus three times kStepSeconds.
    for (const WalkPlan::Leg& leg : WalkPlan::Build(from, person.Heading(), path.walk)) {
        if (leg.turn)
            walk.Append(engine::Tweens::LocalRotate(person.Figure(), {0, 0, leg.heading}, WalkPlan::kTurnSeconds));
        walk.Append(
            engine::Tweens::LocalMove(person.GetTransform(), board->StandingPosition(leg.cell), WalkPlan::kStepSeconds)
                .SetEase(engine::Ease::Linear));
    }
    // The callbacks outlive this call, so they hold a tracked handle and check it: a passenger
    // destroyed during the walk is skipped instead of being reached through a dangling reference.
    engine::Tracked<Person> walker(&person);
    walk.OnComplete(engine::WeakCall(this, [walker, from, toGridPos](Move& self) {
        if (Person* p = walker.Get()) self.OnWalkEnd(*p, from, toGridPos);
    }));
    walk.SetTarget(&person);

    // A passenger on a seat stands up first. The interval pushes the whole walk back by
    // kStandUpSeconds, and the delayed call starts the walk animation at that same moment.
    if (board->State().HasSeat(from)) {
        person.AnimStandUp();
        walk.PrependInterval(WalkPlan::kStandUpSeconds);
        engine::Tweens::DelayedCall(WalkPlan::kStandUpSeconds, [walker] {
            if (walker) walker->AnimWalk();
        }).SetTarget(&person);
    } else {
        person.AnimWalk();
    }

    // The board changes before anything has moved: other taps and the rules see the passenger at its target.
    board->BeginWalk(person, toGridPos);
}

// The order matters: the board settles the walk first, then the passenger shows its moves and
// seat, then the move is recorded, and only then do listeners hear of it.
void Move::OnWalkEnd(Person& person, GridPos from, GridPos to) {
    person.IsMoving = false;
    // Without a board the seat state the passenger already has is reported.
    LevelBoard* board = Board();
    // The rules spend the walk and check the seat; the passenger shows both.
    const SeatState state = board ? board->EndWalk(person) : person.seatState();
    person.ShowMovesLeft();
    // Raised once per component, at the end of the first completed walk; a tap without a path does
    // not count.
    if (!isFirstMoveSet) {
        isFirstMoveSet = true;
        GameEventHubHelper::TriggerEvent(GameEventType::OnFirstMove, nullptr, std::nullopt);
    }
    person.ShowSeat(false);
    // Recorded before both announcements, so a listener that reads the move sequence finds this
    // walk in it.
    if (board) board->AddToMoveSequence(from, to, RecordedType(state));
    _onWalkEnded.Invoke(person, state);
    EventManager::TriggerEvent(EventName::SeatCheckComplete);
}

// Also switches input on again, so a deselect ends an earlier DisableInput.
void Move::DeselectPerson(Person& person) {
    person.DeselectPerson();
    _selectedPerson = {};
    inputEnabled = true;
}

void Move::DeselectSelectedPerson() {
    if (Person* person = selectedPerson()) DeselectPerson(*person);
}

void Move::EnableInput() {
    inputEnabled = true;
    engine::Log::Info(fmt::format("[Input] EnableInput: {}", engine::Clock::FrameCount()));
}

void Move::DisableInput() {
    inputEnabled = false;
    engine::Log::Info(fmt::format("[Input] DisableInput: {}", engine::Clock::FrameCount()));
}

void Move::CheckSeatOfPerson(Person& person) { person.CheckSeat(false); }

bool Move::IsPointerOverUIObject() const { return engine::EventSystem::IsPointerOverGameObject(); }

void Move::DumpPersonGrid() const {
    LevelBoard* board = Board();
    if (!board) return;
    // Rows are logged from the highest down: with three rows the lines are 2, 1, 0. Each occupied
    // cell shows its passenger's target, not its current position.
    for (int x = board->RowMax() - 1; x >= 0; --x) {
        std::string line = "\t";
        for (int y = 0; y < board->ColMax(); ++y) {
            const Person* person = board->PersonAt({x, y});
            line += (person ? person->PersonData().targetPos.ToString() : std::string("-")) + "\t";
        }
        engine::Log::Info(line);
    }
}

}  // namespace quorlin
