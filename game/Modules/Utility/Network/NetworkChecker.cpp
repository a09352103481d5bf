/*
 * Reads the reachability reported by the device and, on failure, shows a popup.
 */
#include "game/Modules/Utility/Network/NetworkChecker.h"

#include "engine/Device.h"
#include "game/Modules/UI/ScreenManager.h"

namespace quorlin {

bool NetworkChecker::IsNetworkAvailable() {
    // Asks only for the device's own state; no request is sent from here.
    return engine::Device::InternetReachability() != engine::NetworkReachability::NotReachable;
}

bool NetworkChecker::CheckFunc() { return IsNetworkAvailable(); }

void NetworkChecker::OnFail() {
    ScreenManager::ShowScreen(ScreenType::ConnectionProblems, std::make_shared<BaseScreenParameters>());
}

}  // namespace quorlin
