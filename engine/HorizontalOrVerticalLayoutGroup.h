#pragma once
#include "engine/LayoutGroup.h"

namespace engine {

// Children in a row (horizontal) or a column (vertical) with spacing.
// Controlling a child's size sets it to its preferred size; forcing expansion
// shares the spare space among the children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float GetSpacing() const { return _spacing; }
    void SetSpacing(float s) { _spacing = s; }
    bool GetChildControlWidth() const { return _controlWidth; }
    void SetChildControlWidth(bool v) { _controlWidth = v; }
    bool GetChildControlHeight() const { return _controlHeight; }
    void SetChildControlHeight(bool v) { _controlHeight = v; }
    bool GetChildForceExpandWidth() const { return _expandWidth; }
    void SetChildForceExpandWidth(bool v) { _expandWidth = v; }
    bool GetChildForceExpandHeight() const { return _expandHeight; }
    void SetChildForceExpandHeight(bool v) { _expandHeight = v; }
    bool GetReverseArrangement() const { return _reverse; }
    void SetReverseArrangement(bool v) { _reverse = v; }

    void Arrange() override;
    float PreferredSize(int axis) const override;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : _mainAxis(mainAxis) {}

private:
    int _mainAxis;
    float _spacing = 0;
    bool _controlWidth = true, _controlHeight = true;
    bool _expandWidth = true, _expandHeight = true;
    bool _reverse = false;
};

}  // namespace engine
