#pragma once
#include <vector>

#include "engine/RecyclingListDataSource.h"
#include "game/Modules/Feature/StarCollection/StarCollectionHelper.h"
#include "game/Modules/Feature/StarCollection/StarCollectionStepView.h"
#include "game/Modules/UI/OnCompleteScreen.h"

namespace quorlin {

class StarCollectionParameters : public OnCompleteScreenParameters {
public:
    using OnCompleteScreenParameters::OnCompleteScreenParameters;
};

// The list of all steps of the running event, the last on top, with the
// current step's progress, reward and the time left. Parts by path:
// "Panel/Time" (text), "Panel/ProgressBar" (Slider, with its own Canvas drawn
// above the list) and its "Target" text, "Panel/Reward/Image", "Panel/Reward/Amount",
// "Panel/ContinueButton", "Panel/List" (RecyclingListView) and the row
// template "Panel/Templates/Item" (StarCollectionScreenItem).
class StarCollectionScreen : public OnCompleteScreen, public engine::RecyclingListDataSource {
public:
    static constexpr float kRowHeight = 278.3f;
    int tooltipSortingOrderOffset = 20;

    void Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) override;
    void ScrollToCurrentIndex();
    void onCloseClicked();
    void TimerRoutine();

    int GetNumberOfCells(engine::RecyclingListView& list) override;
    float GetCellViewSize(engine::RecyclingListView& list, int dataIndex) override;
    engine::RecyclingCellView* GetCellView(engine::RecyclingListView& list, int dataIndex, int cellIndex) override;

    void Deserialize(const nlohmann::json& data) override;

protected:
    void Update() override;

private:
    void PrepareOnce() override;

    std::vector<StarCollectionHelper::StepData> stepData;  // last step first
    StarCollectionStepView::SecondTimer _timer;
};

}  // namespace quorlin
