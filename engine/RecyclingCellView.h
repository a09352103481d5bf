#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {

class RecyclingListView;

// A cell of a RecyclingListView. Cells are reused by kind: a cell leaving the
// view waits in its list's pool and comes back for another row of the same
// kind. Game cells derive from it and fill themselves in the data source's
// GetCellView.
class RecyclingCellView : public Component {
public:
    // The reuse key; the template object's name when not set.
    const std::string& GetCellKind() const { return _kind; }
    void SetCellKind(const std::string& kind) { _kind = kind; }
    // The row it shows, -1 while pooled.
    int GetDataIndex() const { return _dataIndex; }
    int GetCellIndex() const { return _cellIndex; }
    // Called by RefreshActiveCellViews: redraw from the row's data.
    virtual void RefreshCellView() {}

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
    std::string Describe() const override;

private:
    friend class RecyclingListView;
    std::string _kind;
    int _dataIndex = -1;
    int _cellIndex = -1;
};

}  // namespace engine
