#pragma once
#include <functional>
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Tween.h"
#include "engine/Vector3.h"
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

// One passenger: its ticket, where it sits, its own walk limit and
// countdown, its labels and its animations. The walk itself is built by Move;
// the passenger plays what Move and the boosters ask for.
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

    Level::PersonData PersonData;
    SeatState seatState = SeatState::Standing;
    bool IsMoving = false;
    bool HasMoveLimit = false;
    int MoveLeft = 0;
    BoosterTween teleportBoosterTween;
    BoosterTween swapBoosterTween;
    float boosterTransitionTime = 0.2f;

    // Placement on `board` as its passenger number `index`, standing in front
    // of `position` (the cell's place on the board).
    void Init(LevelBoard& board, int index, const Level::PersonData& personData, engine::Vector3 position);
    int Index() const { return _index; }
    LevelBoard* Board() const { return _board.Get(); }

    void Select();
    void DeselectPerson();
    void Deselect();
    void CheckSeat(bool atStart);
    void TryDecreaseMove();

    void StartTimer();
    void StopTimer(bool disableTimer);
    void OnMovingToTarget() { StopTimer(true); }
    float TimeLeft() const { return _timeLimit; }
    bool TimerStarted() const { return _timeStarted; }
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
    void OnSeatCheckComplete() { StartTimer(); }
    void OnLevelEnded();
    void ShowMovesLeft();
    void ShowTimeLeft();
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
    bool _timeStarted = false;
    bool _timeStopped = false;
    engine::RoutineHandle _timerRoutine;
};

}  // namespace quorlin
