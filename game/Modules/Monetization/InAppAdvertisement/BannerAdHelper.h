#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "game/Modules/Utility/SceneHandler/SceneType.h"
#include "sdk/AdMediation/AdMediationSdk.h"

namespace quorlin {

class NoAdBannerContainer;

// The banner unit: an advertising banner at the bottom centre for players
// without no-ads while configuration allows banners. Created by the ad
// manager when the ad SDK is ready; each banner the SDK loads (its refreshes
// included) decides again whether the banner and its reserved area show.
class BannerAdHelper {
public:
    // The banner's background, components from 0 to 1.
    static constexpr std::array<float, 4> BackgroundColor{0.25f, 0.35f, 0.63f, 1.0f};
    // Impression counts that reach attribution as "banner_imp_{0}".
    static inline const std::vector<int> AdImpTargets{550, 800, 650, 1000, 750, 700};

    BannerAdHelper();
    ~BannerAdHelper();
    BannerAdHelper(const BannerAdHelper&) = delete;
    BannerAdHelper& operator=(const BannerAdHelper&) = delete;

    void ShowBanner();
    // Creates the banner unless no-ads, banners off, or an external network
    // took the load; at most once.
    void TryCreateBanner();
    void HideBanner();
    const std::string& UnitId() const { return _unitId; }
    // Null until the first banner loaded.
    NoAdBannerContainer* Container() const { return _noAdBannerContainer.Get(); }

    // Counts one banner impression (main thread).
    static void CountImpression();

private:
    std::string _unitId;
    engine::Tracked<NoAdBannerContainer> _noAdBannerContainer;
    bool _containerCreated = false;
    bool _bannerCreated = false;
    engine::Event<SceneType>::Handle _onSceneLoad;
};

}  // namespace quorlin
