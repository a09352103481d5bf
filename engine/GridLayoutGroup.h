#pragma once
#include "engine/LayoutGroup.h"
#include "engine/Vector2.h"

namespace engine {

// Children in cells of one size, row by row from the top-left, in as many
// columns as fit (or a fixed number of columns or rows).
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 GetCellSize() const { return _cellSize; }
    void SetCellSize(Vector2 s) { _cellSize = s; }
    Vector2 GetSpacing() const { return _spacing; }
    void SetSpacing(Vector2 s) { _spacing = s; }
    Constraint GetConstraint() const { return _constraint; }
    void SetConstraint(Constraint c) { _constraint = c; }
    int GetConstraintCount() const { return _constraintCount; }
    void SetConstraintCount(int n) { _constraintCount = n < 1 ? 1 : n; }

    void Arrange() override;
    float PreferredSize(int axis) const override;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

private:
    int Columns(size_t count) const;

    Vector2 _cellSize{100, 100};
    Vector2 _spacing;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace engine
