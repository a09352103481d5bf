/*
 * Keeps one table of reward pictures across scene loads, the first object to wake becoming the
 * shared instance until its own destruction clears it.
 */
#include "game/Game/ImageLibrary.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Transform.h"

namespace quorlin {
namespace {
struct State {
    engine::Tracked<ImageLibrary> instance;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

ImageLibrary* ImageLibrary::Instance() { return S().instance.Get(); }

void ImageLibrary::Awake() {
    if (S().instance && S().instance.Get() != this) {
        engine::GameObject::Destroy(GetGameObject());
        return;
    }
    // Reached only when no other instance is registered, so a duplicate never replaces the first.
    S().instance = this;
    // Detached before it is marked persistent, so its survival no longer hangs on a parent.
    GetTransform()->SetParent(nullptr);
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void ImageLibrary::OnDestroy() {
    // A duplicate destroyed by Awake must leave the surviving instance registered.
    if (S().instance.Get() == this) S().instance = {};
}

std::optional<std::string> ImageLibrary::GetRewardImage(InventoryItemType type) const {
    switch (type) {
        case InventoryItemType::Currency1: return rewardImages.coin;
        case InventoryItemType::Booster1: return rewardImages.swapBooster;
        case InventoryItemType::Booster2: return rewardImages.teleportBooster;
        case InventoryItemType::WheelSpinTicket: return rewardImages.wheelSpinTicket;
        default: break;
    }
    engine::Log::Error("ImageLibrary: no reward picture for item type " + std::to_string(static_cast<int>(type)));
    return std::nullopt;
}

}  // namespace quorlin
