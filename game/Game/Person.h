#pragma once
#include <functional>
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Tween.h"
#include "engine/Vector3.h"
#include "game/Game/BoardState.h"
#include "game/Game/EventManager.h"
#include "game/Game/Level.h"
#include "game/Game/SeatState.h"

namespace engine {
class Animator;
class MeshRenderer;
class Text;
class Transform;
}  // namespace engine

namespace quorlin {

class LevelBoard;

// One passenger: its ticket, its labels, its own countdown and its
// animations. Where it stands, its walks left and its seat state are read
// from its board's live state, which only the rules change; the passenger
// shows them. The walk itself is built by Move; the passenger plays what Move
// and the boosters ask for.
//
// Template: a "Person" component with the fields below, a "Model" child with
// a MeshRenderer (slot 0 the outline, slot 1 the body) and an Animator, the
// labels "TargetPosText", "MoveLeftText", "TimeLeftText" and a "Head" child
// with its own Animator for the teleport.
class Person : public engine::Component {
public:
    using SeatState = quorlin::SeatState;
    using GridPos = Level::GridPos;

    // Timing of a booster flight: a start, a move of moveDuration per unit of
    // distance along moveEase, and an end.
    struct BoosterTween {
        float startDuration = 0.3f;
        float moveDuration = 0.25f;
        engine::AnimationCurve moveEase = engine::AnimationCurve::Linear(0, 0, 1, 1);
        float endDuration = 0.3f;
    };

    // The shader property of the outline colour.
    static int OutlineColorVertex();

    bool IsMoving = false;
    BoosterTween teleportBoosterTween;
    BoosterTween swapBoosterTween;
    float boosterTransitionTime = 0.2f;

    // Placement on `board` as its passenger number `index` (of the level
    // file's list), standing in front of `position` (the cell's place on the
    // board).
    void Init(LevelBoard& board, int index, engine::Vector3 position);
    int Index() const { return _index; }
    LevelBoard* Board() const { return _board.Get(); }

    // The passenger's record in the level file: ticket, limits, hidden label
    // parts. Its "pos" is where it started; where it stands now is Pos().
    const Level::PersonData& PersonData() const;
    // From the board's live state.
    GridPos Pos() const;
    SeatState seatState() const;
    bool HasMoveLimit() const;
    int MoveLeft() const;

    void Select();
    void DeselectPerson();
    void Deselect();
    // Checks the seat where the passenger stands (recorded in the board
    // state), then shows it.
    void CheckSeat(bool atStart);
    // Shows the recorded seat state: body and outline, the sit-right sound
    // unless atStart, the seated or standing animation, facing the front.
    void ShowSeat(bool atStart);
    // The walks-left label from the board state.
    void ShowMovesLeft();

    // The own countdown starts at the first seat check of the level and
    // pauses when the level ends; after a resume it goes on at the next seat
    // check. A walk to the own seat stops it for good; run out, it is over.
    void StartTimer();
    void StopTimer(bool disableTimer);
    void OnMovingToTarget() { StopTimer(true); }
    // A continue after this passenger's countdown ran out: it stands at
    // `seconds`, paused until the passenger's next seat check. False when
    // the countdown had not run out.
    bool GrantTime(float seconds);
    float TimeLeft() const { return _timeLimit; }
    bool TimerStarted() const { return _timerStarted; }
    bool TimerRunning() const;

    void AnimStandUp();
    void AnimWalk();
    void AnimNoSolution();
    void AnimSuccess();
    void AnimFail();
    void PlayAnimation(const std::string& triggerName);
    void PlayRandomAnimation(const std::string& name, int count);

    void SelectSwapBooster();
    void DeselectSwapBooster();
    void DeselectWithHeadSwapBooster();
    void SelectTeleportBooster();
    void DeselectTeleportBooster();
    void DeselectWithPropellerTeleportBooster();
    void StartSwapBoosterSequence(engine::Vector3 targetPosition, std::function<void()> onComplete);
    void StartTeleportBoosterSequence(engine::Vector3 targetPosition, std::function<void()> onComplete);

    // What turns when the passenger turns: the figure ("Model"), so that its
    // labels stay upright. Its heading is about the board's normal, in degrees.
    engine::Transform* Figure() const;
    float Heading() const;

    engine::Animator* animator() const;
    engine::Animator* teleportBoosterHead() const;
    engine::MeshRenderer* Model() const;
    engine::Text* TargetPosText() const;
    engine::Text* MoveLeftText() const;
    engine::Text* TimeLeftText() const;

    std::shared_ptr<engine::Material> Wrong, Right, NormalOutline, SelectedOutline;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void OnDestroy() override;

private:
    enum class Timer { NotStarted, Running, Paused, Stopped, Over };

    void OnSeatCheckComplete() { StartTimer(); }
    void OnLevelEnded();
    void OnLevelResumed() { _levelEnded = false; }
    const BoardState::Passenger* State() const;
    void SetBodyMaterial(const std::shared_ptr<engine::Material>& body,
                         const std::shared_ptr<engine::Material>& outline);
    void SetTicketSeatHighlight(bool on);
    void CrossFade(const std::string& state);
    void PlayHead(const std::string& state);
    void StartBoosterSequence(bool teleport, engine::Vector3 targetPosition, std::function<void()> onComplete);
    engine::Routine TimerRoutine();

    engine::Tracked<LevelBoard> _board;
    int _index = -1;
    float _timeLimit = 0;
    Timer _timer = Timer::NotStarted;
    bool _timerStarted = false;
    bool _levelEnded = false;
    engine::RoutineHandle _timerRoutine;
};

}  // namespace quorlin
