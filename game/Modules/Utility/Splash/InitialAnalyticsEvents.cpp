/*
 * Sends the once-per-install events, the launch event and, later, a session event when focus
 * returns after a long absence. Init does the one-off work and subscribes the two focus handlers.
 * They share one time stamp in State: losing focus writes it and regaining focus measures from it.
 * What must happen once per run is guarded in memory, what must happen once per install by
 * persisted flags.
 */
#include "game/Modules/Utility/Splash/InitialAnalyticsEvents.h"

#include <fmt/format.h>

#include "engine/Device.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Modules/Analytics/AnalyticsManager.h"
#include "game/Modules/Utility/Backend/NuboIdHelper.h"
#include "game/Modules/Utility/Focus/FocusHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"
#include "game/Modules/Utils/DateTimeUtils.h"

namespace quorlin {
namespace {
struct State {
    bool initialized = false;
    // UTC seconds since the epoch at the last focus loss.
    int _lastPauseTime = 0;
    engine::Subscriptions focus;
};
State& S() { return engine::StaticState<State>::Get(); }

void OnFocusLost() { S()._lastPauseTime = DateTimeUtils::GetSecondsSinceEpochUTC(); }

// Measures the absence from the stamp left by OnFocusLost. The comparison is strict: 300 seconds
// away still resumes the session, 301 sends nubo_session_start.
void OnFocusGained() {
    const int elapsed = DateTimeUtils::GetSecondsSinceEpochUTC() - S()._lastPauseTime;
    if (elapsed > InitialAnalyticsEvents::NewSessionThreshold) {
        engine::Log::Info(fmt::format("New session started after {0} seconds", elapsed));
        AnalyticsManager::SendEvent("nubo_session_start");
    } else {
        engine::Log::Info(fmt::format("Session resumed after {0} seconds", elapsed));
    }
}

// Builds the whole event from one DeviceInfo reference plus the user id read at the moment of
// sending; Init calls it only while IsDeviceInfoSent is unset.
void SendDeviceInfo() {
    const engine::DeviceInfo& d = engine::Device::Info();
    AnalyticsManager::SendEvent("device_info", {{"graphics_device_id", d.graphicsDeviceId},
                                                {"graphics_device_name", d.graphicsDeviceName},
                                                {"graphics_device_type", d.graphicsDeviceType},
                                                {"graphics_device_vendor", d.graphicsDeviceVendor},
                                                {"graphics_device_vendor_id", d.graphicsDeviceVendorId},
                                                {"graphics_device_version", d.graphicsDeviceVersion},
                                                {"graphics_memory_size", d.graphicsMemorySize},
                                                {"graphics_multithreaded", d.graphicsMultiThreaded},
                                                {"graphics_shader_level", d.graphicsShaderLevel},
                                                {"max_texture_size", d.maxTextureSize},
                                                {"npot_support", d.npotSupport},
                                                {"processor_count", d.processorCount},
                                                {"processor_frequency", d.processorFrequency},
                                                {"processor_type", d.processorType},
                                                {"rendering_threading_mode", d.renderingThreadingMode},
                                                {"supported_render_target_count", d.supportedRenderTargetCount},
                                                {"supports_multi_sampled_textures", d.supportsMultisampledTextures},
                                                {"supports_shadows", d.supportsShadows},
                                                {"supports_vibration", d.supportsVibration},
                                                {"system_memory_size", d.systemMemorySize},
                                                {"user_id", NuboIdHelper::GetID()}});
}
}  // namespace

void InitialAnalyticsEvents::Init() {
    State& s = S();
    if (s.initialized) return;
    // Set before any event goes out, so a call to Init from within the work below returns at once.
    s.initialized = true;
    // Both conditions are needed: the flag stops a second report on later runs, and the level test
    // keeps a player without the flag but already at, say, level 12 from counting as new.
    if (!PersistenceManager::Get(PersistedTypes::IsNewInstallSent) && LevelHelper::GetLevelIndex() == 1) {
        AnalyticsManager::SendEvent("nubo_new_install");
        PersistenceManager::Set(PersistedTypes::IsNewInstallSent, true);
    }
    AnalyticsManager::SendEvent("nubo_app_launch");
    // The subscriptions are kept in State rather than in a local, so they outlast this call.
    s.focus.Add(FocusHelper::OnFocusGained().Subscribe(&OnFocusGained));
    s.focus.Add(FocusHelper::OnFocusLost().Subscribe(&OnFocusLost));
    if (!PersistenceManager::Get(PersistedTypes::IsDeviceInfoSent)) {
        SendDeviceInfo();
        PersistenceManager::Set(PersistedTypes::IsDeviceInfoSent, true);
    }
}

}  // namespace quorlin
