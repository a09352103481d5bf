#pragma once
#include "game/Modules/Feature/NuboFeature/BaseNuboFeatureFlowItem.h"

namespace quorlin {

// The x2 multiplier's step in the menu flow: evaluates the feature, then
// after the win that reached its open level shows its introduction.
class MultiplierIntroFlowItem : public BaseNuboFeatureFlowItem {
public:
    explicit MultiplierIntroFlowItem(bool afterWin) : _afterWin(afterWin) {}
    NuboFeature GetFeatureType() const override { return NuboFeature::X2Multiplier; }
    void Process(Completion onComplete) override;

private:
    bool _afterWin = false;
};

// The x2 pop-up offered on the levels' rhythm (5, 11, 17, 23, ...) after a
// win, in the pop-up group with the level race. The group's final one also
// shows while x2 time is left.
class MultiplierIntroFlowItemAfterSegmentation : public IFlowItem {
public:
    MultiplierIntroFlowItemAfterSegmentation(bool afterWin, bool isFinal) : _afterWin(afterWin), _isFinal(isFinal) {}
    bool ShouldProcess(bool isAfterWin) override;
    void Process(Completion onComplete) override;
    bool IsFinal() const { return _isFinal; }

private:
    bool _afterWin = false;
    bool _isFinal = false;
};

}  // namespace quorlin
