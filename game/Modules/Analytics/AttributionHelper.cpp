/*
 * Stores the campaign, media source and raw data of a conversion result and ends the start-up wait
 * for it. Init picks the length of the wait from the player's level and queues the item;
 * Initialize keeps the callback and may start a timer. A conversion result, the timer or the level
 * win can then end the wait, and they meet in Complete. The result may arrive before Initialize
 * runs, so a static State records which of the two has happened.
 */
#include "game/Modules/Analytics/AttributionHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <utility>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utils/RoutineHelper.h"
#include "sdk/Attribution/AttributionSdk.h"

namespace quorlin {
namespace {
using Keys = AttributionHelper::PersistedTypes;

// Milliseconds from 0001-01-01 to 1970-01-01: the earliest date there is,
// against which a wait that never started is measured.
constexpr int64_t kEarliestDateMs = -62135596800000;

// State of this run only; the attribution itself is persisted. An empty initTimeMs means that the
// start-up item has not begun yet.
struct State {
    bool isConversionCallbacksHandled = false;
    std::function<void(InitializableType)> callback;
    std::optional<int64_t> initTimeMs;
    float conversionDataTimeout = AttributionHelper::ConversionDataTimeout;
    GameEventRegistration levelSuccess;
};
State& S() { return engine::StaticState<State>::Get(); }

// The item completes once: the callback is dropped with its first call.
void Complete() {
    // Emptied before the call, so a Complete from within the callback finds nothing to run.
    if (auto callback = std::exchange(S().callback, nullptr)) callback(InitializableType::Attribution);
}

void OnConversionDataHandle() {
    State& s = S();
    const int64_t now = engine::Clock::UtcNowMilliseconds();
    // A wait begun 3 seconds ago gives 3000 ms. Without a start, a present of 1700000000000 gives
    // 63835596800000 ms, which isCalledBeforeInit marks as no real duration.
    const int64_t start = s.initTimeMs.value_or(kEarliestDateMs);
    // Sent ahead of Complete, which empties the callback that isCallNull reports on.
    AnalyticsManager::SendEvent("conversion_data_received", {{"duration", TimeSpan::FromMilliseconds(now - start)},
                                                             {"isCalledBeforeInit", !s.initTimeMs.has_value()},
                                                             {"isCallNull", !s.callback}});
    // Lets an Initialize that runs later complete at once, and makes a timer still running do
    // nothing.
    s.isConversionCallbacksHandled = true;
    Complete();
}

void OnTimeout() {
    // The timer is not cancelled when a result arrives. Without this check it would overwrite the
    // stored attribution with "empty".
    if (S().isConversionCallbacksHandled) return;
    AnalyticsManager::SendEvent("on_conversion_data_timeout");
    // The stored "empty" counts as set, so the next run does not wait again.
    AttributionHelper::SetConversionDataToEmpty();
    Complete();
}

void OnLevelSuccess(ParameterDictionary& parameters) {
    // The registration is kept after the wait has ended, so this check is what turns later wins
    // away.
    if (AttributionHelper::IsValueSet()) return;
    int64_t level = 0;
    const ParamValue* value = parameters.TryGet(LevelHelper::LevelIndexKey);
    // Only a win of exactly level 4 counts; a missing or non-integer level is ignored like any
    // other level.
    if (!value || !value->TryGetInteger(level) || level != AttributionHelper::ConversionDataLevelLimit) return;
    // Stored before the wait is ended, so code that continues from the callback already finds the
    // attribution set.
    AttributionHelper::SetConversionDataToEmpty();
    AttributionHelper::OnConversionDataFail("LEVEL_TIMEOUT");
}

// A conversion value as an event parameter in its own type.
ParamValue ToParam(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>();
    // Asked before is_number, which is true for integers too: 5 stays an integer and 0.5 becomes a
    // double. Arrays and objects fall through to the JSON form.
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number()) return value.get<double>();
    return ParamValue::Json(value);
}
}  // namespace

void AttributionHelper::Init() {
    State& s = S();
    InitializationMode mode = InitializationMode::HoldLoadingScreen;
    if (!IsValueSet()) {
        // The higher of the two keeps a player from an older build from being taken for new: a
        // legacy index of 12 beside a new index of 1 gives 12, and so the limited wait.
        const int level =
            std::max(LevelHelper::GetLevelIndex(), PersistenceManager::Get(PersistedTypes::LegacyLevelIndex));
        if (level < ConversionDataLevelLimit) {
            mode = InitializationMode::UnHoldLoadingScreen;
            // The largest float stands for no limit; Initialize checks for it and starts no timer.
            s.conversionDataTimeout = std::numeric_limits<float>::max();
        } else {
            s.conversionDataTimeout = ConversionDataTimeout;
        }
        s.levelSuccess = GameEventHubHelper::Register(GameEventType::LevelSuccess, nullptr, &OnLevelSuccess);
    }
    Initializer::AddToInitializables(InitializableItem(InitializableType::Attribution, InitializableType::AnalyticsCore,
                                                       std::make_shared<AttributionHelper>(), mode));
}

void AttributionHelper::Initialize(std::function<void(InitializableType)> callback) {
    State& s = S();
    // Set even when the attribution is already stored, so a result arriving later in this run
    // still reports a real duration.
    s.initTimeMs = engine::Clock::UtcNowMilliseconds();
    if (IsValueSet()) {
        if (callback) callback(InitializableType::Attribution);
        return;
    }
    s.callback = std::move(callback);
    // The SDK is started by AnalyticsCore, which this item awaits, so the result can be here
    // first. The callback has to be in State by now, because Complete takes it from there.
    if (s.isConversionCallbacksHandled) {
        Complete();
        return;
    }
    // A new player's wait has no limit: only a conversion result or the
    // level-4 win ends it.
    if (s.conversionDataTimeout < std::numeric_limits<float>::max())
        RoutineHelper::RunAfterDelay(&OnTimeout, s.conversionDataTimeout);
}

void AttributionHelper::OnConversionDataSuccess(const std::string& conversionData) {
    try {
        const nlohmann::json data = sdk::AttributionSdk::CallbackStringToDictionary(conversionData);
        const std::string campaign = data.contains("campaign") && data["campaign"].is_string()
                                         ? data["campaign"].get<std::string>()
                                         : std::string();
        // With nothing stored the optional equals no string, so a first result without a campaign
        // still passes. A repeat of the stored campaign ends here, with nothing written or sent.
        if (PersistenceManager::Get(PersistedTypes::CONVERSION_DATA_CAMPAIGN_KEY) == campaign) return;
        PersistenceManager::Set(PersistedTypes::CONVERSION_DATA_CAMPAIGN_KEY, campaign);
        PersistenceManager::Set(PersistedTypes::CONVERSION_DATA_KEY, conversionData);
        ParameterDictionary parameters;
        for (const auto& [key, value] : data.items())
            if (!value.is_null()) parameters.Set(key, ToParam(value));
        const std::string mediaSource = data.contains("media_source") && data["media_source"].is_string()
                                            ? data["media_source"].get<std::string>()
                                            : std::string();
        if (mediaSource.empty()) {
            engine::Log::Info("Media source is empty");
            return;
        }
        PersistenceManager::Set(PersistedTypes::CONVERSION_MEDIA_SOURCE_KEY, mediaSource);
        AnalyticsManager::SendEvent("on_conversion_data_success", std::move(parameters));
    } catch (const std::exception& e) {
        AnalyticsManager::SendEvent("on_conversion_data_exception", {{"error", std::string(e.what())}});
    }
    // Also reached after an exception, so data that cannot be read ends the wait as well.
    OnConversionDataHandle();
}

void AttributionHelper::OnConversionDataFail(const std::string& error) {
    AnalyticsManager::SendEvent("on_conversion_data_fail", {{"error", error}});
    OnConversionDataHandle();
}

bool AttributionHelper::IsValueSet() { return !GetConversionData().empty() && !GetConversionMediaSource().empty(); }

std::string AttributionHelper::GetConversionData() {
    return PersistenceManager::Get(PersistedTypes::CONVERSION_DATA_KEY);
}

std::string AttributionHelper::GetConversionDataCampaign() {
    return PersistenceManager::Get(PersistedTypes::CONVERSION_DATA_CAMPAIGN_KEY).value_or("");
}

std::string AttributionHelper::GetConversionMediaSource() {
    return PersistenceManager::Get(PersistedTypes::CONVERSION_MEDIA_SOURCE_KEY);
}

// A real result can still replace these values later: its campaign differs from "empty" and so
// passes the comparison in OnConversionDataSuccess.
void AttributionHelper::SetConversionDataToEmpty() {
    PersistenceManager::Set(PersistedTypes::CONVERSION_DATA_CAMPAIGN_KEY, EmptyValue);
    PersistenceManager::Set(PersistedTypes::CONVERSION_DATA_KEY, EmptyValue);
    PersistenceManager::Set(PersistedTypes::CONVERSION_MEDIA_SOURCE_KEY, EmptyValue);
}

}  // namespace quorlin
