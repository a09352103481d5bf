/*
 * Keeps the state and rules of the limited-time offer for its button, cards, screen and flow step.
 * Config values give the window and the number of the rewards file, and a persisted JSON record
 * holds the opened cards, the bought bundles and the start time they belong to. Bundles are known
 * by their index in the rewards file, so the record is only meaningful with that file's order.
 * Init subscribes to scene unloads and bought items, LateInit to the daily reminder; a purchase is
 * recorded first and then shown through the success and reward screens.
 */
#include "game/Modules/Feature/LimitedTimeOffer/LimitedTimeOfferHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "engine/Templates.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPHelper.h"
#include "game/Modules/UI/RewardScreen/RewardScreenHelper.h"
#include "game/Modules/UI/RewardScreen/RewardScreenParameters.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Notification/DailyReminderHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
using Rarity = LimitedTimeOfferBundleRarity;
constexpr int kSecondsPerDay = 86400;

// The offer's runtime state, reached through S(). The handles sit here so that the subscriptions
// made in Init and LateInit outlast those calls.
struct State {
    // The file number that rewards was parsed from; -1 stands for nothing loaded yet.
    int cachedRewardFile = -1;
    LimitedTimeOfferRewards rewards;
    std::optional<LimitedTimeOfferNotificationData> notification;
    // Extra rewards to show with the next purchase; OnPurchaseSuccess appends them to the bundle's
    // own and empties the list.
    std::vector<RewardData> externalRewards;
    std::map<LimitedTimeOfferCardCustomItem, std::function<const engine::Sprite*()>> customSpriteEvaluators;
    engine::Event<int> afterCardOpen;
    engine::Event<> onResetData;
    bool isScreenClosedAfterEventComplete = false;
    engine::Event<SceneType>::Handle sceneUnload;
    engine::Event<std::vector<NotificationContent>&, int, int>::Handle reminder;
    IAPHelper::ItemBoughtHandle itemBought;
};
State& S() { return engine::StaticState<State>::Get(); }

int Now() { return DateTimeUtils::GetSecondsSinceEpochUTC(); }

// Tells a missing list from an empty one: a missing key or a JSON null gives no value, [] gives an
// empty vector. Elements that are not integers are dropped.
std::optional<std::vector<int>> IntList(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_array()) return std::nullopt;
    std::vector<int> values;
    for (const auto& v : *it)
        if (v.is_number_integer()) values.push_back(v.get<int>());
    return values;
}

LimitedTimeOfferRewards ParseRewards(const std::string& name, const std::optional<std::string>& text) {
    LimitedTimeOfferRewards rewards;
    // With exceptions turned off, broken JSON comes back as a discarded value, which is not an
    // object, so it ends in the same error as a missing file.
    const nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    const auto bundles = json.is_object() ? json.find("Bundles") : json.end();
    if (!json.is_object() || bundles == json.end() || !bundles->is_array()) {
        engine::Log::Error(name + " is missing or has no Bundles: the limited-time offer has no bundles");
        return rewards;
    }
    for (const auto& entry : *bundles) {
        LimitedTimeOfferBundle bundle;
        if (!entry.is_object()) {
            engine::Log::Error(name + ": a bundle that is not a record takes part in nothing");
            rewards.Bundles.push_back(bundle);  // the indices of the later bundles stay
            continue;
        }
        bundle.RewardOrder = entry.value("RewardOrder", 0);
        const int rarity = entry.value("Rarity", 0);
        // A number outside 0 to 3 counts as Common, and a Common bundle has no single product in
        // GetIapItemTypeByBundleIndices.
        bundle.Rarity = rarity >= 0 && rarity <= 3 ? static_cast<Rarity>(rarity) : Rarity::Common;
        if (const auto list = entry.find("Rewards"); list != entry.end() && list->is_array())
            for (const auto& reward : *list)
                if (auto r = RewardData::FromJson(reward)) bundle.Rewards.push_back(*r);
        rewards.Bundles.push_back(std::move(bundle));
    }
    return rewards;
}

// Writes an absent list as null, which IntList reads back as absent, so the difference from an
// empty list survives saving.
nlohmann::json ToJson(const LimitedTimeOfferPersistedData& data) {
    nlohmann::json json;
    json["OpenedCardIndices"] = data.OpenedCardIndices ? nlohmann::json(*data.OpenedCardIndices) : nlohmann::json();
    json["BoughtBundleIndices"] =
        data.BoughtBundleIndices ? nlohmann::json(*data.BoughtBundleIndices) : nlohmann::json();
    json["EventStartTime"] = data.EventStartTime;
    json["IsContinueClicked"] = data.IsContinueClicked;
    return json;
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A bundle product bought, whether its purchase answered at once or was
// approved later: its bundles are recorded so they are never sold twice.
void RecordBoughtProduct(const IAPTrack& track) {
    const IAPItemType product = track.BoughtItem.EnumValue;
    if (!LimitedTimeOfferHelper::IsLimitedTimeOfferItem(product)) return;
    // Unbought bundles in reward order. Bundles already recorded are not in it, so a repeated
    // notice cannot add them again.
    const std::vector<int> open = LimitedTimeOfferHelper::GetOfferedBundleIndicesNotPurchased();
    std::vector<int> covered;
    const int value = static_cast<int>(product);
    // Relies on the enum's order: the first three products sell one bundle, the later ones a set.
    // The check above has already ruled out values below limited_time_offer_1.
    if (value <= static_cast<int>(IAPItemType::limited_time_offer_3)) {
        for (int index : open)
            if (LimitedTimeOfferHelper::GetIapItemTypeByBundleIndices({index}) == product) {
                // A single product stands for a rarity, not an index. limited_time_offer_2, for
                // example, takes the first unbought Epic bundle and stops, so one purchase records
                // one bundle here.
                covered.push_back(index);
                break;
            }
    } else if (LimitedTimeOfferHelper::GetIapItemTypeByBundleIndices(open) == product) {
        // A set product covers everything still unbought, and only if that set maps to this very
        // product. With a Rare and an Epic bundle left, limited_time_offer_4 matches and records
        // both.
        covered = open;
    }
    if (covered.empty()) {
        engine::Log::Warning(
            fmt::format("Limited time offer: {0} matches no unbought bundle", IAPItemTypes::Name(product)));
        return;
    }
    for (int index : covered) LimitedTimeOfferHelper::SetBoughtBundleIndex(index);
}
}  // namespace

int LimitedTimeOfferHelper::StartTime() { return ConfigSystem::GetInt(ConfigKey::LimitedTimeOfferStartTime); }
int LimitedTimeOfferHelper::EndTime() { return ConfigSystem::GetInt(ConfigKey::LimitedTimeOfferEndTime); }

// The level gate and the time window both come from config. The start second is inside the window
// and the end second is outside it. With no offered bundles, as after a failed rewards load,
// AreAllBundlesPurchased is true and the offer is inactive.
bool LimitedTimeOfferHelper::IsActive() {
    if (!ConfigSystem::GetBool(ConfigKey::LimitedTimeOfferEnabled)) return false;
    if (LevelHelper::GetLevelIndex() < ConfigSystem::GetInt(ConfigKey::LimitedTimeOfferOpenLevel)) return false;
    const int now = Now();
    return StartTime() <= now && now < EndTime() && !AreAllBundlesPurchased();
}

// Parses the file on first use and again when the configured number changes. The returned
// reference points into the shared state, so a reload replaces what an earlier caller still refers
// to.
const LimitedTimeOfferRewards& LimitedTimeOfferHelper::Rewards() {
    State& s = S();
    const int file = ConfigSystem::GetInt(ConfigKey::LimitedTimeOfferReward);
    if (file != s.cachedRewardFile) {
        const std::string name = fmt::format(RewardsFileName, file);
        s.rewards = ParseRewards(name, engine::Resources::LoadText(name));
        // Set even when the load failed, so the error is logged once for that number and not on
        // each call.
        s.cachedRewardFile = file;
    }
    return s.rewards;
}

const LimitedTimeOfferNotificationData& LimitedTimeOfferHelper::NotificationData() {
    State& s = S();
    if (!s.notification) {
        // Created before the load, so a missing file leaves empty texts in place and is neither
        // read nor logged again.
        s.notification.emplace();
        const auto text = engine::Resources::LoadText(NotificationDataFileName);
        const nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (json.is_object()) {
            s.notification->title = json.value("title", "");
            s.notification->description = json.value("description", "");
        } else {
            engine::Log::Error(std::string(NotificationDataFileName) + " is missing: the offer's reminder has no text");
        }
    }
    return *s.notification;
}

void LimitedTimeOfferHelper::Init() {
    State& s = S();
    s.sceneUnload = SceneHandler::OnSceneUnload().Subscribe(&LimitedTimeOfferHelper::OnSceneUnload);
    // Hears of purchases approved later as well, when no card may be left to receive the store's
    // answer.
    s.itemBought = IAPHelper::SubscribeOnItemBought(&RecordBoughtProduct);
}

// Passes the reminder's list by reference to ScheduleNotification, which adds to it.
void LimitedTimeOfferHelper::LateInit() {
    S().reminder = DailyReminderHelper::OnDailyNotificationTriggered().Subscribe(
        [](std::vector<NotificationContent>& contents, int dayOffset, int hour) {
            ScheduleNotification(contents, dayOffset, hour);
        });
}

void LimitedTimeOfferHelper::OnSceneUnload(SceneType) { UpdateEventStatus(); }

void LimitedTimeOfferHelper::UpdateEventStatus() {
    // EventStartTime marks the window a record belongs to. A record stamped 1000 is replaced when
    // the active window starts at 2000; the reset stamps it 2000, so the next scene unload leaves
    // it alone.
    if (IsActive() && GetPersistedData().EventStartTime < StartTime()) ResetPersistedData();
}

// Reads and parses the stored text on each call and returns a copy. A change therefore takes
// effect only through SetPersistedData, as the setters below do.
LimitedTimeOfferPersistedData LimitedTimeOfferHelper::GetPersistedData() {
    const std::string text = PersistenceManager::Get(PersistedData::LimitedTimeOfferPersistedData);
    // The first read stores a default record, so later reads find text to parse.
    if (text.empty()) {
        LimitedTimeOfferPersistedData fresh;
        SetPersistedData(fresh);
        return fresh;
    }
    LimitedTimeOfferPersistedData data;
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        // Kept as it is: a later write replaces it.
        engine::Log::Error("LimitedTimeOfferPersistedData is unreadable; the offer starts from a fresh record");
        return data;
    }
    // Each field is checked for its type on its own; one of the wrong type keeps its default
    // without spoiling the others.
    data.OpenedCardIndices = IntList(json, "OpenedCardIndices");
    data.BoughtBundleIndices = IntList(json, "BoughtBundleIndices");
    if (const auto it = json.find("EventStartTime"); it != json.end() && it->is_number_integer())
        data.EventStartTime = it->get<int>();
    if (const auto it = json.find("IsContinueClicked"); it != json.end() && it->is_boolean())
        data.IsContinueClicked = it->get<bool>();
    return data;
}

void LimitedTimeOfferHelper::SetPersistedData(const LimitedTimeOfferPersistedData& data) {
    PersistenceManager::Set(PersistedData::LimitedTimeOfferPersistedData, ToJson(data).dump());
}

void LimitedTimeOfferHelper::ResetPersistedData() {
    LimitedTimeOfferPersistedData fresh;
    // Without this stamp UpdateEventStatus would see an older record and reset it again at the
    // next scene unload.
    fresh.EventStartTime = StartTime();
    SetPersistedData(fresh);
    // Raised after the write, so a listener that reads the record gets the fresh one.
    S().onResetData.Invoke();
}

std::vector<int> LimitedTimeOfferHelper::GetOpenedCardIndices() {
    return GetPersistedData().OpenedCardIndices.value_or(std::vector<int>{});
}

std::vector<int> LimitedTimeOfferHelper::GetBoughtBundleIndices() {
    return GetPersistedData().BoughtBundleIndices.value_or(std::vector<int>{});
}

bool LimitedTimeOfferHelper::IsContinueClicked() { return GetPersistedData().IsContinueClicked; }

void LimitedTimeOfferHelper::SetContinueClicked() {
    LimitedTimeOfferPersistedData data = GetPersistedData();
    data.IsContinueClicked = true;
    SetPersistedData(data);
}

// Appends without looking for duplicates. The list's length decides which bundle opens next, so
// call it once for each opened card.
void LimitedTimeOfferHelper::SetOpenedCardIndex(int index) {
    LimitedTimeOfferPersistedData data = GetPersistedData();
    if (!data.OpenedCardIndices) data.OpenedCardIndices.emplace();
    data.OpenedCardIndices->push_back(index);
    SetPersistedData(data);
}

// Appends without looking for duplicates, so callers filter first. AreAllBundlesPurchased compares
// lengths, and an index stored twice would count as two bundles.
void LimitedTimeOfferHelper::SetBoughtBundleIndex(int index) {
    LimitedTimeOfferPersistedData data = GetPersistedData();
    if (!data.BoughtBundleIndices) data.BoughtBundleIndices.emplace();
    data.BoughtBundleIndices->push_back(index);
    SetPersistedData(data);
}

// Returns the first match in file order, or -1 if no bundle has that order.
int LimitedTimeOfferHelper::GetBundleIndexWithRewardOrder(int order) {
    const auto& bundles = Rewards().Bundles;
    for (size_t i = 0; i < bundles.size(); ++i)
        if (bundles[i].RewardOrder == order) return static_cast<int>(i);
    return -1;
}

// Reward orders count from 1: with no card opened it looks for order 1, with two opened for order
// 3. The bundle thus depends on how many cards are open, not on which card was tapped. It gives -1
// once the orders run out.
int LimitedTimeOfferHelper::GetNextBundleIndexToOpen() {
    return GetBundleIndexWithRewardOrder(static_cast<int>(GetOpenedCardIndices().size()) + 1);
}

// A bundle whose RewardOrder is 0 or less is not on offer. Orders 2, 0 and 1 in the file give the
// indices 2 and 0; equal orders keep their file order.
std::vector<int> LimitedTimeOfferHelper::GetOfferedBundleIndices() {
    const auto& bundles = Rewards().Bundles;
    std::vector<int> offered;
    for (size_t i = 0; i < bundles.size(); ++i)
        if (bundles[i].RewardOrder > 0) offered.push_back(static_cast<int>(i));
    std::stable_sort(offered.begin(), offered.end(),
                     [&](int a, int b) { return bundles[a].RewardOrder < bundles[b].RewardOrder; });
    return offered;
}

// Keeps the reward order of the offered list, which RecordBoughtProduct relies on when it takes
// the first match.
std::vector<int> LimitedTimeOfferHelper::GetOfferedBundleIndicesNotPurchased() {
    const std::vector<int> bought = GetBoughtBundleIndices();
    std::vector<int> open;
    for (int index : GetOfferedBundleIndices())
        if (!Contains(bought, index)) open.push_back(index);
    return open;
}

// Maps a selection to the store product that sells it, by the number of bundles and their
// rarities. An index out of range counts as Common.
std::optional<IAPItemType> LimitedTimeOfferHelper::GetIapItemTypeByBundleIndices(
    const std::vector<int>& bundleIndices) {
    const auto& bundles = Rewards().Bundles;
    auto rarity = [&](int index) {
        return index >= 0 && index < static_cast<int>(bundles.size()) ? bundles[index].Rarity : Rarity::Common;
    };
    if (bundleIndices.size() == 1) {
        switch (rarity(bundleIndices[0])) {
            case Rarity::Rare: return IAPItemType::limited_time_offer_1;
            case Rarity::Epic: return IAPItemType::limited_time_offer_2;
            case Rarity::Legendary: return IAPItemType::limited_time_offer_3;
            // A Common bundle is not sold alone, so callers must handle the missing value.
            case Rarity::Common: return std::nullopt;
        }
        return std::nullopt;
    }
    // A pair without a Legendary bundle is limited_time_offer_4 whatever its rarities. Legendary
    // with Epic is limited_time_offer_6, and Legendary with anything else, a second Legendary
    // included, is limited_time_offer_5.
    if (bundleIndices.size() == 2) {
        const bool legendary =
            rarity(bundleIndices[0]) == Rarity::Legendary || rarity(bundleIndices[1]) == Rarity::Legendary;
        const bool epic = rarity(bundleIndices[0]) == Rarity::Epic || rarity(bundleIndices[1]) == Rarity::Epic;
        if (!legendary) return IAPItemType::limited_time_offer_4;
        return epic ? IAPItemType::limited_time_offer_6 : IAPItemType::limited_time_offer_5;
    }
    // Taken for three or more bundles, and for an empty list too, so check for an empty selection
    // before asking.
    return IAPItemType::limited_time_offer_7;
}

// Compares counts, not indices, and is true when nothing is offered.
bool LimitedTimeOfferHelper::AreAllCardsOpened() {
    return GetOpenedCardIndices().size() >= GetOfferedBundleIndices().size();
}

bool LimitedTimeOfferHelper::AreAllBundlesPurchased() {
    return GetBoughtBundleIndices().size() >= GetOfferedBundleIndices().size();
}

// Needs the seven products to stay next to each other and in order in the enum; a value placed
// between them would count as part of the offer.
bool LimitedTimeOfferHelper::IsLimitedTimeOfferItem(IAPItemType type) {
    const int value = static_cast<int>(type);
    return value >= static_cast<int>(IAPItemType::limited_time_offer_1) &&
           value <= static_cast<int>(IAPItemType::limited_time_offer_7);
}

void LimitedTimeOfferHelper::OnPurchaseSuccess(const std::vector<int>& bundleIndices) {
    // The purchase's own notice (RecordBoughtProduct) usually came first;
    // each bundle is recorded once.
    const std::vector<int> bought = GetBoughtBundleIndices();
    // Tested against the list read before the loop, so the given indices must not repeat.
    for (int index : bundleIndices)
        if (!Contains(bought, index)) SetBoughtBundleIndex(index);
    std::vector<RewardData> shown;
    const auto& bundles = Rewards().Bundles;
    for (int index : bundleIndices)
        if (index >= 0 && index < static_cast<int>(bundles.size()))
            shown.insert(shown.end(), bundles[index].Rewards.begin(), bundles[index].Rewards.end());
    State& s = S();
    // Joined after the bundles' own rewards and cleared at once, so a later purchase does not show
    // them again.
    shown.insert(shown.end(), s.externalRewards.begin(), s.externalRewards.end());
    s.externalRewards.clear();
    // The rewards move into the callback, so the reward screen does not depend on the shared list
    // that was just cleared.
    ScreenManager::ShowScreen(ScreenType::PurchaseSuccess,
                              [shown = std::move(shown)]() mutable { ShowRewardScreen(std::move(shown)); });
}

// Opens the reward screen for a finished purchase under an input blocker, then returns to the
// offer screen. It only presents the rewards: the bought bundles are recorded before it is called.
void LimitedTimeOfferHelper::ShowRewardScreen(std::vector<RewardData> rewards) {
    RewardScreenHelper::ResetRewardData(RewardScreenType::LimitedTimeOffer);
    RewardScreenHelper::SetRewardData(RewardScreenType::LimitedTimeOffer, std::move(rewards));
    engine::GameObject* blocker = engine::Templates::Instantiate("FlowInputBlockerCanvas");
    // A missing template or canvas skips this setup, and the reward screen still opens.
    if (auto* canvas = blocker ? blocker->GetComponent<engine::Canvas>() : nullptr) {
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(engine::Camera::Main());
        canvas->SetSortingLayerName("Default");
        canvas->SetSortingOrder(100);
        canvas->SetPlaneDistance(10);
    }
    auto parameters = std::make_shared<RewardScreenParameters>();
    parameters->rewardScreenType = RewardScreenType::LimitedTimeOffer;
    // Also when the reward screen cannot open: the blocker goes either way.
    parameters->onComplete = [tracked = engine::Tracked<engine::GameObject>(blocker)] {
        // The blocker may already be gone, for instance with its scene, so it is looked up through
        // the tracked reference instead of a raw pointer.
        if (engine::GameObject* b = tracked.Get()) engine::GameObject::Destroy(b);
        ScreenManager::ShowScreen(ScreenType::LimitedTimeOfferScreen);
    };
    ScreenManager::ShowScreen(ScreenType::RewardScreen, parameters);
}

std::string LimitedTimeOfferHelper::GetRemainingTimeString() {
    return DateTimeUtils::GetSecondsString(EndTime() - Now());
}

// Discounts exist only for products that sell several bundles; the single ones and products
// outside the offer give 0.
int LimitedTimeOfferHelper::GetDiscount(IAPItemType type) {
    switch (type) {
        case IAPItemType::limited_time_offer_4: return 25;
        case IAPItemType::limited_time_offer_5: return 15;
        case IAPItemType::limited_time_offer_6: return 25;
        case IAPItemType::limited_time_offer_7: return 30;
        default: return 0;
    }
}

bool LimitedTimeOfferHelper::ShouldShowPopupInFlow() {
    if (!IsActive()) return false;
    const int level = LevelHelper::GetLevelIndex();
    // The opening level counts even when it is outside the regular rhythm. With an offset of 5 and
    // an interval of 6, levels 5, 11 and 17 match: (11 - 5) % 6 is 0.
    return level == ConfigSystem::GetInt(ConfigKey::LimitedTimeOfferOpenLevel) ||
           (level - FlowPopupLevelOffset) % FlowPopupLevelInterval == 0;
}

void LimitedTimeOfferHelper::OnPopupClose() {
    AnalyticsManager::SendEvent(AnalyticsEventTypes::LimitedOfferDetails,
                                {{"opened_card_count", static_cast<int>(GetOpenedCardIndices().size())},
                                 {"continue_clicked", IsContinueClicked()}});
}

// Adds at most one reminder to the shared list and keeps what others put there.
void LimitedTimeOfferHelper::ScheduleNotification(std::vector<NotificationContent>& contents, int dayOffset, int) {
    // Only odd day offsets get a reminder, so days 1, 3 and 5 do while 0, 2 and 4 do not.
    if (dayOffset % 2 == 0 || !IsActive()) return;
    // A reminder for a day the window has closed by would point at nothing.
    if (Now() + dayOffset * kSecondsPerDay >= EndTime()) return;
    const LimitedTimeOfferNotificationData& data = NotificationData();
    NotificationContent content;
    content.Title = data.title;
    content.Description = data.description;
    contents.push_back(std::move(content));
}

void LimitedTimeOfferHelper::ResetOfferSR() {
    ResetPersistedData();
    // Loading the menu again lets its offer button check IsActive in Awake. The scene unload this
    // causes does not reset the record twice, since it already carries the current start time.
    SceneHandler::LoadScene(SceneType::Menu, "Limited time offer SR", true);
}

// Gives out the shared list itself, so what a caller adds is shown with the next purchase.
std::vector<RewardData>& LimitedTimeOfferHelper::ExternalRewards() { return S().externalRewards; }

std::map<LimitedTimeOfferCardCustomItem, std::function<const engine::Sprite*()>>&
LimitedTimeOfferHelper::CustomSpriteEvaluators() {
    return S().customSpriteEvaluators;
}

engine::Sink<int> LimitedTimeOfferHelper::AfterCardOpen() { return S().afterCardOpen; }
engine::Sink<> LimitedTimeOfferHelper::OnResetData() { return S().onResetData; }
void LimitedTimeOfferHelper::RaiseAfterCardOpen(int openedCards) { S().afterCardOpen.Invoke(openedCards); }
bool& LimitedTimeOfferHelper::IsScreenClosedAfterEventComplete() { return S().isScreenClosedAfterEventComplete; }

}  // namespace quorlin
