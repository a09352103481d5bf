#pragma once
#include "game/Modules/Feature/NuboFeature/NuboFeature.h"
#include "game/Modules/Utility/MenuFlow/IFlowItem.h"

namespace quorlin {

class BaseNuboFeature;

// A framework feature's menu step: the only place where the feature's state
// is evaluated. The base part evaluates it and refreshes the feature's saga
// button (a menu without one goes on without it); it never completes by
// itself: every derived step completes, or hands the completion to the
// screen it opens.
class BaseNuboFeatureFlowItem : public IFlowItem {
public:
    virtual NuboFeature GetFeatureType() const = 0;
    void Process(Completion onComplete) override;
    // Nothing in the program calls it.
    bool ShouldShowIntroScreen() const;

protected:
    BaseNuboFeature* _feature = nullptr;
};

}  // namespace quorlin
