#include "sdk/AdMediation/AdMediationSdk.h"

#include "engine/Statics.h"

namespace sdk {
namespace {
struct State {
    std::optional<bool> doNotSell;
    std::optional<bool> hasUserConsent;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

void AdMediationSdk::SetDoNotSell(bool doNotSell) { S().doNotSell = doNotSell; }
void AdMediationSdk::SetHasUserConsent(bool hasUserConsent) { S().hasUserConsent = hasUserConsent; }
std::optional<bool> AdMediationSdk::DoNotSell() { return S().doNotSell; }
std::optional<bool> AdMediationSdk::HasUserConsent() { return S().hasUserConsent; }

}  // namespace sdk
