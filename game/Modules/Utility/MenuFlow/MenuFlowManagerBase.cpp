/*
 * Drives a list of steps one at a time out of a single static state. StartFlow stores the list and
 * schedules a delayed first step; from there ProcessCurrent runs the item at flowIndex, and that
 * item's completion reaches OnItemComplete, which advances the index and calls ProcessCurrent
 * again. Starting or ending a flow raises flowId, so callbacks still held by earlier items fall
 * through without effect. The blocker is tracked beside the list but has its own end: the
 * input-enabling item or EndFlow takes it down.
 */
#include "game/Modules/Utility/MenuFlow/MenuFlowManagerBase.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/DelayedCall.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Statics.h"
#include "engine/Templates.h"
#include "game/Game/ChallengeModeAdapter.h"
#include "game/Modules/Utility/MenuFlow/EnableInputFlowItem.h"
#include "game/Modules/Utility/MenuFlow/FlowItemInventory.h"
#include "game/Modules/Utility/MenuFlow/IFlowItem.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"
#include "game/Modules/Utility/SceneHandler/SceneType.h"

namespace quorlin {
namespace {

constexpr const char* kInputBlockerTemplate = "FlowInputBlockerCanvas";
constexpr int kInputBlockerSortingOrder = 100;
constexpr float kInputBlockerPlaneDistance = 10;

struct State {
    bool initialized = false;
    bool flowInProgress = false;
    int flowIndex = 0;
    std::vector<std::shared_ptr<IFlowItem>> flowItems;
    engine::Tracked<engine::GameObject> _inputBlocker;
    // Each flow has its own number, so the items of an earlier flow cannot
    // move a later one.
    unsigned flowId = 0;
    engine::DelayedCallHandle startCall;
    engine::Event<SceneType>::Handle sceneLoad;
    engine::Event<> flowStarted;
    engine::Event<> flowInputEnable;
};
State& S() { return engine::StaticState<State>::Get(); }

// Log name of the item's dynamic type without its namespaces: "quorlin::MultipleFlowItem" becomes
// "MultipleFlowItem". If demangling fails, the mangled name is used instead.
std::string TypeName(const IFlowItem& item) {
    const char* mangled = typeid(item).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // __cxa_demangle allocates its result with malloc, so it is released with free, after the text
    // was copied; free accepts the null of a failed call.
    std::free(demangled);
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void DestroyInputBlocker() {
    if (engine::GameObject* blocker = S()._inputBlocker.Get()) engine::GameObject::Destroy(blocker);
    S()._inputBlocker = {};
}

void CreateInputBlocker() {
    DestroyInputBlocker();
    engine::GameObject* blocker = engine::Templates::Instantiate(kInputBlockerTemplate);
    if (auto* canvas = blocker->GetComponent<engine::Canvas>()) {
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(engine::Camera::Main());
        canvas->SetSortingLayerName("Default");
        canvas->SetSortingOrder(kInputBlockerSortingOrder);
        canvas->SetPlaneDistance(kInputBlockerPlaneDistance);
    } else {
        engine::Log::Error("FlowInputBlockerCanvas has no Canvas; the menu is not blocked during the flow");
    }
    S()._inputBlocker = engine::Tracked<engine::GameObject>(blocker);
}

void ProcessCurrent();

// The item pointer is only compared, never dereferenced, so a late callback may carry the address
// of an item that is already freed.
void OnItemComplete(unsigned flowId, const IFlowItem* item) {
    State& s = S();
    if (!s.flowInProgress || flowId != s.flowId) return;
    if (s.flowIndex < 0 || s.flowIndex >= static_cast<int>(s.flowItems.size())) return;
    // If item 2 reports twice, the first report moves flowIndex to 3; the second finds another
    // item there and returns, so item 3 is not skipped.
    if (s.flowItems[s.flowIndex].get() != item) return;
    ++s.flowIndex;
    // An item that completes inside its own Process gets here before that Process has returned, so
    // a run of such items nests calls instead of looping.
    ProcessCurrent();
}

void ProcessCurrent() {
    State& s = S();
    if (s.flowIndex >= static_cast<int>(s.flowItems.size())) {
        // flowIndex keeps its final value while the list is emptied, so after a finished flow the
        // index can be larger than the item count, which is 0.
        s.flowInProgress = false;
        s.flowItems.clear();
        return;
    }
    // Held here: the list may be dropped while the item runs.
    const std::shared_ptr<IFlowItem> item = s.flowItems[s.flowIndex];
    // Copied before the item runs, because Process may itself start or end a flow and change the
    // number in the state.
    const unsigned flowId = s.flowId;
    engine::Log::Info("ProcessCurrent: " + TypeName(*item) + ". " + std::to_string(s.flowIndex) + " / " +
                      std::to_string(s.flowItems.size()));
    const IFlowItem* identity = item.get();
    try {
        item->Process([flowId, identity] { OnItemComplete(flowId, identity); });
    } catch (const std::exception& e) {
        // An item that fails must not leave the menu blocked for good.
        engine::Log::Exception(e, "Menu flow item " + TypeName(*item) + " failed; the flow goes on");
        // If the item had already completed before it threw, the index has moved past it and this
        // second report is ignored.
        OnItemComplete(flowId, identity);
    }
    // Tested once Process has returned or failed, not on completion. If the item replaced or ended
    // the flow meanwhile, the numbers differ and a newer flow keeps its blocker.
    if (dynamic_cast<const EnableInputFlowItem*>(identity) && flowId == S().flowId) {
        DestroyInputBlocker();
        S().flowInputEnable.Invoke();
    }
}

}  // namespace

void MenuFlowManagerBase::StartFlow(std::vector<std::shared_ptr<IFlowItem>> items) {
    State& s = S();
    engine::DelayedCalls::Kill(s.startCall);
    ++s.flowId;
    s.flowInProgress = true;
    CreateInputBlocker();
    s.flowItems = std::move(items);
    // A missing feature leaves no hole to wait on.
    std::erase(s.flowItems, nullptr);
    s.flowIndex = 0;
    const unsigned flowId = s.flowId;
    // With an empty list the flow still counts as in progress until this call fires;
    // ProcessCurrent then finds nothing to run and ends it.
    s.startCall = engine::DelayedCalls::Add(
        MenuFlowManagerBase::FlowStartDelay,
        [flowId] {
            if (S().flowInProgress && S().flowId == flowId) ProcessCurrent();
        },
        /*unscaled=*/true);
    // Raised last, so listeners find the blocker, the list and the index already set for the new
    // flow.
    s.flowStarted.Invoke();
}

void MenuFlowManagerBase::Initialize() {
    State& s = S();
    // A second subscription would start two flows at each Menu load, the later one dropping the
    // earlier.
    if (s.initialized) return;
    s.initialized = true;
    s.sceneLoad = SceneHandler::OnSceneLoad().Subscribe([](SceneType type) {
        if (type == SceneType::Menu) StartFlow(FlowItemInventory::GetFlowItems(IsAfterWin()));
    });
}

bool MenuFlowManagerBase::IsAfterWin() {
    return SceneHandler::GetSceneLoadParameter<bool>(SceneLoadParametersKeys::AfterWin, false) &&
           !ChallengeModeAdapter::IsChallengeMode();
}

void MenuFlowManagerBase::EndFlow(bool /*forced*/) {
    State& s = S();
    engine::DelayedCalls::Kill(s.startCall);
    // Completions still held by running screens or animations carry the old number and can no
    // longer advance anything.
    ++s.flowId;
    s.flowInProgress = false;
    s.flowItems.clear();
    DestroyInputBlocker();
}

bool MenuFlowManagerBase::IsFlowInProgress() { return S().flowInProgress; }
int MenuFlowManagerBase::GetFlowIndex() { return S().flowIndex; }
size_t MenuFlowManagerBase::GetFlowItemCount() { return S().flowItems.size(); }
bool MenuFlowManagerBase::IsInputBlocked() { return S()._inputBlocker.Get() != nullptr; }
engine::Sink<> MenuFlowManagerBase::OnFlowStarted() { return S().flowStarted; }
engine::Sink<> MenuFlowManagerBase::OnFlowInputEnable() { return S().flowInputEnable; }

}  // namespace quorlin
