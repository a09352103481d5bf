#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Modules/Monetization/InAppPurchasing/IAPItemType.h"
#include "game/Modules/Monetization/InAppPurchasing/IAPResultType.h"
#include "tests/support/AppFixture.h"
#include "tests/support/RecordingAnalyticsPlatform.h"

namespace quorlin::test {

// The program started as far as purchases and advertisements need: every
// start-up hook but the start-up road, the start-up graph run to its end on
// the manual clock, a quiet first scene, and a recording analytics
// destination. The store and ad stand-ins answer as on a phone; tests steer
// them before StartProgram or while it runs.
class EconomyFixture : public AppFixture {
protected:
    void SetUp() override;
    // Runs the hooks and the start-up graph; true when the items of the
    // store and the ad SDK completed within `seconds`.
    bool StartProgram(double seconds = 12);
    // The next run of the program on the same data folder: Restart, then StartProgram.
    bool RestartProgram(double seconds = 12);

    // Starts a purchase and records its answer.
    void Buy(IAPItemType type, const std::string& source = "shop");
    // Loads the Menu scene and lets its flow begin (half a second).
    void ToMenu();
    // Frames until `done` holds or `seconds` passed.
    bool TickUntil(const std::function<bool()>& done, double seconds);
    int Count(const std::string& event) const { return static_cast<int>(analytics->Named(event).size()); }
    std::vector<std::string> EventNames() const;
    int Coins() const;

    std::shared_ptr<RecordingAnalyticsPlatform> analytics;
    std::vector<IAPResultType> answers;  // what purchase callbacks got, in order
};

}  // namespace quorlin::test
