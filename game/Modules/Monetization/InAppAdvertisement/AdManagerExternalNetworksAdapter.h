#pragma once
#include <functional>
#include <string>

#include "game/Modules/Monetization/InAppAdvertisement/AdErrorInfo.h"
#include "game/Modules/Monetization/InAppAdvertisement/AdType.h"
#include "game/Modules/Utility/Initializer/IInitializable.h"

namespace quorlin {

// Decides who loads each kind of advertisement: the networks are asked in a
// fixed order (bid floor, header bidding, the default network) and the first
// that takes the load ends the walk. It starts the first loads once start-up
// reaches it and routes the retries after failed loads.
//
// Registered here: the default network (the mediation SDK's own load of the
// interstitial and rewarded units, and their reloads after failures) and the
// header-bidding network (AmazonAdManager, switched by AmazonAdsEnabled). The
// bid-floor network registers nothing, so BidFloorEnabled switches nothing.
class AdManagerExternalNetworksAdapter : public IInitializable {
public:
    enum class Network { Amazon = 0, BidFloor = 1, Default = 2 };
    using LoadEvent = std::function<bool()>;
    using LoadFailEvent = std::function<bool(const std::string& unitId, const AdErrorInfo& error)>;
    using ShowEvent = std::function<bool(std::string& unitId)>;

    // Start-up hook: the item AdManagerExternalNetworksAdapter, awaiting
    // InAppAdvertisement, not holding the loading screen. It does not wait for
    // ABTesting: that item waits for the attribution, which for a new player
    // has no time-out (it ends with conversion data or the level-4 win), and
    // a new player is offered rewarded ads from level 2. Every load reads the
    // networks' keys again, and the header-bidding network switched on after
    // this start is started at its first load.
    static void AddSelf();
    void Initialize(std::function<void(InitializableType)> callback) override;

    static void RegisterExternalNetwork(Network network, std::function<void()> start);
    static void RegisterLoadEvent(AdType type, Network network, LoadEvent load);
    static void RegisterLoadFailEvent(AdType type, Network network, LoadFailEvent loadFail);
    static void RegisterShowEvent(AdType type, Network network, ShowEvent show);

    // Runs the start function of every enabled network that has one.
    static void InitializeExternalNetworks();
    // Each false while the item has not completed.
    static bool TryLoadAd(AdType type);
    static bool TryShowAd(AdType type, std::string& unitId);
    static bool TryLoadOnLoadFailed(AdType type, const std::string& unitId, const AdErrorInfo& error);
    static bool IsStarted();
};

}  // namespace quorlin
