/*
 * Builds the list of levels around the current one, feeds it to the recycling list view as its
 * data source, and moves the view when a level was won. Awake finds the list, the Play button and
 * the cell template; Start then fills _data and makes a first jump, whose completion decides the
 * resting position. After a win the path stops a little short, with the current level drawn as
 * still to come, until PlayProgressAnimation scrolls the rest and recolours the cell. Cells are
 * filled through GetCellView, which hands entries of _data to Track::Prepare.
 */
#include "game/Modules/UI/Saga/SagaController.h"

#include <algorithm>
#include <utility>

#include "engine/DelayedCall.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RecyclingListView.h"
#include "engine/Slider.h"
#include "engine/Statics.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "game/Modules/UI/Saga/MenuPlayButton.h"
#include "game/Modules/UI/Saga/Track.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "SagaController";
struct State {
    engine::Tracked<SagaController> instance;
};
// The instance lives in the engine's static state and is held as a tracked reference.
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

SagaController* SagaController::Instance() { return S().instance.Get(); }

// Each member is passed as its own fallback, so a key missing from the data keeps the default
// given in the class.
void SagaController::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    sagaAnimationDuration = F::Float(data, "sagaAnimationDuration", sagaAnimationDuration, kContext);
    sagaAnimationType = F::String(data, "sagaAnimationType", sagaAnimationType, kContext);
    vScrollerTweenType = F::String(data, "vScrollerTweenType", vScrollerTweenType, kContext);
    scrollerOffsetSlider = F::Float(data, "scrollerOffsetSlider", scrollerOffsetSlider, kContext);
    scrollerOffsetSliderAnim = F::Float(data, "scrollerOffsetSliderAnim", scrollerOffsetSliderAnim, kContext);
    cellOffsetSlider = F::Float(data, "cellOffsetSlider", cellOffsetSlider, kContext);
    useSpacingToggle = F::Bool(data, "useSpacingToggle", useSpacingToggle, kContext);
    _scrollerPath = F::String(data, "scroller", _scrollerPath, kContext);
    _playButtonPath = F::String(data, "playButton", _playButtonPath, kContext);
    _sagaPrefabPath = F::String(data, "sagaPrefab", _sagaPrefabPath, kContext);
}

void SagaController::Serialize(nlohmann::json& out) const {
    out["sagaAnimationDuration"] = sagaAnimationDuration;
    out["sagaAnimationType"] = sagaAnimationType;
    out["vScrollerTweenType"] = vScrollerTweenType;
    out["scrollerOffsetSlider"] = scrollerOffsetSlider;
    out["scrollerOffsetSliderAnim"] = scrollerOffsetSliderAnim;
    out["cellOffsetSlider"] = cellOffsetSlider;
    out["useSpacingToggle"] = useSpacingToggle;
    out["scroller"] = _scrollerPath;
    out["playButton"] = _playButtonPath;
    out["sagaPrefab"] = _sagaPrefabPath;
}

void SagaController::Awake() {
    S().instance = engine::Tracked<SagaController>(this);
    if (engine::Transform* t = GetTransform()->Find(_scrollerPath))
        scroller =
            engine::Tracked<engine::RecyclingListView>(t->GetGameObject()->GetComponent<engine::RecyclingListView>());
    if (!scroller) engine::Log::Error("SagaController: no recycling list view at \"" + _scrollerPath + "\"");
    // An explicit path comes first. Without one, or when it leads to no MenuPlayButton, the first
    // one found among the scene's objects is used.
    if (!_playButtonPath.empty()) {
        if (engine::Transform* t = GetTransform()->Find(_playButtonPath))
            playButton = engine::Tracked<MenuPlayButton>(t->GetGameObject()->GetComponent<MenuPlayButton>());
    }
    if (!playButton)
        playButton = engine::Tracked<MenuPlayButton>(engine::GameObject::FindObjectOfType<MenuPlayButton>());
    // The cell template waits, inactive, for the list view to copy it.
    engine::GameObject* cell = engine::Templates::Instantiate(_sagaPrefabPath, GetTransform());
    // Switched off so that the template itself is not seen as a cell of the path; GetCellView
    // passes it to the list as the pattern for real cells.
    cell->SetActive(false);
    sagaPrefab = engine::Tracked<Track>(cell->GetComponent<Track>());
    if (!sagaPrefab) engine::Log::Error("SagaController: the cell template \"" + _sagaPrefabPath + "\" has no Track");
}

void SagaController::OnDestroy() {
    // A newer controller may already have taken the place in its own Awake; clearing it unchecked
    // would drop that one.
    if (S().instance.Get() == this) S().instance = {};
}

void SagaController::Start() { BuildPath(); }

void SagaController::BuildPath() {
    // Has to happen before the list creates cells: Prepare on the current level's cell reads this
    // flag to decide whether its multiplier still has to be handed over.
    Track::SetLevelBatchAnimationApplied(false);
    engine::RecyclingListView* list = scroller.Get();
    if (list) list->SetDataSource(this);
    _data.clear();
    const int current = LevelHelper::GetLevelIndex();
    // For level 30 the ids run from 20 to 79, 60 entries; for level 5 they run from 1 to 54, 54
    // entries. After the reversal the current level has exactly 49 higher levels before it in both
    // cases, so its index is 49. Cutting off ids below 1 shortens only the far end and does not
    // move that index.
    for (int id = std::max(current - LOWER_LEVEL_COUNT, 1); id <= current + UPPER_LEVEL_COUNT - 1; ++id)
        _data.push_back({id, id - current, LevelHelper::GetLevelType(id)});
    std::reverse(_data.begin(), _data.end());
    if (list) list->ReloadData(0);
    // Read before the jump below, because OnFirstJumpComplete depends on it.
    isAfterWin = SceneHandler::GetSceneLoadParameter<bool>(SceneLoadParametersKeys::AfterWin, false);
    if (MenuPlayButton* button = playButton.Get()) button->UpdateVisuals(false);
    if (list) {
        // With the defaults this stops at 0.59 - 0.09 = 0.50, the starting point of the progress
        // animation. The duration of 0 makes it a plain jump.
        list->JumpToDataIndex(CurrentLevelDataIndex, scrollerOffsetSlider - scrollerOffsetSliderAnim, cellOffsetSlider,
                              useSpacingToggle, vScrollerTweenType, 0,
                              engine::WeakCall(this, &SagaController::OnFirstJumpComplete));
    }
    FinishLoadingBar();
}

// Without a win the list goes straight on to the final offset, 0.59 by default. After a win it
// stays at 0.50, and the current level's cell is put back to the look of a coming level (diff 1),
// so that PlayProgressAnimation has something to animate from.
void SagaController::OnFirstJumpComplete() {
    engine::RecyclingListView* list = scroller.Get();
    if (!list) return;
    if (!isAfterWin) {
        list->JumpToDataIndex(CurrentLevelDataIndex, scrollerOffsetSlider, cellOffsetSlider, useSpacingToggle,
                              vScrollerTweenType, 0, {});
        return;
    }
    auto* cell = list->GetCellViewAtDataIndex(CurrentLevelDataIndex);
    activeLevelTrack = engine::Tracked<Track>(dynamic_cast<Track*>(cell));
    if (Track* track = activeLevelTrack.Get()) track->PrepareForProgressAnimation(1);
}

// Runs the loading bar to its end and removes the loading canvas only when that tween is complete.
// The canvas is held as a tracked reference because it may be gone by then.
void SagaController::FinishLoadingBar() {
    engine::GameObject* sliderObject = engine::GameObject::FindWithTag("LoadingBarSlider");
    if (!sliderObject) return;
    auto* slider = sliderObject->GetComponent<engine::Slider>();
    engine::Tracked<engine::GameObject> canvas(engine::GameObject::FindWithTag("LoadingCanvas"));
    if (!slider) return;
    engine::Tweens::Value(slider, 1.0f, 0.1f).OnComplete([canvas] {
        if (engine::GameObject* c = canvas.Get()) engine::GameObject::Destroy(c);
    });
}

SagaChest2* SagaController::GetSagaChest() const {
    engine::RecyclingListView* list = scroller.Get();
    // A cast of a null cell gives null again, so a cell that is not there needs no check of its
    // own.
    auto* cell = list ? dynamic_cast<Track*>(list->GetCellViewAtDataIndex(CurrentLevelDataIndex)) : nullptr;
    return cell ? cell->Chest() : nullptr;
}

// Moves the button, the list and the cell together over the same duration. activeLevelTrack is set
// only after a win, by OnFirstJumpComplete; otherwise the cell's part is skipped. The completion
// is scheduled whatever parts are present, so the flow goes on even without a list.
void SagaController::PlayProgressAnimation(std::function<void()> onComplete) {
    if (MenuPlayButton* button = playButton.Get()) button->PlayProgressAnimation();
    if (engine::RecyclingListView* list = scroller.Get()) {
        list->JumpToDataIndex(CurrentLevelDataIndex, scrollerOffsetSlider, cellOffsetSlider, useSpacingToggle,
                              sagaAnimationType, sagaAnimationDuration, {});
    }
    if (Track* track = activeLevelTrack.Get()) track->PlayProgressAnimation(0, sagaAnimationDuration);
    // Not tied to this object: the flow must hear back even if the menu goes.
    engine::DelayedCalls::Add(sagaAnimationDuration, std::move(onComplete), /*unscaled=*/true);
}

int SagaController::GetNumberOfCells(engine::RecyclingListView&) { return static_cast<int>(_data.size()); }

float SagaController::GetCellViewSize(engine::RecyclingListView&, int) { return CellViewSize; }

// The list supplies a cell made from the template, new or reused, and Prepare overwrites what it
// showed before. An index outside _data returns the cell unprepared.
engine::RecyclingCellView* SagaController::GetCellView(engine::RecyclingListView& list, int dataIndex, int) {
    Track* prefab = sagaPrefab.Get();
    if (!prefab) return nullptr;
    engine::RecyclingCellView* cell = list.GetCellView(*prefab);
    if (auto* track = dynamic_cast<Track*>(cell);
        track && dataIndex >= 0 && dataIndex < static_cast<int>(_data.size())) {
        const SagaData& entry = _data[static_cast<size_t>(dataIndex)];
        track->Prepare(entry.levelId, entry.diff, entry.levelType);
    }
    return cell;
}

engine::RecyclingListView* SagaController::Scroller() const { return scroller.Get(); }
Track* SagaController::ActiveLevelTrack() const { return activeLevelTrack.Get(); }

}  // namespace quorlin
