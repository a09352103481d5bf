#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RecyclingListDataSource.h"
#include "game/Modules/UI/Saga/SagaData.h"

namespace engine {
class GameObject;
class RecyclingListView;
}  // namespace engine

namespace quorlin {

class MenuPlayButton;
class SagaChest2;
class Track;

// The saga path of the menu: the cells of up to ten passed levels, the
// current level and 49 coming ones in a recycling list view, highest level
// first, so that the current level is always entry 49. After a won level the
// menu flow plays its one-step progress animation.
//   {"type": "SagaController", "scroller": "Path", "playButton": "PlayButton", "sagaPrefab": "Menu/SagaTrack",
//    "sagaAnimationDuration": 0.5, "sagaAnimationType": "OutExpo", "vScrollerTweenType": "InOutSine",
//    "scrollerOffsetSlider": 0.59, "scrollerOffsetSliderAnim": 0.09, "cellOffsetSlider": 0.5,
//    "useSpacingToggle": true}
class SagaController : public engine::Component, public engine::RecyclingListDataSource {
public:
    static constexpr int LOWER_LEVEL_COUNT = 10;
    static constexpr int UPPER_LEVEL_COUNT = 50;
    // The current level's entry: UPPER_LEVEL_COUNT - 1 coming levels stand above it.
    static constexpr int CurrentLevelDataIndex = UPPER_LEVEL_COUNT - 1;
    static constexpr float CellViewSize = 672.5f;

    // The last created controller; null when none lives.
    static SagaController* Instance();

    void PlayProgressAnimation(std::function<void()> onComplete);
    // The chest view of the current level's cell (the saga chest's flow step
    // hands it to the chest screen); null when that cell is not shown.
    SagaChest2* GetSagaChest() const;

    int GetNumberOfCells(engine::RecyclingListView& list) override;
    float GetCellViewSize(engine::RecyclingListView& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingListView& list, int dataIndex, int cellIndex) override;

    const std::vector<SagaData>& Data() const { return _data; }
    engine::RecyclingListView* Scroller() const;
    Track* ActiveLevelTrack() const;
    bool IsAfterWin() const { return isAfterWin; }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void BuildPath();
    void OnFirstJumpComplete();
    void FinishLoadingBar();

    float sagaAnimationDuration = 0.5f;
    std::string sagaAnimationType = "OutExpo";
    std::string vScrollerTweenType = "InOutSine";
    float scrollerOffsetSlider = 0.59f;
    float scrollerOffsetSliderAnim = 0.09f;
    float cellOffsetSlider = 0.5f;
    bool useSpacingToggle = true;
    std::string _scrollerPath = "Path";
    std::string _playButtonPath;
    std::string _sagaPrefabPath = "Menu/SagaTrack";

    engine::Tracked<engine::RecyclingListView> scroller;
    engine::Tracked<MenuPlayButton> playButton;
    engine::Tracked<Track> sagaPrefab;
    engine::Tracked<Track> activeLevelTrack;
    std::vector<SagaData> _data;
    bool isAfterWin = false;
};

}  // namespace quorlin
