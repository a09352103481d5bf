#pragma once
#include <functional>
#include <utility>

#include "game/Modules/UI/BaseScreenParameters.h"

namespace quorlin {

class ConnectionProblemsScreenParameters : public BaseScreenParameters {
public:
    ConnectionProblemsScreenParameters() = default;
    explicit ConnectionProblemsScreenParameters(std::function<void()> complete) : onComplete(std::move(complete)) {}

    // A popup that could not open must not leave the start-up road stopped:
    // the retry runs after a pause instead of the player's press.
    void OnScreenDropped() override;

    std::function<void()> onComplete;
};

}  // namespace quorlin
