/*
 * Computes where the children of rows, columns and grids go. Both kinds of group take their
 * children from LayoutChildren, measure them against the padding, and hand each result to Place in
 * coordinates that run right and down from the top-left corner. PreferredSize tells how much room
 * a group would like, while Arrange divides the room it has. The lifecycle methods place nothing
 * themselves: they start a rebuild, and only when no layout above drives this group.
 */
#include "engine/LayoutGroup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/GridLayoutGroup.h"
#include "engine/HorizontalOrVerticalLayoutGroup.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"
#include "engine/TemplateFields.h"

namespace engine {
namespace {
constexpr std::array<const char*, 3> kConstraints = {"Flexible", "FixedColumnCount", "FixedRowCount"};
}  // namespace

// ---------------------------------------------------------------------------
// LayoutGroup

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : GetTransform()->Children()) {
        GameObject* go = t->GetGameObject();
        auto* rect = go->GetRectTransform();
        if (!rect || !go->ActiveSelf() || go->IsBeingDestroyed()) continue;
        bool ignored = false;
        // An object may carry several of these; one enabled element that ignores layout is enough
        // to leave the child out.
        for (LayoutElement* e : go->GetComponents<LayoutElement>())
            ignored = ignored || (e->IsEnabled() && e->GetIgnoreLayout());
        if (!ignored) out.push_back(rect);
    }
    return out;
}

void LayoutGroup::Place(RectTransform* child, float x, float y, float width, float height) {
    // Anchored at the group's top-left corner, so the position does not
    // depend on the group's size.
    child->SetAnchorMin({0, 1});
    child->SetAnchorMax({0, 1});
    child->SetSizeDelta({width, height});
    const Vector2 pivot = child->GetPivot();
    // The position is that of the pivot, with y pointing up, hence the minus sign. For x 10, y 20,
    // a size of 100 by 40 and a pivot of (0.5, 0.5) it is (60, -40).
    child->SetAnchoredPosition({x + pivot.x * width, -(y + (1 - pivot.y) * height)});
}

float LayoutGroup::AlignmentFraction(int axis) const {
    // The anchor's number is read as a cell of a 3 by 3 table filled row by row, so the order of
    // the enumerators matters. Value 5 is column 2, row 1: 1.0 across and 0.5 down.
    const int i = static_cast<int>(_alignment);
    return axis == 0 ? static_cast<float>(i % 3) * 0.5f : static_cast<float>(i / 3) * 0.5f;
}

void LayoutGroup::OnEnable() {
    // A group driven from above leaves the work to the outermost one, so nested groups don't each
    // start a rebuild of their own.
    if (auto* r = GetGameObject()->GetRectTransform(); r && !LayoutRebuilder::IsDrivenFromAbove(*r))
        LayoutRebuilder::ForceRebuildLayoutImmediate(r);
}

// Repeating the rebuild in every LateUpdate picks up changed children and settings, which is why
// the setters need not trigger one.
void LayoutGroup::LateUpdate() { OnEnable(); }

void LayoutGroup::Deserialize(const nlohmann::json& data) {
    // Indexing a const JSON object with a missing key is undefined, so the key is checked first;
    // without it the padding stays as it is.
    if (data.contains("padding")) {
        const auto& p = data["padding"];
        _padding.left = TemplateFields::Float(p, "left", _padding.left, "LayoutGroup");
        _padding.right = TemplateFields::Float(p, "right", _padding.right, "LayoutGroup");
        _padding.top = TemplateFields::Float(p, "top", _padding.top, "LayoutGroup");
        _padding.bottom = TemplateFields::Float(p, "bottom", _padding.bottom, "LayoutGroup");
    }
    _alignment = TemplateFields::Enum(data, "childAlignment", _alignment, Text::AnchorNames, "LayoutGroup");
}

void LayoutGroup::Serialize(nlohmann::json& out) const {
    out["padding"] = {
        {"left", _padding.left}, {"right", _padding.right}, {"top", _padding.top}, {"bottom", _padding.bottom}};
    out["childAlignment"] = TemplateFields::EnumName(_alignment, Text::AnchorNames);
}

// ---------------------------------------------------------------------------
// Horizontal and vertical

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
    // Sizes add up along the main axis, and the largest one counts across it. In a row, widths of
    // 50, 60 and 40 with spacing 10 and padding 5 on both sides ask for 150 + 20 + 10 = 180.
    const auto kids = LayoutChildren();
    const Padding& p = GetPadding();
    const float pad = axis == 0 ? p.left + p.right : p.top + p.bottom;
    const bool control = axis == 0 ? _controlWidth : _controlHeight;
    float total = 0;
    for (RectTransform* k : kids) {
        const float size =
            control ? LayoutRebuilder::PreferredSize(*k, axis) : (axis == 0 ? k->GetSize().x : k->GetSize().y);
        total = axis == _mainAxis ? total + size : std::max(total, size);
    }
    // The count is unsigned, so without this check an empty group would wrap to a huge number of
    // gaps.
    if (axis == _mainAxis && kids.size() > 1) total += _spacing * static_cast<float>(kids.size() - 1);
    return total + pad;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    auto kids = LayoutChildren();
    if (_reverse) std::reverse(kids.begin(), kids.end());
    auto* self = GetGameObject()->GetRectTransform();
    // The code below subtracts one from the child count and divides by it, so an empty list must
    // not get past here.
    if (!self || kids.empty()) return;
    const Padding& p = GetPadding();
    const Vector2 size = self->GetSize();
    const int main = _mainAxis, cross = 1 - _mainAxis;
    const float available[2] = {size.x - p.left - p.right, size.y - p.top - p.bottom};
    const float start[2] = {p.left, p.top};
    const bool control[2] = {_controlWidth, _controlHeight};
    const bool expand[2] = {_expandWidth, _expandHeight};

    auto own = [](RectTransform* k, int axis) { return axis == 0 ? k->GetSize().x : k->GetSize().y; };
    std::vector<float> mainSizes;
    float used = _spacing * static_cast<float>(kids.size() - 1);
    float flexTotal = 0;
    for (RectTransform* k : kids) {
        const float s = control[main] ? LayoutRebuilder::PreferredSize(*k, main) : own(k, main);
        mainSizes.push_back(s);
        used += s;
        flexTotal += LayoutRebuilder::FlexibleSize(*k, main);
    }
    // Negative when the children need more than there is. Then no branch below applies, and they
    // start at the padding and run past the far edge.
    float spare = available[main] - used;
    float offset = 0;
    if (spare > 0 && control[main] && (expand[main] || flexTotal > 0)) {
        // Spare space goes to the flexible children, or to all when expanding.
        for (size_t i = 0; i < kids.size(); ++i) {
            const float flex = LayoutRebuilder::FlexibleSize(*kids[i], main);
            // With 100 to spare, flexible sizes 1 and 3 get 25 and 75. If no child is flexible,
            // two children get 50 each.
            const float share = flexTotal > 0 ? spare * flex / flexTotal : spare / static_cast<float>(kids.size());
            mainSizes[i] += share;
        }
        spare = 0;
    } else if (spare > 0 && expand[main] && !control[main]) {
        // Not sized by the group: the children spread over the space.
        offset = 0;
    } else if (spare > 0) {
        // Main-axis alignment matters only here, where the children neither grow nor spread, and
        // it shifts them as one block.
        offset = spare * AlignmentFraction(main);
    }
    // Spreading widens each child's slot, not the child: 60 to spare over three children adds 20
    // to each slot, leaving 10 on either side of the child.
    const float step = (spare > 0 && expand[main] && !control[main]) ? spare / static_cast<float>(kids.size()) : 0;

    float at = start[main] + offset;
    for (size_t i = 0; i < kids.size(); ++i) {
        RectTransform* k = kids[i];
        float crossSize = control[cross]
                              ? (expand[cross] ? available[cross]
                                               : std::min(available[cross], LayoutRebuilder::PreferredSize(*k, cross)))
                              : own(k, cross);
        // A child larger than the space gives a negative difference: 140 in 100, aligned to the
        // middle, starts 20 before the padding edge and overflows equally on both sides.
        const float crossAt = start[cross] + (available[cross] - crossSize) * AlignmentFraction(cross);
        const float slot = mainSizes[i] + step;
        const float mainAt = at + (slot - mainSizes[i]) * 0.5f;
        if (main == 0)
            Place(k, mainAt, crossAt, mainSizes[i], crossSize);
        else
            Place(k, crossAt, mainAt, crossSize, mainSizes[i]);
        at += slot + _spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::Deserialize(const nlohmann::json& data) {
    LayoutGroup::Deserialize(data);
    _spacing = TemplateFields::Float(data, "spacing", _spacing, "LayoutGroup");
    _controlWidth = TemplateFields::Bool(data, "childControlWidth", _controlWidth, "LayoutGroup");
    _controlHeight = TemplateFields::Bool(data, "childControlHeight", _controlHeight, "LayoutGroup");
    _expandWidth = TemplateFields::Bool(data, "childForceExpandWidth", _expandWidth, "LayoutGroup");
    _expandHeight = TemplateFields::Bool(data, "childForceExpandHeight", _expandHeight, "LayoutGroup");
    _reverse = TemplateFields::Bool(data, "reverseArrangement", _reverse, "LayoutGroup");
}

void HorizontalOrVerticalLayoutGroup::Serialize(nlohmann::json& out) const {
    LayoutGroup::Serialize(out);
    out["spacing"] = _spacing;
    out["childControlWidth"] = _controlWidth;
    out["childControlHeight"] = _controlHeight;
    out["childForceExpandWidth"] = _expandWidth;
    out["childForceExpandHeight"] = _expandHeight;
    out["reverseArrangement"] = _reverse;
}

// ---------------------------------------------------------------------------
// Grid

int GridLayoutGroup::Columns(size_t count) const {
    switch (_constraint) {
        case Constraint::FixedColumnCount: return _constraintCount;
        case Constraint::FixedRowCount:
            // Rounds up, so 7 children in 3 rows need 3 columns. The minimum of 1 covers an empty
            // group, because callers divide by the result.
            return std::max(1, static_cast<int>((count + _constraintCount - 1) / _constraintCount));
        case Constraint::Flexible: break;
    }
    auto* self = GetGameObject()->GetRectTransform();
    const float width = self ? self->GetSize().x - GetPadding().left - GetPadding().right : 0;
    const float step = _cellSize.x + _spacing.x;
    // The last column has no gap after it, so one spacing is added to the width first: 320 wide
    // with cells of 100 and spacing 10 gives 330 / 110 = 3 columns. A step of zero or less falls
    // back to one column.
    return std::max(1, step > 0 ? static_cast<int>(std::floor((width + _spacing.x) / step)) : 1);
}

float GridLayoutGroup::PreferredSize(int axis) const {
    const size_t n = LayoutChildren().size();
    const Padding& p = GetPadding();
    // Under the Flexible constraint this depends on the group's current width, so the width must
    // be settled before the preferred height is asked for.
    const int cols = Columns(n);
    const int rows = n == 0 ? 0 : static_cast<int>((n + cols - 1) / cols);
    if (axis == 0) {
        const auto c = static_cast<float>(std::min<size_t>(static_cast<size_t>(cols), n));
        // With no children the gap count would be -1; the clamp leaves just the padding.
        return p.left + p.right + c * _cellSize.x + std::max(0.0f, c - 1) * _spacing.x;
    }
    const auto r = static_cast<float>(rows);
    return p.top + p.bottom + r * _cellSize.y + std::max(0.0f, r - 1) * _spacing.y;
}

void GridLayoutGroup::Arrange() {
    const auto kids = LayoutChildren();
    auto* self = GetGameObject()->GetRectTransform();
    if (!self || kids.empty()) return;
    const Padding& p = GetPadding();
    const int cols = Columns(kids.size());
    // A single row that is not full is aligned by the cells it holds, not by the columns that
    // would fit.
    const int usedCols = static_cast<int>(std::min<size_t>(static_cast<size_t>(cols), kids.size()));
    const int rows = static_cast<int>((kids.size() + cols - 1) / cols);
    const Vector2 size = self->GetSize();
    const auto cw = static_cast<float>(usedCols), rh = static_cast<float>(rows);
    const float gridW = cw * _cellSize.x + (cw - 1) * _spacing.x;
    const float gridH = rh * _cellSize.y + (rh - 1) * _spacing.y;
    // A grid larger than the group gets no offset, so it starts at the padding whatever the
    // alignment.
    const float x0 = p.left + std::max(0.0f, size.x - p.left - p.right - gridW) * AlignmentFraction(0);
    const float y0 = p.top + std::max(0.0f, size.y - p.top - p.bottom - gridH) * AlignmentFraction(1);
    for (size_t i = 0; i < kids.size(); ++i) {
        // Cells fill row by row: with 3 columns, index 4 lands in column 1 of row 1. A short last
        // row stays at the left of the grid.
        const auto col = static_cast<float>(static_cast<int>(i) % cols);
        const auto row = static_cast<float>(static_cast<int>(i) / cols);
        Place(kids[i], x0 + col * (_cellSize.x + _spacing.x), y0 + row * (_cellSize.y + _spacing.y), _cellSize.x,
              _cellSize.y);
    }
}

void GridLayoutGroup::Deserialize(const nlohmann::json& data) {
    LayoutGroup::Deserialize(data);
    _cellSize = TemplateFields::Vec2(data, "cellSize", _cellSize, "GridLayoutGroup");
    _spacing = TemplateFields::Vec2(data, "spacing", _spacing, "GridLayoutGroup");
    _constraint = TemplateFields::Enum(data, "constraint", _constraint, kConstraints, "GridLayoutGroup");
    // Goes through the setter, unlike the fields above, so a loaded count is treated like one set
    // from code.
    SetConstraintCount(TemplateFields::Int(data, "constraintCount", _constraintCount, "GridLayoutGroup"));
}

void GridLayoutGroup::Serialize(nlohmann::json& out) const {
    LayoutGroup::Serialize(out);
    out["cellSize"] = TemplateFields::Write(_cellSize);
    out["spacing"] = TemplateFields::Write(_spacing);
    out["constraint"] = TemplateFields::EnumName(_constraint, kConstraints);
    out["constraintCount"] = _constraintCount;
}

}  // namespace engine
