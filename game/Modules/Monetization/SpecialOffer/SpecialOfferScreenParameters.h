#pragma once
#include <functional>
#include <string>
#include <utility>

#include "game/Modules/UI/BaseScreenParameters.h"

namespace quorlin {

// How a special-offer screen opens: where from, and what runs once it is done
// (also when it could not open).
class SpecialOfferScreenParameters : public BaseScreenParameters {
public:
    SpecialOfferScreenParameters(std::function<void()> onCompleteAction, std::string openSource)
        : onComplete(std::move(onCompleteAction)), source(std::move(openSource)) {}
    void OnScreenDropped() override {
        std::function<void()> done = std::move(onComplete);
        onComplete = nullptr;
        if (done) done();
    }
    std::function<void()> onComplete;
    std::string source;
};

}  // namespace quorlin
