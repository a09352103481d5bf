/*
 * Holds per-object layout settings that work only when they are read: the setters store a value
 * and start no layout themselves. A layout group consults the ignore flag each time it lists its
 * children.
 */
#pragma once
#include "engine/Component.h"

namespace engine {

// Overrides the sizes a layout group reads for this object (-1: not set),
// or takes it out of its parent's layout altogether.
class LayoutElement : public Component {
public:
    bool GetIgnoreLayout() const { return _ignoreLayout; }
    // A group leaves the object out only while this component is enabled as well.
    void SetIgnoreLayout(bool v) { _ignoreLayout = v; }
    float GetMinWidth() const { return _minWidth; }
    void SetMinWidth(float v) { _minWidth = v; }
    float GetMinHeight() const { return _minHeight; }
    void SetMinHeight(float v) { _minHeight = v; }
    float GetPreferredWidth() const { return _preferredWidth; }
    void SetPreferredWidth(float v) { _preferredWidth = v; }
    float GetPreferredHeight() const { return _preferredHeight; }
    void SetPreferredHeight(float v) { _preferredHeight = v; }
    float GetFlexibleWidth() const { return _flexibleWidth; }
    void SetFlexibleWidth(float v) { _flexibleWidth = v; }
    float GetFlexibleHeight() const { return _flexibleHeight; }
    void SetFlexibleHeight(float v) { _flexibleHeight = v; }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

private:
    bool _ignoreLayout = false;
    // Since -1 stands for not set, 0 is a size of its own. The setters store what they get,
    // without clamping.
    float _minWidth = -1, _minHeight = -1;
    float _preferredWidth = -1, _preferredHeight = -1;
    float _flexibleWidth = -1, _flexibleHeight = -1;
};

}  // namespace engine
