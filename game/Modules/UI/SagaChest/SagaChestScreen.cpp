/*
 * Runs the chest screen in two steps: the free rewards are granted as soon as it opens, then, if
 * configured, further rewards are offered for an ad. Prepare resets the state and starts the free
 * claim, whose delayed call reaches OnClaimEnd; that closes the screen or calls PrepareForAd. In
 * the ad step, the ad's result grants the rewards and a later OnClaimEnd closes. The held flags
 * pair each grant with one release, and _completed lets the completion run once, whether through
 * Close or a scene change.
 */
#include "game/Modules/UI/SagaChest/SagaChestScreen.h"

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "game/Modules/Art/SpriteLibrary/SpriteLibraryHelper.h"
#include "game/Modules/Monetization/InAppAdvertisementAdapter/AdManagerAdapter.h"
#include "game/Modules/UI/NuboButton.h"
#include "game/Modules/UI/SagaChest/SagaChest2.h"
#include "game/Modules/UI/SagaChest/SagaChestScreenParameters.h"
#include "game/Modules/Utility/Config/ConfigKey.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Inventory/InventoryHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {
namespace {
constexpr const char* kContext = "SagaChestScreen";

void SetShown(engine::Component* c, bool shown) {
    if (c) c->GetGameObject()->SetActive(shown);
}

}  // namespace

void SagaChestScreen::Deserialize(const nlohmann::json& data) {
    using F = engine::TemplateFields;
    // Serialize writes this copy back, not the members, so values changed after loading do not
    // appear in its output.
    _fields = data;
    _fields.erase("type");
    _sagaChest2.SetPath(F::String(data, "_sagaChest2", "", kContext));
    chestAnimator2.SetPath(F::String(data, "chestAnimator2", "", kContext));
    freeClaimButton.SetPath(F::String(data, "freeClaimButton", "", kContext));
    adClaimButton.SetPath(F::String(data, "adClaimButton", "", kContext));
    noThanksButton.SetPath(F::String(data, "noThanksButton", "", kContext));
    noThanksText.SetPath(F::String(data, "noThanksText", "", kContext));
    freeStep.SetPath(F::String(data, "freeStep", "", kContext));
    adStep.SetPath(F::String(data, "adStep", "", kContext));
    rewardImages2 = engine::ReadChildRefs<engine::Image>(data, "rewardImages2");
    rewardTexts2 = engine::ReadChildRefs<engine::Text>(data, "rewardTexts2");
    appearWaitDuration = F::Float(data, "appearWaitDuration", appearWaitDuration, kContext);
    collectWaitDuration = F::Float(data, "collectWaitDuration", collectWaitDuration, kContext);
}

void SagaChestScreen::Serialize(nlohmann::json& out) const {
    for (const auto& [key, value] : _fields.items()) out[key] = value;
}

SagaChest2* SagaChestScreen::Chest() const { return _sagaChest2.Get(*this); }

// The level that was won, as text: a current index of 11 gives "10". Both grants pass it along
// with the rewards.
std::string SagaChestScreen::CustomParameter() const { return std::to_string(LevelHelper::GetLevelIndex() - 1); }

void SagaChestScreen::Prepare(const std::shared_ptr<BaseScreenParameters>& parameters) {
    BaseScreen::Prepare(parameters);
    // The cast gives null for parameters of another type and for null itself. This exit is taken
    // before any callback or reward has been stored, so it hides the screen without going through
    // Close.
    auto* own = dynamic_cast<SagaChestScreenParameters*>(parameters.get());
    if (!own) {
        engine::Log::Error("SagaChestScreen needs SagaChestScreenParameters");
        if (parameters) parameters->OnScreenDropped();
        BaseScreen::HideScreen();
        return;
    }
    // Each opening gets its own number, so a delayed call or ad result left from an earlier one
    // can tell that it no longer applies.
    ++_opening;
    onComplete = own->onComplete;
    freeRewards = own->freeRewards;
    adRewards = own->adRewards;
    // The flags and the step must be reset before FreeClaimClicked, which sets _freeHeld and
    // starts the wait for OnClaimEnd.
    _freeHeld = _adHeld = _claimEnded = false;
    _completed = false;
    SetShown(Chest(), true);
    SetShown(freeStep.Get(*this), true);
    SetShown(adStep.Get(*this), false);
    SetShown(freeClaimButton.Get(*this), false);
    SetShown(chestAnimator2.Get(*this), false);
    step = 0;
    FreeClaimClicked();
    PersistenceManager::Set(PersistedTypes::LastClaimedJourneyGift, LevelHelper::GetLevelIndex());
}

// Prepare calls this itself, so the free rewards need no tap. They enter the inventory at once,
// while the animation still plays, and stay held until OnClaimEnd or a scene change releases them.
void SagaChestScreen::FreeClaimClicked() {
    if (NuboButton* claim = freeClaimButton.Get(*this)) {
        claim->SetInteractable(false);
        SetShown(claim, false);
    }
    if (SagaChest2* chest = Chest()) chest->PlayCollectAnim(freeRewards);
    const std::string custom = CustomParameter();
    for (const RewardData& reward : freeRewards)
        InventoryHelper::AddInventoryItem(reward.Type, reward.Amount, "saga_chest", custom, true);
    _freeHeld = true;
    engine::Tracked<SagaChestScreen> self(this);
    const int opening = _opening;
    // The wait covers both durations: 0.5 and 1.5 would end the claim after 2. The tracked pointer
    // guards against a destroyed screen, the opening number against one that has been prepared
    // again.
    engine::Tweens::DelayedCall(appearWaitDuration + collectWaitDuration, [self, opening] {
        if (SagaChestScreen* s = self.Get(); s && s->_opening == opening) s->OnClaimEnd();
    });
}

// Clearing the flag first makes a second call do nothing. The amounts come from the list that was
// granted, so that list must not change while it is held.
void SagaChestScreen::Release(const std::vector<RewardData>& rewards, bool& held) {
    if (!held) return;
    held = false;
    for (const RewardData& reward : rewards) InventoryHelper::ReduceDelayed(reward.Type, reward.Amount);
}

// Ends the claim of the current step. After the free step _claimEnded stays false if an ad step
// follows, because the ad's claim must still get through here.
void SagaChestScreen::OnClaimEnd() {
    if (_completed || _claimEnded) return;
    if (step == 1) {
        if (!_adHeld) return;  // the ad's claim has not happened: the ad event cannot end it
        _claimEnded = true;
        Release(adRewards, _adHeld);
        Close();
        return;
    }
    Release(freeRewards, _freeHeld);
    if (ConfigSystem::GetBool(ConfigKey::SagaChestAdStepEnabled)) {
        PrepareForAd();
        return;
    }
    _claimEnded = true;
    Close();
}

void SagaChestScreen::PrepareForAd() {
    engine::Tracked<SagaChestScreen> self(this);
    if (NuboButton* ad = adClaimButton.Get(*this)) {
        // The same screen can come here again on a later opening; without clearing, one tap would
        // run the old listeners too.
        ad->ClearListeners();
        ad->AddListener([self] {
            if (SagaChestScreen* s = self.Get()) s->AdClaimClicked();
        });
        ad->SetInteractable(true);
        SetShown(ad, true);
    }
    if (NuboButton* no = noThanksButton.Get(*this)) {
        no->ClearListeners();
        no->AddListener([self] {
            if (SagaChestScreen* s = self.Get()) s->NoThanksClicked();
        });
        no->SetInteractable(true);
    }
    SetShown(noThanksText.Get(*this), true);
    SetShown(Chest(), false);
    if (engine::Animator* box = chestAnimator2.Get(*this)) {
        SetShown(box, true);
        box->Play("ClaimGiftBoxScreenIdle");
    }
    SetShown(freeStep.Get(*this), false);
    SetShown(adStep.Get(*this), true);
    // From here on OnClaimEnd takes its ad branch and AdClaimClicked accepts taps.
    step = 1;
    // Images and texts are matched to rewards by position, and each list is checked on its own.
    // With three rewards, two images and three texts, the third reward shows just its text.
    for (size_t j = 0; j < adRewards.size(); ++j) {
        const RewardData& reward = adRewards[j];
        if (j < rewardImages2.size()) {
            const auto type = SpriteLibraryHelper::GetSpriteType(reward.Type);
            SpriteLibraryHelper::ShowOn(
                rewardImages2[j].Get(*this),
                type ? SpriteLibraryHelper::GetSprite(*type, SpriteStyle::Default) : std::nullopt);
        }
        if (j < rewardTexts2.size())
            if (engine::Text* text = rewardTexts2[j].Get(*this))
                text->SetText((InventoryHelper::IsBoosterType(reward.Type) ? "x" : "") +
                              InventoryHelper::GetAmountString(reward));
    }
}

void SagaChestScreen::AdClaimClicked() {
    if (_completed || step != 1 || _adHeld) return;
    SetShown(noThanksText.Get(*this), false);
    engine::Tracked<SagaChestScreen> self(this);
    const int opening = _opening;
    AdManagerAdapter::ShowRewardedAd({"saga_chest_rewarded", ""}, [self, opening](AdShowResult result) {
        SagaChestScreen* s = self.Get();
        // The result may arrive after the player has declined or the screen has been reopened, so
        // the state is checked again before anything is granted.
        if (!s || s->_opening != opening || s->_completed) return;
        // A failed ad grants nothing and keeps the step open: the claim button was not hidden, and
        // the way to decline is shown again at full opacity.
        if (result == AdShowResult::Failed) {
            if (engine::Text* text = s->noThanksText.Get(*s)) {
                text->SetAlpha(1);
                SetShown(text, true);
            }
            return;
        }
        SetShown(s->adClaimButton.Get(*s), false);
        if (NuboButton* claim = s->freeClaimButton.Get(*s)) claim->SetInteractable(false);
        // Once the ad has paid, only the claim's end closes the screen.
        if (NuboButton* no = s->noThanksButton.Get(*s)) no->SetInteractable(false);
        // One timed life among the rewards is enough to choose the life animation for the whole
        // box.
        bool life = false;
        for (const RewardData& reward : s->adRewards) life |= reward.Type == InventoryItemType::UnlimitedLifeTimed;
        if (engine::Animator* box = s->chestAnimator2.Get(*s))
            box->Play(life ? "ClaimLifeGiftBoxScreen" : "ClaimGiftBoxScreen");
        const std::string custom = s->CustomParameter();
        for (const RewardData& reward : s->adRewards)
            InventoryHelper::AddInventoryItem(reward.Type, reward.Amount, "saga_chest_rewarded", custom, true);
        // This opens the way for OnClaimEnd to finish the ad step, and blocks another ad claim as
        // well as NoThanksClicked.
        s->_adHeld = true;
    });
}

// Declining needs no release, since the free rewards were released before the ad step began and no
// ad rewards are held.
void SagaChestScreen::NoThanksClicked() {
    if (_completed || _adHeld) return;
    if (NuboButton* no = noThanksButton.Get(*this)) no->SetInteractable(false);
    Close();
}

void SagaChestScreen::Close() {
    if (_completed) return;
    // Set before hiding and calling out, so a call that comes back into Close or OnClaimEnd
    // returns at once.
    _completed = true;
    HideScreen();
    // The callback is moved to a local and the member emptied before the call, so code that opens
    // this screen again from inside it can store a new one.
    auto complete = std::move(onComplete);
    onComplete = nullptr;
    if (complete) complete();
}

// Releases come before the _completed check, so held amounts are given back even if the screen had
// already closed. The completion still runs here, or the flow waiting on it would stop.
void SagaChestScreen::OnDroppedBySceneChange() {
    Release(freeRewards, _freeHeld);
    Release(adRewards, _adHeld);
    if (_completed) return;
    _completed = true;
    auto complete = std::move(onComplete);
    onComplete = nullptr;
    if (complete) complete();
}

// Gives 0 to 8 for the listed types; other types are logged and give -1, which a caller must check
// before using it as an index.
int SagaChestScreen::GetSpriteIndex(InventoryItemType type) {
    switch (type) {
        case InventoryItemType::Currency1: return 0;
        case InventoryItemType::Booster1: return 1;
        case InventoryItemType::Booster2: return 2;
        case InventoryItemType::Booster3: return 3;
        case InventoryItemType::Booster4: return 4;
        case InventoryItemType::PreBooster1: return 5;
        case InventoryItemType::PreBooster2: return 6;
        case InventoryItemType::PreBooster3: return 7;
        case InventoryItemType::UnlimitedLifeTimed: return 8;
        default: break;
    }
    engine::Log::Error("SagaChestScreen.GetSpriteIndex: the chest shows no " +
                       std::string(InventoryItemTypes::Name(type)));
    return -1;
}

}  // namespace quorlin
