/*
 * Turns the engine's pause signal into two static events. Init creates the object whose Awake
 * subscribes to the engine, while the events themselves live in the static state and so do not
 * depend on the component. Focus changes are only written to the crash log and raise neither
 * event.
 */
#include "game/Modules/Utility/Focus/FocusHelper.h"

#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Statics.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "sdk/CrashReporter/CrashReporter.h"

namespace quorlin {
namespace {
struct State {
    engine::Event<> gained;
    engine::Event<> lost;
    bool created = false;
};
State& S() { return engine::StaticState<State>::Get(); }

const char* FlagText(bool flag) { return flag ? "True" : "False"; }

// The crash reporter takes lines only once its vendor SDK has started.
void CrashLog(const std::string& line) {
    if (Initializer::IsInitCompleted(InitializableType::Firebase)) sdk::CrashReporter::Log(line);
}
}  // namespace

void FocusHelper::Init() {
    // A second component would raise the events twice for one pause change, so later calls stop
    // here.
    if (S().created) return;
    S().created = true;
    engine::GameObject* go = engine::GameObject::Create("FocusHelper");
    engine::GameObject::DontDestroyOnLoad(go);
    go->AddComponent<FocusHelper>();
}

engine::Sink<> FocusHelper::OnFocusGained() { return S().gained; }
engine::Sink<> FocusHelper::OnFocusLost() { return S().lost; }

void FocusHelper::Awake() {
    _engineSignals.Add(
        engine::Application::OnPauseChanged().Subscribe([this](bool isPause) { OnApplicationPause(isPause); }));
    _engineSignals.Add(
        engine::Application::OnFocusChanged().Subscribe([this](bool isFocus) { OnApplicationFocus(isFocus); }));
}

void FocusHelper::OnDestroy() {
    // The handlers capture this component, so they must be dropped before it goes away.
    _engineSignals.Clear();
    // A later Init (a full restart keeps no objects) makes a new one.
    if (engine::StaticState<State>::Exists()) S().created = false;
}

void FocusHelper::OnApplicationPause(bool isPause) {
    CrashLog(std::string("OnApplicationPause: ") + FlagText(isPause));
    if (isPause)
        S().lost.Invoke();
    else
        S().gained.Invoke();
}

void FocusHelper::OnApplicationFocus(bool isFocus) {
    CrashLog(std::string("OnApplicationFocus: ") + FlagText(isFocus));
}

}  // namespace quorlin
