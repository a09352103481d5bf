#pragma once

namespace quorlin {

// The ad debug options of the debug console (category "Ads"): the mediation
// debugger now or when the SDK is next ready, and the two test switches.
class AdManagerSRHelper {
public:
    static void OpenMediationDebugger();
    static bool MediationDebuggerOnStartup();
    static void MediationDebuggerOnStartup(bool value);
    static bool RewardedAdTestAutoSuccess();
    static void RewardedAdTestAutoSuccess(bool value);
    static bool InterstitialAdTestAutoSuccess();
    static void InterstitialAdTestAutoSuccess(bool value);
};

}  // namespace quorlin
