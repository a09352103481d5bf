/*
 * Carries a completion action to a screen, and runs it itself when told the screen was dropped.
 */
#pragma once
#include <functional>
#include <utility>

#include "game/Modules/UI/BaseScreenParameters.h"

namespace quorlin {

class OnCompleteScreenParameters : public BaseScreenParameters {
public:
    OnCompleteScreenParameters() = default;
    explicit OnCompleteScreenParameters(std::function<void()> complete) : onComplete(std::move(complete)) {}

    void OnScreenDropped() override {
        // Taken out first, so a second drop runs nothing.
        auto complete = std::move(onComplete);
        onComplete = nullptr;
        if (complete) complete();
    }

    std::function<void()> onComplete;
};

}  // namespace quorlin
