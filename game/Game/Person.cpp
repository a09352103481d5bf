/*
 * Shows one passenger from the board's live state and runs its countdown, animations and booster
 * flights. Init ties it to a board and an index; position, seat state and walks left are then
 * looked up through State() on each call and not stored here. CheckSeat has the board settle the
 * seat, and ShowSeat then draws the result. Events drive the countdown: SeatCheckComplete starts
 * or continues it, the end of the level halts it, and a resume only lifts the block until the next
 * seat check. Booster flights end in the same CheckSeat, followed by SeatCheckComplete.
 */
#include "game/Game/Person.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "game/Game/AudioManagerOld.h"
#include "game/Game/BoardRules.h"
#include "game/Game/ChildComponent.h"
#include "game/Game/EventName.h"
#include "game/Game/Helpers.h"
#include "game/Game/LevelBoard.h"
#include "game/Game/Seat.h"
#include "game/Modules/Utils/HapticManager.h"
#include "game/Modules/Utils/NumberFormat.h"

namespace quorlin {
namespace {

constexpr size_t kOutlineSlot = 0;
constexpr size_t kBodySlot = 1;
constexpr float kFaceFrontSeconds = 0.2f;
constexpr float kEndAnimationDelay = 0.1f;
// Bytes scaled to the 0 to 1 range: 0x2D is 45, so red is about 0.18.
const engine::Color kDeselectedOutline{0x2D / 255.0f, 0x2F / 255.0f, 0x41 / 255.0f, 1.0f};

// Seconds with one decimal ("10.0").
std::string F1(float seconds) { return FormatFixed(seconds, 1); }

// The text is written even when the label is hidden; a template without the label is accepted.
void SetLabel(engine::Text* label, bool visible, const std::string& text) {
    if (!label) return;
    label->GetGameObject()->SetActive(visible);
    label->SetText(text);
}

// Works field by field on a copy of the fallback, so a partial object changes only what it names:
// {"moveDuration": 0.5} on the defaults gives 0.3, 0.5 and 0.3 seconds with the linear ease.
Person::BoosterTween ReadBoosterTween(const nlohmann::json& data, const char* key,
                                      const Person::BoosterTween& fallback) {
    auto it = data.find(key);
    if (it == data.end() || !it->is_object()) return fallback;
    Person::BoosterTween t = fallback;
    t.startDuration = engine::TemplateFields::Float(*it, "startDuration", t.startDuration, "Person");
    t.moveDuration = engine::TemplateFields::Float(*it, "moveDuration", t.moveDuration, "Person");
    t.endDuration = engine::TemplateFields::Float(*it, "endDuration", t.endDuration, "Person");
    if (auto curve = it->find("moveEase"); curve != it->end()) {
        engine::AnimationCurve read = engine::AnimationCurve::FromJson(*curve);
        // A curve without keys would give the flight no shape, so the earlier ease stays.
        if (read.Length() > 0) t.moveEase = read;
    }
    return t;
}

std::shared_ptr<engine::Material> ReadMaterial(const nlohmann::json& data, const char* key,
                                               const std::string& fallback) {
    return engine::Material::Find(engine::TemplateFields::String(data, key, fallback, "Person"));
}

}  // namespace

int Person::OutlineColorVertex() { return engine::Material::PropertyToID("_OutlineColorVertex"); }

void Person::Deserialize(const nlohmann::json& data) {
    // The member's present value is its own fallback, so a key left out of the template keeps the
    // default from the class.
    teleportBoosterTween = ReadBoosterTween(data, "teleportBoosterTween", teleportBoosterTween);
    swapBoosterTween = ReadBoosterTween(data, "swapBoosterTween", swapBoosterTween);
    boosterTransitionTime =
        engine::TemplateFields::Float(data, "boosterTransitionTime", boosterTransitionTime, "Person");
    Wrong = ReadMaterial(data, "Wrong", "PersonWrong");
    Right = ReadMaterial(data, "Right", "PersonRight");
    NormalOutline = ReadMaterial(data, "NormalOutline", "PersonNormalOutline");
    SelectedOutline = ReadMaterial(data, "SelectedOutline", "PersonSelectedOutline");
}

void Person::Serialize(nlohmann::json& out) const {
    auto tween = [](const BoosterTween& t) {
        return nlohmann::json{{"startDuration", t.startDuration},
                              {"moveDuration", t.moveDuration},
                              {"moveEase", t.moveEase.ToJson()},
                              {"endDuration", t.endDuration}};
    };
    out["teleportBoosterTween"] = tween(teleportBoosterTween);
    out["swapBoosterTween"] = tween(swapBoosterTween);
    out["boosterTransitionTime"] = boosterTransitionTime;
    // Materials are stored by name, which is what ReadMaterial looks up. An unset one is left out,
    // and reading then falls back to the default name.
    for (const auto& [key, m] :
         {std::pair{"Wrong", Wrong}, std::pair{"Right", Right}, std::pair{"NormalOutline", NormalOutline},
          std::pair{"SelectedOutline", SelectedOutline}})
        if (m) out[key] = m->GetName();
}

// A template without a "Model" animator can carry the Animator on the passenger itself.
engine::Animator* Person::animator() const {
    engine::Animator* model = ChildComponent<engine::Animator>(*this, "Model");
    return model ? model : GetComponent<engine::Animator>();
}
engine::Animator* Person::teleportBoosterHead() const { return ChildComponent<engine::Animator>(*this, "Head"); }
engine::MeshRenderer* Person::Model() const { return ChildComponent<engine::MeshRenderer>(*this, "Model"); }
engine::Text* Person::TargetPosText() const { return ChildComponent<engine::Text>(*this, "TargetPosText"); }
engine::Text* Person::MoveLeftText() const { return ChildComponent<engine::Text>(*this, "MoveLeftText"); }
engine::Text* Person::TimeLeftText() const { return ChildComponent<engine::Text>(*this, "TimeLeftText"); }

// Falls back to the passenger's own transform, so Heading and ShowSeat need no null test; in that
// case the labels turn along with it.
engine::Transform* Person::Figure() const {
    engine::Transform* model = GetTransform()->Find("Model");
    return model ? model : GetTransform();
}

float Person::Heading() const { return Figure()->GetLocalEulerAngles().z; }

void Person::Init(LevelBoard& board, int index, engine::Vector3 position) {
    // Board and index come first, because PersonData, CheckSeat and the labels below all read
    // through them.
    _board = &board;
    _index = index;
    position.y -= Helpers::PERSON_STANDING_OFFSET;
    GetTransform()->SetLocalPosition(position);

    const Level::PersonData& data = PersonData();
    // Settles the seat without the sit-right sound and picks the "AtStart" animations, since
    // nobody has walked yet.
    CheckSeat(true);
    SetLabel(TargetPosText(), true, board.GetLabelForPos(data.targetPos, data.hideRow, data.hideCol));
    ShowMovesLeft();

    // The limit is copied because the countdown eats it up, while the level record stays as it
    // was. A limit of 10 shows "10.0"; zero or less hides the label, and StartTimer then refuses
    // to run.
    _timeLimit = data.timeLimit > 0 ? data.timeLimit : 0.0f;
    SetLabel(TimeLeftText(), data.timeLimit > 0, F1(_timeLimit));

    EventManager::AddListener(EventName::SeatCheckComplete, this, &Person::OnSeatCheckComplete);
    EventManager::AddListener(EventName::LevelSuccess, this, &Person::OnLevelEnded);
    EventManager::AddListener(EventName::LevelFailed, this, &Person::OnLevelEnded);
    EventManager::AddListener(EventName::LevelResumeAfterFailed, this, &Person::OnLevelResumed);
}

void Person::OnDestroy() {
    // The delayed calls and flights capture a plain `this` and carry it as their target, so they
    // must be killed before the passenger goes.
    engine::Tweens::Kill(this);
    EventManager::RemoveListener(EventName::SeatCheckComplete, this, &Person::OnSeatCheckComplete);
    EventManager::RemoveListener(EventName::LevelSuccess, this, &Person::OnLevelEnded);
    EventManager::RemoveListener(EventName::LevelFailed, this, &Person::OnLevelEnded);
    EventManager::RemoveListener(EventName::LevelResumeAfterFailed, this, &Person::OnLevelResumed);
    // This one is added by Select, not by Init like the four above.
    EventManager::RemoveListener(EventName::DeselectPerson, this, &Person::DeselectPerson);
}

// Null without a board, before Init (index -1) or when the index is past the live list. The
// accessors below each turn null into a default, so they can be called at such times. The pointer
// leads into the board's own list, so fetch it anew instead of keeping it.
const BoardState::Passenger* Person::State() const {
    const LevelBoard* board = Board();
    if (!board || _index < 0 || static_cast<size_t>(_index) >= board->State().people.size()) return nullptr;
    return &board->State().people[static_cast<size_t>(_index)];
}

const Level::PersonData& Person::PersonData() const {
    // Static, so that the returned reference stays valid when there is no record to point at.
    static const Level::PersonData kNone{};
    const LevelBoard* board = Board();
    if (!board || !board->IsLoaded() || _index < 0) return kNone;
    const auto& people = board->curLevel().people;
    return static_cast<size_t>(_index) < people.size() ? people[static_cast<size_t>(_index)] : kNone;
}

Person::GridPos Person::Pos() const {
    const BoardState::Passenger* p = State();
    // Without live state the starting cell of the level record stands in.
    return p ? p->pos : PersonData().initialPos;
}

SeatState Person::seatState() const {
    const BoardState::Passenger* p = State();
    return p ? p->seatState : SeatState::Standing;
}

bool Person::HasMoveLimit() const {
    const BoardState::Passenger* p = State();
    return p && p->HasMoveLimit();
}

int Person::MoveLeft() const {
    const BoardState::Passenger* p = State();
    return p ? p->movesLeft : 0;
}

// A count below zero is shown as 0, and a passenger without a limit has the label hidden.
void Person::ShowMovesLeft() { SetLabel(MoveLeftText(), HasMoveLimit(), std::to_string(std::max(MoveLeft(), 0))); }

// A null material leaves its slot as it is; the booster flight uses this to change the body and
// keep the outline.
void Person::SetBodyMaterial(const std::shared_ptr<engine::Material>& body,
                             const std::shared_ptr<engine::Material>& outline) {
    engine::MeshRenderer* model = Model();
    if (!model) return;
    if (model->MaterialCount() < 2) {
        // The outline and the body each need their slot.
        auto materials = model->SharedMaterials();
        materials.resize(2);
        model->SetSharedMaterials(materials);
    }
    if (outline) model->SetSharedMaterial(kOutlineSlot, outline);
    if (body) model->SetSharedMaterial(kBodySlot, body);
}

// Acts on the seat the ticket names, not the one the passenger stands at. A target cell without a
// seat is passed over.
void Person::SetTicketSeatHighlight(bool on) {
    LevelBoard* board = Board();
    Seat* seat = board ? board->SeatAt(PersonData().targetPos) : nullptr;
    if (!seat) return;
    if (on)
        seat->SelectSeat();
    else
        seat->DeselectSeat();
}

void Person::Select() {
    if (engine::MeshRenderer* model = Model(); model && SelectedOutline) {
        // With no slots there is no slot 0 to replace, so the whole list is set.
        if (model->MaterialCount() == 0)
            model->SetSharedMaterials({SelectedOutline});
        else
            model->SetSharedMaterial(kOutlineSlot, SelectedOutline);
    }
    // One hidden part of the ticket is enough to skip the highlight, which would otherwise show
    // the seat that the label keeps back.
    if (!PersonData().hideRow && !PersonData().hideCol) SetTicketSeatHighlight(true);
    engine::Log::Info("Select: " + Pos().ToString());
    HapticManager::Play(HapticType::Medium_Intensity);
    AudioManagerOld::PlayAudio(AudioTypeOld::Select, false);
    EventManager::AddListener(EventName::DeselectPerson, this, &Person::DeselectPerson);
    // Sent after the listener is added, so that whatever reacts to the selection can already send
    // DeselectPerson to this passenger.
    EventManager::TriggerEvent(EventName::PersonSelected, Pos());
}

void Person::DeselectPerson() {
    // Standing counts as not correct here, so it gets the same body as a wrong seat.
    SetBodyMaterial(seatState() == SeatState::CorrectSeat ? Right : Wrong, NormalOutline);
    // Must follow SetBodyMaterial: the colour goes to whatever material slot 0 holds at this
    // moment.
    if (engine::MeshRenderer* model = Model(); model && model->MaterialCount() > 0)
        if (engine::Material* first = model->GetMaterial(0)) first->SetColor(OutlineColorVertex(), kDeselectedOutline);
    SetTicketSeatHighlight(false);
    Deselect();
}

void Person::Deselect() { EventManager::TriggerEvent(EventName::PersonDeselected); }

void Person::CheckSeat(bool atStart) {
    // The board records the seat state first, because ShowSeat only reads it back.
    if (LevelBoard* board = Board()) board->SettleSeat(*this);
    ShowSeat(atStart);
}

void Person::ShowSeat(bool atStart) {
    const SeatState state = seatState();
    SetBodyMaterial(state == SeatState::CorrectSeat ? Right : Wrong, NormalOutline);
    if (state == SeatState::CorrectSeat && !atStart) AudioManagerOld::PlayAudio(AudioTypeOld::SitRight, false);

    const char* name = state == SeatState::CorrectSeat ? "SitRight"
                       : state == SeatState::WrongSeat ? "SitWrong"
                                                       : "StandIdle";
    // The counts must match the numbered triggers of the animator. A correct seat at the start
    // gives "SitRightAtStart1" or "SitRightAtStart2"; standing later gives "StandIdle1" to
    // "StandIdle3".
    const int variants = state == SeatState::Standing ? 3 : 2;
    PlayRandomAnimation(std::string(name) + (atStart ? "AtStart" : ""), variants);

    // Takes back the heading left over from a walk; only the figure turns.
    engine::Tweens::LocalRotate(Figure(), {0, 0, 0}, kFaceFrontSeconds);
}

bool Person::TimerRunning() const { return engine::Routines::IsRunning(_timerRoutine); }

void Person::StartTimer() {
    // The test uses the limit from the level record, so it tells whether the passenger has a
    // countdown at all, not how much time is left.
    if (_levelEnded || PersonData().timeLimit <= 0) return;
    // This runs at each SeatCheckComplete, so a running countdown must be passed over or a second
    // routine would take time off as well. Stopped and Over are refused too; only GrantTime leads
    // out of Over, by way of Paused.
    if (_timer != Timer::NotStarted && _timer != Timer::Paused) return;
    _timer = Timer::Running;
    _timerStarted = true;
    _timerRoutine = StartRoutine(TimerRoutine());
}

engine::Routine Person::TimerRoutine() {
    while (true) {
        // Waiting comes first, so the frame that starts or resumes the countdown costs no time.
        co_await engine::NextFrame{};
        _timeLimit -= static_cast<float>(engine::Clock::DeltaTime());
        // Shown as 0.0 once it has run out, never as a negative number.
        if (engine::Text* label = TimeLeftText()) label->SetText(F1(std::max(_timeLimit, 0.0f)));
        // With 0.010 seconds left, a frame of 0.016 gives -0.006: the label reads "0.0" and the
        // countdown ends here.
        if (_timeLimit > 0) continue;
        // Set before the event, so that a listener ending the level or calling GrantTime finds the
        // countdown already Over.
        _timer = Timer::Over;
        EventManager::TriggerEvent(EventName::PersonTimerOver);
        co_return;
    }
}

bool Person::GrantTime(float seconds) {
    if (_timer != Timer::Over) return false;
    _timeLimit = seconds;
    // Paused is a state StartTimer accepts, so the next seat check continues from `seconds`,
    // provided the level has been resumed by then.
    _timer = Timer::Paused;
    if (engine::Text* label = TimeLeftText()) {
        label->GetGameObject()->SetActive(true);
        label->SetText(F1(_timeLimit));
    }
    return true;
}

void Person::StopTimer(bool disableTimer) {
    StopRoutine(_timerRoutine);
    _timerRoutine = {};
    // Stopped is final, as neither StartTimer nor GrantTime accepts it. Over is kept, so time can
    // still be granted.
    if (_timer != Timer::Over) _timer = Timer::Stopped;
    if (disableTimer)
        if (engine::Text* label = TimeLeftText()) label->GetGameObject()->SetActive(false);
}

void Person::OnLevelEnded() {
    // Blocks StartTimer until OnLevelResumed, even if a seat check completes after the end.
    _levelEnded = true;
    StopRoutine(_timerRoutine);
    _timerRoutine = {};
    // Only a running countdown may continue later. Over has to stay for GrantTime, and Stopped
    // must not come back to life.
    if (_timer == Timer::Running) _timer = Timer::Paused;
}

void Person::PlayAnimation(const std::string& triggerName) {
    if (engine::Animator* a = animator()) a->SetTrigger(triggerName);
}

void Person::PlayRandomAnimation(const std::string& name, int count) {
    // The upper bound is left out of the draw, hence the + 1: a count of 3 gives 1, 2 or 3.
    PlayAnimation(name + std::to_string(engine::Random::Range(1, count + 1)));
}

void Person::AnimStandUp() { PlayAnimation("StandUp"); }
void Person::AnimWalk() { PlayAnimation("Walk"); }
void Person::AnimNoSolution() { PlayAnimation("NoSolution"); }
void Person::AnimSuccess() {
    // The target lets OnDestroy cancel the call during the delay.
    engine::Tweens::DelayedCall(kEndAnimationDelay, [this] { PlayAnimation("Success"); }).SetTarget(this);
}
void Person::AnimFail() {
    engine::Tweens::DelayedCall(kEndAnimationDelay, [this] { PlayAnimation("Fail"); }).SetTarget(this);
}

void Person::CrossFade(const std::string& state) {
    // Takes the name of an animator state and blends into it, whereas PlayAnimation sets a
    // trigger.
    if (engine::Animator* a = animator()) a->CrossFade(state, boosterTransitionTime);
}

void Person::PlayHead(const std::string& state) {
    if (engine::Animator* head = teleportBoosterHead()) head->Play(state);
}

void Person::SelectSwapBooster() {
    Select();
    CrossFade("SwapBoosterCharacterSelected");
}
// Leaves the animation as it is; the variant below also runs CheckSeat, which brings back the
// seated or standing animation.
void Person::DeselectSwapBooster() { DeselectPerson(); }
void Person::DeselectWithHeadSwapBooster() {
    DeselectPerson();
    CheckSeat(false);
}
void Person::SelectTeleportBooster() {
    Select();
    CrossFade("TeleportBoosterCharacterSelected");
    PlayHead("TeleportBoosterAppear");
}
void Person::DeselectTeleportBooster() { DeselectPerson(); }
void Person::DeselectWithPropellerTeleportBooster() {
    DeselectPerson();
    // The head is sent away before CheckSeat puts the body back into its seat animation.
    PlayHead("TeleportBoosterDisappear");
    CheckSeat(false);
}

void Person::StartSwapBoosterSequence(engine::Vector3 targetPosition, std::function<void()> onComplete) {
    StartBoosterSequence(false, targetPosition, std::move(onComplete));
}
void Person::StartTeleportBoosterSequence(engine::Vector3 targetPosition, std::function<void()> onComplete) {
    StartBoosterSequence(true, targetPosition, std::move(onComplete));
}

void Person::StartBoosterSequence(bool teleport, engine::Vector3 targetPosition, std::function<void()> onComplete) {
    const BoosterTween& settings = teleport ? teleportBoosterTween : swapBoosterTween;
    // The passenger is between seats during the flight, so it shows the Wrong body wherever it is
    // going; CheckSeat decides anew at the end.
    SetBodyMaterial(Wrong, nullptr);
    engine::Transform* transform = GetTransform();
    const engine::Vector3 from = transform->GetLocalPosition();
    // Measured on the board plane, without z. A target 3 and 4 units away is at distance 5, which
    // at 0.25 seconds per unit makes a flight of 1.25 seconds, or 1.85 with the default start and
    // end.
    const float distance = std::hypot(targetPosition.x - from.x, targetPosition.y - from.y);

    if (teleport)
        CrossFade("TeleportBoosterStart");
    else if (engine::Animator* a = animator())
        a->Play("SwapBoosterCharacterStart");

    // The start wait runs on unscaled time; the flight and the end follow it.
    engine::Tweens::DelayedCall(settings.startDuration, [this, teleport, settings, targetPosition, distance,
                                                         onComplete = std::move(onComplete)]() mutable {
        // Looked up again, since the start wait lies between. The settings were captured as a
        // copy, so the whole flight keeps one timing.
        engine::Animator* a = animator();
        if (teleport) {
            if (a) a->Play("TeleportBoosterCharacterMove");
            AudioManagerOld::PlayAudio(AudioTypeOld::TeleportBooster, false);
            PlayHead("TeleportBoosterTurn");
        } else if (a) {
            a->Play("SwapBoosterCharacterMove");
        }
        engine::Sequence flight = engine::Tweens::NewSequence();
        flight.Append(engine::Tweens::LocalMove(GetTransform(), targetPosition, settings.moveDuration * distance)
                          .SetEase(settings.moveEase));
        flight.AppendCallback([this, teleport] {
            if (teleport)
                CrossFade("TeleportBoosterEnd");
            else if (engine::Animator* an = animator())
                an->Play("SwapBoosterCharacterEnd");
        });
        // Gives the end animation its time before CheckSeat replaces it.
        flight.AppendInterval(settings.endDuration);
        flight.AppendCallback([this, teleport, onComplete] {
            if (teleport) PlayHead("TeleportBoosterDisappear");
            // The order matters: the seat is settled first, then SeatCheckComplete goes out, which
            // also starts this passenger's countdown through its own listener, and onComplete runs
            // last on the settled state.
            CheckSeat(false);
            EventManager::TriggerEvent(EventName::SeatCheckComplete);
            if (onComplete) onComplete();
        });
        // The flight needs its own target, as the delayed call that built it is over. If it is
        // killed, onComplete does not run.
        flight.SetTarget(this);
    }).SetTarget(this);
}

}  // namespace quorlin
