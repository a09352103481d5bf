/*
 * Shows the event's steps as a recycled list, with the screen itself as the list's data source.
 * Prepare draws the current step, copies the steps in reverse into stepData, reloads the list and
 * then scrolls it. The list calls back into GetNumberOfCells, GetCellViewSize and GetCellView,
 * which all work from that copy, so it has to be filled before the reload. Update only keeps the
 * time left fresh.
 */
#include "game/Modules/Feature/StarCollection/StarCollectionScreen.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/RecyclingListView.h"
#include "engine/Slider.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "game/Game/ChildComponent.h"
#include "game/Modules/Feature/StarCollection/StarCollectionScreenItem.h"
#include "game/Modules/Feature/StarCollection/StarCollectionStepView.h"
#include "game/Modules/UI/ScreenButton.h"

namespace quorlin {
namespace {
using H = StarCollectionHelper;

// Walks up from the screen's own object and answers the nearest canvas, or null when no ancestor
// has one.
engine::Canvas* OwnCanvas(const engine::Component& screen) {
    engine::Transform* t = screen.GetTransform();
    for (; t; t = t->GetParent())
        if (auto* canvas = t->GetGameObject()->GetComponent<engine::Canvas>()) return canvas;
    return nullptr;
}
}  // namespace

void StarCollectionScreen::Deserialize(const nlohmann::json& data) {
    OnCompleteScreen::Deserialize(data);
    tooltipSortingOrderOffset = engine::TemplateFields::Int(data, "tooltipSortingOrderOffset",
                                                            tooltipSortingOrderOffset, "StarCollectionScreen");
}

void StarCollectionScreen::PrepareOnce() {
    WireScreenButton(*this, "Panel/ContinueButton", engine::WeakCall(this, &StarCollectionScreen::onCloseClicked));
    if (auto* list = ChildComponent<engine::RecyclingListView>(*this, "Panel/List")) list->SetDataSource(this);
    // The template's parent is kept inactive; GetCellView switches each row on itself.
    if (engine::Transform* t = GetTransform()->Find("Panel/Templates")) t->GetGameObject()->SetActive(false);
}

void StarCollectionScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    OnCompleteScreen::Prepare(parameters);
    TimerRoutine();
    // Once the collection is complete this is the step count, one past the last step, and
    // ShowReward then leaves the picture and amount untouched.
    const int step = H::GetStepDataIndex(false);
    StarCollectionStepView::ShowProgress(ChildComponent<engine::Text>(*this, "Panel/ProgressBar/Target"),
                                         ChildComponent<engine::Slider>(*this, "Panel/ProgressBar"), step, false);
    // The bar is drawn above the list's rows.
    if (auto* canvas = ChildComponent<engine::Canvas>(*this, "Panel/ProgressBar"))
        if (engine::Canvas* own = OwnCanvas(*this)) {
            canvas->SetOverrideSorting(true);
            canvas->SetSortingLayerName(own->GetSortingLayerName());
            // Ten above the screen's base order, but below the rows' tooltips, which use
            // tooltipSortingOrderOffset (20 unless the data changes it). Keep that offset above
            // 10, or the bar covers the tooltips.
            canvas->SetSortingOrder(BaseSortingOrder + 10);
        }
    StarCollectionStepView::ShowReward(ChildComponent<engine::Image>(*this, "Panel/Reward/Image"),
                                       ChildComponent<engine::Text>(*this, "Panel/Reward/Amount"), step);
    const auto& steps = H::GetEventData().Steps;
    // Reversed, so data index 0 is the last step and sits on top; with 10 steps the first step is
    // at index 9.
    stepData.assign(steps.rbegin(), steps.rend());
    if (auto* list = ChildComponent<engine::RecyclingListView>(*this, "Panel/List")) list->ReloadData();
    _timer = {};
    ScrollToCurrentIndex();
}

// Example with 10 steps and step index 3 current: its row is at 6, and the jump goes to 10 - 3 =
// 7, the row of step 2. A complete collection gives 10 - 10 = 0, the top row. An empty list
// returns early, because std::clamp needs an upper bound that is not below the lower one.
void StarCollectionScreen::ScrollToCurrentIndex() {
    auto* list = ChildComponent<engine::RecyclingListView>(*this, "Panel/List");
    const int count = static_cast<int>(stepData.size());
    if (!list || count == 0) return;
    // The row below the current step's; with no step completed yet that is
    // one past the list, which shows the last row (the first step).
    const int position = std::clamp(count - H::GetStepDataIndex(false), 0, count - 1);
    list->JumpToDataIndex(position, 0.5f);
}

void StarCollectionScreen::onCloseClicked() {
    if (!isScreenActive) return;
    // The hide is requested before the completion runs, so whatever the caller does next comes
    // after it.
    HideScreen();
    TriggerOnComplete();
}

void StarCollectionScreen::Update() {
    if (isScreenActive && _timer.Tick()) TimerRoutine();
}

void StarCollectionScreen::TimerRoutine() {
    if (auto* t = ChildComponent<engine::Text>(*this, "Panel/Time")) t->SetText(H::GetRemainingTimeString());
}

int StarCollectionScreen::GetNumberOfCells(engine::RecyclingListView&) { return static_cast<int>(stepData.size()); }

float StarCollectionScreen::GetCellViewSize(engine::RecyclingListView&, int) { return kRowHeight; }

// Answers null when the template is missing, the index is out of range or the list's cell is not a
// StarCollectionScreenItem.
engine::RecyclingCellView* StarCollectionScreen::GetCellView(engine::RecyclingListView& list, int dataIndex, int) {
    auto* cellTemplate = ChildComponent<StarCollectionScreenItem>(*this, "Panel/Templates/Item");
    if (!cellTemplate || dataIndex < 0 || dataIndex >= static_cast<int>(stepData.size())) return nullptr;
    auto* item = dynamic_cast<StarCollectionScreenItem*>(list.GetCellView(*cellTemplate));
    if (!item) return nullptr;
    const int count = static_cast<int>(stepData.size());
    item->GetGameObject()->SetActive(true);
    // count - 1 - dataIndex turns the list position back into the step index: of 10 steps,
    // position 0 is step 9, which the row shows as number 10.
    item->Prepare(stepData[static_cast<size_t>(dataIndex)], count - 1 - dataIndex, count, dataIndex, this,
                  BaseSortingOrder + tooltipSortingOrderOffset);
    return item;
}

}  // namespace quorlin
