#pragma once
#include "engine/Component.h"

namespace engine {

// Sizes its own rectangle to what its content asks for (a layout group's
// preferred size, a text's), per axis.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode GetHorizontalFit() const { return _horizontal; }
    void SetHorizontalFit(FitMode m) { _horizontal = m; }
    FitMode GetVerticalFit() const { return _vertical; }
    void SetVerticalFit(FitMode m) { _vertical = m; }

    // Sets the size. Called by the rebuilder.
    void Fit();

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    FitMode _horizontal = FitMode::Unconstrained;
    FitMode _vertical = FitMode::Unconstrained;
};

}  // namespace engine
