#include "game/Modules/Utils/SRDebug/SRInitter.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Statics.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utils/SRDebug/ConfigSystemOptions.h"
#include "game/Modules/Utils/SRDebug/SROptions.h"
#include "sdk/DebugConsole/DebugConsole.h"

namespace quorlin {
namespace {
struct State {
    bool waiting = false;
    bool initialized = false;
};
State& S() { return engine::StaticState<State>::Get(); }

// Not part of the program's reset state: it is the command line's.
bool& ForcedOn() {
    static bool forced = false;
    return forced;
}

// The console's reference: a 2688-pixel tall phone at one and a half times.
constexpr float kReferenceScreen = 2688;
constexpr float kScaleFactor = 1.5f;

void OnConfigReady() {
    if (S().initialized) return;
    const bool wanted = ForcedOn() || ConfigSystem::GetBool(ConfigKey::SRDebugEnabled);
    if (!wanted) return;
    if (!engine::Application::IsDevelopmentBuild()) {
        engine::Log::Warning("SRInitter: the debug console exists in development builds only");
        return;
    }
    SRInitter::Initialize();
}
}  // namespace

void SRInitter::InitIfNeeded() {
    if (S().initialized || S().waiting) return;
    // The loading screen may have started the start-up graph before this
    // hook, and the configuration item completes at once; a callback asked
    // for after its completion never runs, so the console starts now.
    if (Initializer::IsInitCompleted(InitializableType::Config)) {
        OnConfigReady();
        return;
    }
    S().waiting = true;
    Initializer::RegisterInitializationCompleteCallback(InitializableType::Config, &OnConfigReady);
}

void SRInitter::Initialize() {
    if (S().initialized) return;
    if (!engine::Application::IsDevelopmentBuild()) {
        engine::Log::Error("SRInitter: the debug console exists in development builds only");
        return;
    }
    sdk::DebugConsole::Init();
    const float longest = static_cast<float>(std::max(engine::Screen::Width(), engine::Screen::Height()));
    sdk::DebugConsole::SetUIScale(longest / kReferenceScreen * kScaleFactor);
    SROptions::Current().AddToConsole();
    ConfigSystemOptions::AddToConsole();
    S().initialized = true;
    sdk::DebugConsole::SetTriggerEnabled(true);
}

bool SRInitter::IsInitialized() { return S().initialized; }

void SRInitter::SetForcedOn(bool forced) { ForcedOn() = forced; }

}  // namespace quorlin
