/*
 * Supplies the start-up hooks of the menu, reward and booster presentation as one constant table
 * of four entries, which StartupHookRunner walks before the first scene. One hook binds component
 * type names to C++ classes in engine::ComponentFactory; the other three call the static Init of a
 * helper or manager. A name has to be bound before a template that uses it is read, so the
 * registration belongs to this phase. After the first scene there is nothing to run. The functions
 * at the end hand out views of the table, not copies.
 */
#include "game/Modules/PresentationStartupHooks.h"

#include <array>

#include "engine/ComponentFactory.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectParameters.h"
#include "game/Modules/Art/CurvedCollect/CurvedCollectRunner.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2Instance.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2Manager.h"
#include "game/Modules/Art/CurvedCollect2/CurvedCollect2ParametersMono.h"
#include "game/Modules/Art/SpriteLibrary/SpriteUpdater.h"
#include "game/Modules/Art/SpriteLibrary/SpriteUpdaterContainer.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestButton.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestItem.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestReminderScreen.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestRewardPanel.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestScreen.h"
#include "game/Modules/Feature/DailyQuest/DailyQuestTracker.h"
#include "game/Modules/Feature/DailyReward/DailyRewardItem.h"
#include "game/Modules/Feature/DailyReward/DailyRewardScreen.h"
#include "game/Modules/Monetization/EndGameOffer/QuitScreen.h"
#include "game/Modules/UI/BoosterPanel/BoosterButton.h"
#include "game/Modules/UI/BoosterPanel/BoosterPanelPositionFixer.h"
#include "game/Modules/UI/BoosterPanel/BoosterPopup.h"
#include "game/Modules/UI/ConnectionProblemsScreen.h"
#include "game/Modules/UI/ConnectionProblemsScreenInitial.h"
#include "game/Modules/UI/FadeCanvasMain.h"
#include "game/Modules/UI/LevelEnd/FailScreen.h"
#include "game/Modules/UI/LevelEnd/InfoScreen.h"
#include "game/Modules/UI/LevelEnd/SuccessScreen.h"
#include "game/Modules/UI/LinkOpener.h"
#include "game/Modules/UI/OverlayWarning.h"
#include "game/Modules/UI/PreventClickDrag.h"
#include "game/Modules/UI/Profile/AvatarPanel.h"
#include "game/Modules/UI/Profile/AvatarSelectionPanel.h"
#include "game/Modules/UI/Profile/AvatarSelectionPanelItem.h"
#include "game/Modules/UI/Profile/AvatarTracker.h"
#include "game/Modules/UI/Profile/AvatarVisualUpdater.h"
#include "game/Modules/UI/Profile/PlayerNameText.h"
#include "game/Modules/UI/Profile/ProfileButton.h"
#include "game/Modules/UI/Profile/ProfileNameField.h"
#include "game/Modules/UI/Profile/ProfileScreen.h"
#include "game/Modules/UI/Profile/ProfileUserIDCopier.h"
#include "game/Modules/UI/Profile/ProfilesBubble.h"
#include "game/Modules/UI/Profile/RestorePurchasesButton.h"
#include "game/Modules/UI/RateUs/RateUsManager.h"
#include "game/Modules/UI/RateUs/RateUsScreen.h"
#include "game/Modules/UI/RewardScreen/RewardScreen.h"
#include "game/Modules/UI/RewardScreen/RewardScreenItem.h"
#include "game/Modules/UI/Saga/AnimParticleHelper.h"
#include "game/Modules/UI/Saga/MenuPlayButton.h"
#include "game/Modules/UI/Saga/SagaController.h"
#include "game/Modules/UI/Saga/Track.h"
#include "game/Modules/UI/SagaChest/SagaChest2.h"
#include "game/Modules/UI/SagaChest/SagaChestScreen.h"
#include "game/Modules/UI/SagaChest/SagaChestScreenAnimator.h"
#include "game/Modules/UI/Settings/SettingsButton.h"
#include "game/Modules/UI/Settings/SettingsScreen.h"
#include "game/Modules/UI/Settings/SettingsScreenButton.h"
#include "game/Modules/UI/TextCloner.h"
#include "game/Modules/UI/Timer.h"
#include "game/Modules/UI/Tooltip/MultiplierTooltip.h"
#include "game/Modules/UI/Tooltip/RewardTooltip.h"
#include "game/Modules/UI/Tooltip/RewardTooltipItem.h"
#include "game/Modules/UI/Tooltip/TimeLimitedBoosterTooltip.h"
#include "game/Modules/UI/Tooltip/TooltipView.h"
#include "game/Modules/UI/TurnerMain.h"
#include "game/Modules/UI/UISwipeDetector.h"
#include "game/Modules/Utility/Collectible/CoinBarRewardTarget.h"
#include "game/Modules/Utility/Collectible/CurrencyCollectible.h"
#include "game/Modules/Utility/Collectible/GenericRewardTarget.h"
#include "game/Modules/Utility/Collectible/PlayButtonRewardTarget.h"
#include "game/Modules/Utility/EnterGameplay/EnterGameplayHelper.h"
#include "game/Modules/Utility/Inventory/InventoryTracker.h"

namespace quorlin {
namespace {
// The components of these modules that templates name.
void RegisterComponentTypes() {
    // The string is the key a template gives as its "type", as in {"type": "BoosterButton"}; the
    // template argument picks the class. Only this line ties the two together, so renaming a class
    // leaves the text to be changed by hand, along with the templates that hold the old name. A
    // new component that a template names needs its declaration included above and a line here.
    engine::ComponentFactory::Register<CurvedCollectParameters>("CurvedCollectParameters");
    engine::ComponentFactory::Register<CurvedCollectRunner>("CurvedCollectRunner");
    engine::ComponentFactory::Register<CurvedCollect2Instance>("CurvedCollect2Instance");
    // CurvedCollect2 is set up in two places: the instance and parameter components get their
    // names here, while CurvedCollect2Manager has no entry in this list and is started by its Init
    // hook in the table below.
    engine::ComponentFactory::Register<CurvedCollect2ParametersMono>("CurvedCollect2ParametersMono");
    engine::ComponentFactory::Register<SpriteUpdater>("SpriteUpdater");
    engine::ComponentFactory::Register<SpriteUpdaterContainer>("SpriteUpdaterContainer");
    engine::ComponentFactory::Register<GenericRewardTarget>("GenericRewardTarget");
    engine::ComponentFactory::Register<CoinBarRewardTarget>("CoinBarRewardTarget");
    engine::ComponentFactory::Register<PlayButtonRewardTarget>("PlayButtonRewardTarget");
    engine::ComponentFactory::Register<CurrencyCollectible>("CurrencyCollectible");
    engine::ComponentFactory::Register<OverlayWarning>("OverlayWarning");
    // The two connection screens need separate entries although one name begins with the other:
    // each key stands for one class.
    engine::ComponentFactory::Register<ConnectionProblemsScreen>("ConnectionProblemsScreen");
    engine::ComponentFactory::Register<ConnectionProblemsScreenInitial>("ConnectionProblemsScreenInitial");
    engine::ComponentFactory::Register<FadeCanvasMain>("FadeCanvasMain");
    engine::ComponentFactory::Register<TurnerMain>("TurnerMain");
    engine::ComponentFactory::Register<LinkOpener>("LinkOpener");
    engine::ComponentFactory::Register<TextCloner>("TextCloner");
    // Keys carry no namespace or module. Timer here, and Track further down, are bare words in a
    // factory reached by static calls, so a component registered elsewhere should not reuse them.
    engine::ComponentFactory::Register<Timer>("Timer");
    engine::ComponentFactory::Register<PreventClickDrag>("PreventClickDrag");
    engine::ComponentFactory::Register<RewardScreen>("RewardScreen");
    engine::ComponentFactory::Register<RewardScreenItem>("RewardScreenItem");
    // Registration is not inherited: a class derived from a registered one still needs its own
    // line and key.
    engine::ComponentFactory::Register<TooltipView>("TooltipView");
    engine::ComponentFactory::Register<RewardTooltip>("RewardTooltip");
    engine::ComponentFactory::Register<RewardTooltipItem>("RewardTooltipItem");
    engine::ComponentFactory::Register<MultiplierTooltip>("MultiplierTooltip");
    engine::ComponentFactory::Register<TimeLimitedBoosterTooltip>("TimeLimitedBoosterTooltip");
    // The coin bar's counter.
    engine::ComponentFactory::Register<InventoryTracker>("InventoryTracker");
    engine::ComponentFactory::Register<SagaController>("SagaController");
    engine::ComponentFactory::Register<Track>("Track");
    engine::ComponentFactory::Register<SagaChest2>("SagaChest2");
    engine::ComponentFactory::Register<SagaChestScreen>("SagaChestScreen");
    engine::ComponentFactory::Register<SagaChestScreenAnimator>("SagaChestScreenAnimator");
    engine::ComponentFactory::Register<AvatarPanel>("AvatarPanel");
    engine::ComponentFactory::Register<AvatarSelectionPanel>("AvatarSelectionPanel");
    engine::ComponentFactory::Register<AvatarSelectionPanelItem>("AvatarSelectionPanelItem");
    engine::ComponentFactory::Register<AvatarTracker>("AvatarTracker");
    engine::ComponentFactory::Register<AvatarVisualUpdater>("AvatarVisualUpdater");
    engine::ComponentFactory::Register<PlayerNameText>("PlayerNameText");
    engine::ComponentFactory::Register<ProfileButton>("ProfileButton");
    engine::ComponentFactory::Register<ProfileNameField>("ProfileNameField");
    engine::ComponentFactory::Register<ProfileScreen>("ProfileScreen");
    engine::ComponentFactory::Register<ProfileUserIDCopier>("ProfileUserIDCopier");
    engine::ComponentFactory::Register<ProfilesBubble>("ProfilesBubble");
    engine::ComponentFactory::Register<RestorePurchasesButton>("RestorePurchasesButton");
    engine::ComponentFactory::Register<MenuPlayButton>("MenuPlayButton");
    engine::ComponentFactory::Register<AnimParticleHelper>("AnimParticleHelper");
    engine::ComponentFactory::Register<UISwipeDetector>("UISwipeDetector");
    engine::ComponentFactory::Register<SettingsButton>("SettingsButton");
    engine::ComponentFactory::Register<SettingsScreenButton>("SettingsScreenButton");
    engine::ComponentFactory::Register<SettingsScreen>("SettingsScreen");
    // Only the screen is bound to a name here; RateUsManager is prepared by its own Init hook
    // below. Removing this line would leave that hook running with the name RateUsScreen unbound.
    engine::ComponentFactory::Register<RateUsScreen>("RateUsScreen");
    engine::ComponentFactory::Register<QuitScreen>("QuitScreen");
    engine::ComponentFactory::Register<SuccessScreen>("SuccessScreen");
    engine::ComponentFactory::Register<FailScreen>("FailScreen");
    engine::ComponentFactory::Register<InfoScreen>("InfoScreen");
    // BoosterButton reads its settings from the same template entry: its Deserialize takes "data",
    // "button" and "stateVisuals", which stand beside "type". The BoosterController that links the
    // buttons is reached by static calls and has no entry here.
    engine::ComponentFactory::Register<BoosterButton>("BoosterButton");
    engine::ComponentFactory::Register<BoosterPopup>("BoosterPopup");
    engine::ComponentFactory::Register<BoosterPanelPositionFixer>("BoosterPanelPositionFixer");
    engine::ComponentFactory::Register<DailyRewardScreen>("DailyRewardScreen");
    engine::ComponentFactory::Register<DailyRewardItem>("DailyRewardItem");
    engine::ComponentFactory::Register<DailyQuestButton>("DailyQuestButton");
    engine::ComponentFactory::Register<DailyQuestItem>("DailyQuestItem");
    engine::ComponentFactory::Register<DailyQuestScreen>("DailyQuestScreen");
    engine::ComponentFactory::Register<DailyQuestRewardPanel>("DailyQuestRewardPanel");
    // No include above is named after this class, DailyQuestScreenAnimator or
    // DailyQuestFortuneWheelTracker; their declarations arrive through other headers. Dropping a
    // DailyQuest include that looks unused can therefore break these lines.
    engine::ComponentFactory::Register<DailyQuestAnimatorHelper>("DailyQuestAnimatorHelper");
    engine::ComponentFactory::Register<DailyQuestScreenAnimator>("DailyQuestScreenAnimator");
    engine::ComponentFactory::Register<DailyQuestReminderScreen>("DailyQuestReminderScreen");
    engine::ComponentFactory::Register<DailyQuestTracker>("DailyQuestTracker");
    engine::ComponentFactory::Register<DailyQuestFortuneWheelTracker>("DailyQuestFortuneWheelTracker");
}

// The array's length is deduced from its entries, here four, so one more line adds a hook. Each
// Run must be a function or static method without parameters or result, since the field is a void
// (*)(). RunAll compares Name with the skipped names letter for letter: a skip list that says
// "RateUsManager.Init" misses the hook once the text here changes. The runner walks the array
// front to back, yet StartupHook promises no order, so no Init may count on the types being
// registered first.
constexpr std::array kBeforeFirstScene{
    StartupHook{"PresentationComponentTypes.Register", &RegisterComponentTypes},
    StartupHook{"EnterGameplayHelper.Init", &EnterGameplayHelper::Init},
    StartupHook{"RateUsManager.Init", &RateUsManager::Init},
    StartupHook{"CurvedCollect2Manager.Init", &CurvedCollect2Manager::Init},
};
}  // namespace

// The array has static storage, so the span stays valid for the whole run and callers need not
// copy it.
std::span<const StartupHook> PresentationHooksBeforeFirstScene() { return kBeforeFirstScene; }
// A span of length 0: RunAll's inner loop runs no times for it, so the runner needs no special
// case.
std::span<const StartupHook> PresentationHooksAfterFirstScene() { return {}; }

}  // namespace quorlin
