/*
 * Presents pending rewards as items in layout slots and settles them when the player collects.
 * Prepare loads and orders the rewards, then fills the slots directly or, when an origin is
 * stored, after DoTransition has flown it in. Items report back through OnItemLanded, which
 * unlocks collecting, and OnItemCompleted, which leads to Finish. CollectClick settles differently
 * in the game and menu scenes, and OnDroppedBySceneChange settles a screen left uncollected.
 * Delayed callbacks compare the opening number they captured with _opening, so those of an earlier
 * opening do nothing.
 */
#include "game/Modules/UI/RewardScreen/RewardScreen.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollect.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectParameters.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/Audio/AudioManager.h"
#include "game/Modules/Feature/Multiplier/MultiplierManager.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/RewardScreen/RewardScreenHelper.h"
#include "game/Modules/UI/RewardScreen/RewardScreenItem.h"
#include "game/Modules/UI/RewardScreen/RewardScreenParameters.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Inventory/InventoryItemType.h"
#include "game/Modules/Utility/Inventory/RewardDataExtensions.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "RewardScreen";

// Positions matter in the result, because PrepareItems picks a layout by the number of rewards. A
// layout that is not a list therefore stays as an empty entry, while a slot that is not a string
// is dropped.
std::vector<std::vector<std::string>> ReadLayouts(const nlohmann::json& data, const char* key) {
    std::vector<std::vector<std::string>> layouts;
    const auto it = data.find(key);
    if (it == data.end()) return layouts;
    if (!it->is_array()) {
        engine::Log::Error(std::string(kContext) + ": \"" + key + "\" is not a list of layouts");
        return layouts;
    }
    for (const auto& layout : *it) {
        std::vector<std::string> slots;
        if (layout.is_array())
            for (const auto& slot : layout)
                if (slot.is_string()) slots.push_back(slot.get<std::string>());
        layouts.push_back(std::move(slots));
    }
    return layouts;
}

std::vector<RewardParent> ResolveLayouts(const engine::Transform* root,
                                         const std::vector<std::vector<std::string>>& layouts) {
    std::vector<RewardParent> out;
    for (const auto& paths : layouts) {
        RewardParent parent;
        for (const std::string& path : paths) {
            engine::Transform* t = root->Find(path);
            auto* rect = t ? t->GetGameObject()->GetRectTransform() : nullptr;
            if (!rect) engine::Log::Error(std::string(kContext) + ": no slot \"" + path + "\"");
            // A slot that was not found keeps its place as null, so the others keep their index;
            // PrepareItems moves the reward meant for it to _unshown.
            parent.rewardScreenItems.emplace_back(rect);
        }
        out.push_back(std::move(parent));
    }
    return out;
}
}  // namespace

void RewardScreen::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    // The template is kept because the layouts and typeOnlyVisuals hold paths that Awake resolves
    // against the transform tree, and because Serialize writes from it.
    _fields = data;
    _fields.erase("type");
    origin.SetPath(F::String(data, "origin", "", kContext));
    startOffsetDelay = F::Float(data, "startOffsetDelay", startOffsetDelay, kContext);
    originSpawnDuration = F::Float(data, "originSpawnDuration", originSpawnDuration, kContext);
    button.SetPath(F::String(data, "button", "", kContext));
    plainPrefab = F::String(data, "plainPrefab", plainPrefab, kContext);
    rewardPrefabs.clear();
    if (const auto it = data.find("rewardPrefabs"); it != data.end() && it->is_array()) {
        for (const auto& entry : *it) {
            const int type = F::Int(entry, "type", -1, kContext);
            if (!InventoryItemTypes::IsValid(type)) {
                engine::Log::Error(std::string(kContext) + ": an item template of no item type");
                continue;
            }
            rewardPrefabs.push_back({static_cast<InventoryItemType>(type), F::String(entry, "prefab", "", kContext)});
        }
    }
}

// Writes the template as it was read, so later changes to the members do not show up here.
void RewardScreen::Serialize(nlohmann::json& out) const {
    for (const auto& [key, value] : _fields.items()) out[key] = value;
}

void RewardScreen::Awake() {
    const engine::Transform* root = GetTransform();
    rewardScreenContainersNonOrigin = ResolveLayouts(root, ReadLayouts(_fields, "rewardScreenContainersNonOrigin"));
    rewardScreenContainersWithOrigin = ResolveLayouts(root, ReadLayouts(_fields, "rewardScreenContainersWithOrigin"));
    typeOnlyVisuals.clear();
    if (const auto it = _fields.find("typeOnlyVisuals"); it != _fields.end() && it->is_array()) {
        for (const auto& entry : *it) {
            RewardTypeReferences references;
            references.type = static_cast<RewardScreenType>(engine::TemplateFields::Int(entry, "type", 0, kContext));
            if (const auto objects = entry.find("Objects"); objects != entry.end() && objects->is_array())
                for (const auto& path : *objects)
                    if (engine::Transform* t = path.is_string() ? root->Find(path.get<std::string>()) : nullptr)
                        references.Objects.emplace_back(t->GetGameObject());
            typeOnlyVisuals.push_back(std::move(references));
        }
    }
}

// Asks the helper at each call, so the choice follows the origin stored at that moment; the two
// values it hands out are not needed here.
const std::vector<RewardParent>& RewardScreen::RewardScreenContainers() const {
    engine::RectTransform* storedOrigin = nullptr;
    CurvedCollectParameters* parameters = nullptr;
    return RewardScreenHelper::TryGetOrigin(storedOrigin, parameters) ? rewardScreenContainersWithOrigin
                                                                      : rewardScreenContainersNonOrigin;
}

// The first matching entry wins. An empty result makes PrepareItems fall back to plainPrefab and
// set the sprite itself.
std::string RewardScreen::PrefabFor(InventoryItemType type) const {
    for (const auto& reference : rewardPrefabs)
        if (reference.type == type) return reference.prefab;
    return {};
}

void RewardScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    // Parameters of another kind end the opening before _opening or the callbacks change. The base
    // HideScreen is called directly, because this class's own version works with items that this
    // opening has not created.
    auto* own = dynamic_cast<RewardScreenParameters*>(parameters.get());
    if (!own) {
        engine::Log::Error("RewardScreen needs RewardScreenParameters");
        if (parameters) parameters->OnScreenDropped();
        BaseScreen::HideScreen();
        return;
    }
    ++_opening;
    canvasGroup = GetComponent<engine::CanvasGroup>();
    AudioManager::PlayAudio(AudioType::RewardScreenOpen);
    rewardScreenType = own->rewardScreenType;
    _onComplete = own->onComplete;
    _onClaimClick = own->onClaimClick;
    if (NuboButton* collect = button.Get(*this)) {
        // Prepare runs at each opening, so without clearing, one press would call CollectClick
        // once for every opening so far.
        collect->ClearListeners();
        engine::Tracked<RewardScreen> self(this);
        collect->AddListener([self] {
            if (RewardScreen* screen = self.Get()) screen->CollectClick();
        });
        collect->SetInteractable(true);
    }
    ClearItems();
    for (const RewardTypeReferences& references : typeOnlyVisuals)
        for (const auto& object : references.Objects)
            if (engine::GameObject* go = object.Get()) go->SetActive(references.type == rewardScreenType);

    // Missing data is treated as an empty list, for which PrepareItems creates no items but still
    // unlocks collecting.
    const std::vector<RewardData> pending =
        RewardScreenHelper::GetRewardData(rewardScreenType).value_or(std::vector<RewardData>{});
    std::vector<RewardData> rewards = RewardDataExtensions::Simplify(pending);
    RewardScreenHelper::OrderRewards(rewards);
    canCollectRewards = false;
    _collected = false;
    _unshown.clear();
    _landed = _completed = _itemCount = _rewardCount = 0;

    engine::RectTransform* storedOrigin = nullptr;
    CurvedCollectParameters* flyOut = nullptr;
    if (RewardScreenHelper::TryGetOrigin(storedOrigin, flyOut) && flyOut) {
        DoTransition(storedOrigin, std::move(rewards), flyOut);
    } else {
        // There is no flight to wait for, so collecting is allowed before any item reports its
        // landing.
        canCollectRewards = true;
        PrepareItems(std::move(rewards), false);
    }
}

// Moves the stored origin under this screen and flies it to the landing place while the screen
// fades in, then waits originSpawnDuration before the items appear. The rewards sit in a
// shared_ptr so that both nested callbacks can carry them until the inner one moves them out.
void RewardScreen::DoTransition(engine::RectTransform* from, std::vector<RewardData> rewards,
                                CurvedCollectParameters* parameters) {
    engine::RectTransform* landing = origin.Get(*this);
    from->SetParent(GetTransform(), true);
    parameters->StartingFrom = from;
    parameters->GoingTo = landing ? landing : GetGameObject()->GetRectTransform();
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(0);
        engine::Tweens::Fade(group, 1, parameters->MovementDuration);
    }
    engine::Tracked<RewardScreen> self(this);
    engine::Tracked<engine::RectTransform> flying(from);
    const int opening = _opening;
    auto shared = std::make_shared<std::vector<RewardData>>(std::move(rewards));
    CurvedCollect::Build(*parameters, {}, [self, flying, opening, shared] {
        RewardScreen* screen = self.Get();
        // The screen may have been destroyed, reopened or hidden during the flight. The inner
        // callback repeats the test, because the same can happen during its delay.
        if (!screen || screen->_opening != opening || !screen->isScreenActive) return;
        if (engine::RectTransform* f = flying.Get()) f->SetParent(screen->GetTransform(), true);
        engine::Tweens::DelayedCall(screen->originSpawnDuration, [self, opening, shared] {
            RewardScreen* s = self.Get();
            if (s && s->_opening == opening && s->isScreenActive) s->PrepareItems(std::move(*shared), true);
        });
    })->Play();
}

void RewardScreen::PrepareItems(std::vector<RewardData> rewards, bool transitionEnabled) {
    // HideScreen leaves the alpha at 0, so it has to be restored here when no transition has faded
    // the screen in.
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(1);
    createdItems.clear();
    if (transitionEnabled) AudioManager::PlayAudio(AudioType::GrandPrize);
    if (rewards.empty()) {
        canCollectRewards = true;
        return;
    }
    const std::vector<RewardParent>& layouts = RewardScreenContainers();
    if (layouts.empty()) {
        engine::Log::Error("RewardScreen has no layouts: the rewards are released at the collect");
        _unshown = std::move(rewards);
        canCollectRewards = true;
        return;
    }
    // More rewards than the largest layout holds: the others are released at
    // the collect, so nothing granted stays hidden.
    const RewardParent& layout = layouts[std::min(rewards.size(), layouts.size()) - 1];
    // The layout at index k serves k + 1 rewards, and the last one serves any larger number. Five
    // rewards and three layouts give index min(5, 3) - 1 = 2; if that layout has three slots,
    // three rewards are shown and two go to _unshown. The empty list was handled above, so the
    // index cannot fall below 0.
    const size_t shown = std::min(rewards.size(), layout.rewardScreenItems.size());
    _unshown.assign(rewards.begin() + static_cast<std::ptrdiff_t>(shown), rewards.end());
    if (!_unshown.empty())
        engine::Log::Error("RewardScreen: " + std::to_string(_unshown.size()) +
                           " reward(s) beyond its largest layout are released at the collect");
    _rewardCount = static_cast<int>(shown);
    engine::RectTransform* fromRect = origin.Get(*this);
    engine::Tracked<RewardScreen> self(this);
    const int opening = _opening;
    for (size_t i = 0; i < shown; ++i) {
        engine::RectTransform* slot = layout.rewardScreenItems[i].Get();
        const RewardData& reward = rewards[i];
        if (!slot) {
            _unshown.push_back(reward);
            --_rewardCount;
            continue;
        }
        std::string prefab = PrefabFor(reward.Type);
        const bool plain = prefab.empty();
        if (plain) prefab = plainPrefab;
        engine::GameObject* object = engine::Templates::Instantiate(prefab, slot);
        auto* item = object->GetComponent<RewardScreenItem>();
        // An object that cannot report back must not be counted, or Finish would wait for it for
        // ever; its reward joins _unshown instead.
        if (!item) {
            engine::Log::Error("RewardScreen: the item template \"" + prefab + "\" has no RewardScreenItem");
            engine::GameObject::Destroy(object);
            _unshown.push_back(reward);
            --_rewardCount;
            continue;
        }
        if (plain) {
            if (const auto type = SpriteLibraryHelper::GetSpriteType(reward.Type))
                item->SetSprite(*type, SpriteStyle::Default);
        }
        if (engine::RectTransform* rect = object->GetRectTransform()) rect->SetSizeDelta(slot->GetSize());
        if (i >= 1) {
            // A leading Currency1 item does not count as a step. With an offset of 0.2, the second
            // and third items then gain 0 and 0.2, otherwise 0.2 and 0.4, on top of the startDelay
            // they already have.
            const size_t steps = rewards[0].Type == InventoryItemType::Currency1 ? i - 1 : i;
            item->startDelay += startOffsetDelay * static_cast<float>(steps);
        }
        CurvedCollectParameters* slotFlight =
            transitionEnabled ? slot->GetComponent<CurvedCollectParameters>() : nullptr;
        if (transitionEnabled && fromRect) object->GetTransform()->SetPosition(fromRect->GetPosition());
        const InventoryItemType type = reward.Type;
        // Counted before item->Prepare, so a callback that runs at once already finds this item in
        // the total.
        ++_itemCount;
        createdItems.emplace_back(item);
        item->Prepare(
            reward, static_cast<int>(shown),
            [self, opening, type] {
                if (RewardScreen* s = self.Get(); s && s->_opening == opening) s->OnItemCompleted(type);
            },
            transitionEnabled, slotFlight, slot,
            [self, opening] {
                if (RewardScreen* s = self.Get(); s && s->_opening == opening) s->OnItemLanded();
            });
    }
    // Every reward ended up in _unshown, so no landing will be reported and collecting is unlocked
    // here.
    if (_itemCount == 0) canCollectRewards = true;
}

void RewardScreen::OnItemLanded() {
    if (++_landed >= _itemCount) canCollectRewards = true;
}

void RewardScreen::OnItemCompleted(InventoryItemType type) {
    ++_completed;
    if (rewardScreenType == RewardScreenType::StarCollection && type == InventoryItemType::X2Multiplier)
        MultiplierManager::UpdateDividerOnStart(1.0f);
    // Tested for equality, so the last item finishes the screen and a surplus report would not do
    // it again.
    if (_completed == _itemCount) Finish();
}

void RewardScreen::Finish() {
    // The stored rewards are cleared before the completion runs, so rewards it may store for a
    // next opening are kept. The completion is moved out before the call and so cannot run twice
    // for one opening.
    RewardScreenHelper::ResetRewardData(rewardScreenType);
    auto complete = std::move(_onComplete);
    _onComplete = nullptr;
    if (complete) complete();
}

void RewardScreen::CollectClick() {
    if (!canCollectRewards || !isScreenActive) return;
    if (_onClaimClick) _onClaimClick();
    // Marks the rewards as settled, so that OnDroppedBySceneChange does not release them a second
    // time.
    _collected = true;
    if (NuboButton* collect = button.Get(*this)) collect->SetInteractable(false);
    const SceneType scene = SceneHandler::GetCurrentScene();
    if (scene == SceneType::Game) {
        // In the game scene the items do not fly; everything stored is released here, including
        // what _unshown holds. The list is read before the completion runs, since that might
        // change the stored data.
        const std::vector<RewardData> pending =
            RewardScreenHelper::GetRewardData(rewardScreenType).value_or(std::vector<RewardData>{});
        auto complete = std::move(_onComplete);
        _onComplete = nullptr;
        if (complete) complete();
        for (const RewardData& reward : pending) InventoryHelper::ReduceDelayed(reward.Type, reward.Amount);
        RewardScreenHelper::ResetRewardData(rewardScreenType);
    } else if (scene == SceneType::Menu) {
        // In the menu, only the rewards without an item are released here. The shown ones are set
        // off with Move and report back through OnItemCompleted, the last of them calling Finish.
        for (const RewardData& reward : _unshown) InventoryHelper::ReduceDelayed(reward.Type, reward.Amount);
        _unshown.clear();
        // Copies: an item may complete (and finish the screen) at once.
        const auto items = createdItems;
        for (const auto& item : items)
            if (RewardScreenItem* i = item.Get()) i->Move();
        if (_itemCount == 0) Finish();
    } else {
        return;
    }
    HideScreen();
}

void RewardScreen::HideScreen() {
    if (!isScreenActive) return;
    // The screen vanishes from view at once, but when the first item is Currency1 it closes only
    // after the coin animation has had its time.
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0);
    float wait = 0;
    RewardScreenItem* first = createdItems.empty() ? nullptr : createdItems.front().Get();
    if (first && first->rewardData().Type == InventoryItemType::Currency1) {
        if (engine::Animator* a = first->animator()) {
            a->SetEnabled(true);
            a->Play("CoinDisappear");
        }
        wait = first->GetCoinDisappearAnimationLength();
    }
    engine::Tracked<RewardScreen> self(this);
    const int opening = _opening;
    auto close = [self, opening] {
        RewardScreen* s = self.Get();
        if (!s || s->_opening != opening || !s->isScreenActive) return;
        engine::RectTransform* storedOrigin = nullptr;
        CurvedCollectParameters* flyOut = nullptr;
        // DoTransition made the origin a child of this screen, so it is switched off before the
        // screen closes.
        if (RewardScreenHelper::TryGetOrigin(storedOrigin, flyOut) && flyOut)
            if (engine::RectTransform* start = flyOut->StartingFrom.Get()) start->GetGameObject()->SetActive(false);
        // The qualified name matters: a plain call would come back to this override and start
        // closing again.
        s->BaseScreen::HideScreen();
    };
    if (wait > 0)
        engine::Tweens::DelayedCall(wait, close);
    else
        close();
}

void RewardScreen::OnDroppedBySceneChange() {
    if (_collected || !isScreenActive) return;  // flights under way settle by themselves
    _collected = true;
    // Nothing was collected, so the whole stored list is released, shown or not, before Finish
    // clears it.
    if (const auto pending = RewardScreenHelper::GetRewardData(rewardScreenType))
        for (const RewardData& reward : *pending) InventoryHelper::ReduceDelayed(reward.Type, reward.Amount);
    Finish();
}

void RewardScreen::ClearItems() {
    // Both sets are emptied, because the last opening may have used the other one. Children are
    // visited from last to first, so removing one cannot shift those still to come.
    for (const auto* layouts : {&rewardScreenContainersNonOrigin, &rewardScreenContainersWithOrigin})
        for (const RewardParent& layout : *layouts)
            for (const auto& slot : layout.rewardScreenItems)
                if (engine::RectTransform* s = slot.Get())
                    for (size_t i = s->ChildCount(); i-- > 0;)
                        engine::GameObject::Destroy(s->GetChild(i)->GetGameObject());
    createdItems.clear();
}

}  // namespace quorlin
