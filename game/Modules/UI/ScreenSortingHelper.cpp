/*
 * Hands out drawing orders to screens and applies them to their canvases and renderers.
 * HandleSorting derives the next order from the recorded ones, applies it and records it; Forget
 * and Clear drop records, which lets later orders fall again. The records use the screen's address
 * as a key only and never follow it.
 */
#include "game/Modules/UI/ScreenSortingHelper.h"

#include <algorithm>
#include <map>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Renderer.h"
#include "engine/SortingLayer.h"
#include "engine/Statics.h"
#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/UI/ScreenSortingHandler.h"

namespace quorlin {
namespace {

constexpr const char* kLayer = "Screens";

struct State {
    std::map<const BaseScreen*, int> _sortingOrders;
};

State& S() { return engine::StaticState<State>::Get(); }

void SortCanvas(engine::Canvas& canvas, int order) {
    canvas.SetOverrideSorting(true);
    canvas.SetSortingLayerName(kLayer);
    canvas.SetSortingOrder(order);
}

}  // namespace

int ScreenSortingHelper::HandleSorting(BaseScreen& screen) {
    auto& orders = S()._sortingOrders;
    // Without records the order is 10 + 10 = 20. With 20 and 30 recorded the next is 40; the
    // screen at 30 sorted again also gets 40, as its own record counts.
    int order = BaseSorting + SortingOffset;
    if (!orders.empty()) {
        int highest = orders.begin()->second;
        for (const auto& [other, value] : orders) highest = std::max(highest, value);
        order = highest + SortingOffset;
    }

    if (auto* handler = screen.GetComponent<ScreenSortingHandler>()) {
        for (const auto& tracked : handler->SortingFixers) {
            ScreenSortingFixer* fixer = tracked.Get();
            if (!fixer) continue;
            // Offsets from 10 up reach the next screen's range: offset 10 in a screen at 20 gives
            // 30.
            const int fixedOrder = order + fixer->SortingOffset;
            if (auto* renderer = fixer->GetComponent<engine::Renderer>()) {
                renderer->SetSortingLayerName(kLayer);
                renderer->SetSortingOrder(fixedOrder);
            }
            if (auto* canvas = fixer->GetComponent<engine::Canvas>()) SortCanvas(*canvas, fixedOrder);
        }
    }

    engine::GameObject* object = screen.GetGameObject();
    auto* canvas = object->GetComponent<engine::Canvas>();
    if (!canvas) {
        canvas = object->AddComponent<engine::Canvas>();
        // A raycaster is added only along with a new canvas; a screen with its own canvas keeps
        // its components.
        if (!object->GetComponent<engine::GraphicRaycaster>()) object->AddComponent<engine::GraphicRaycaster>();
    }
    canvas->SetOverridePixelPerfect(false);
    SortCanvas(*canvas, order);

    orders[&screen] = order;
    return order;
}

void ScreenSortingHelper::Forget(const BaseScreen& screen) { S()._sortingOrders.erase(&screen); }

void ScreenSortingHelper::Clear() { S()._sortingOrders.clear(); }

int ScreenSortingHelper::sortingLayerId() { return engine::SortingLayer::NameToId(kLayer); }

}  // namespace quorlin
