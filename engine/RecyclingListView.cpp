/*
 * Shows a long list while holding cells only for the rows that overlap the viewport. ReloadData
 * asks the data source for the row count and sizes and turns them into start positions and a total
 * length. After that, drags, SetScrollPosition and jumps all lead to RefreshVisible, which pools
 * the cells of rows that left and fetches cells for rows that came in. Positions and total change
 * only in ReloadData, so new padding or row data has no effect on the layout until it is called.
 */
#include "engine/RecyclingListView.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"

namespace engine {
namespace {
// In the order of the Orientation enumerators.
constexpr std::array<const char*, 2> kOrientations = {"Vertical", "Horizontal"};
}

// ---------------------------------------------------------------------------
// Parts

void RecyclingListView::Awake() { EnsureParts(); }

// Returns at once when all parts exist, so public calls can use it before Awake has run. The
// content comes before the scroll rect because the latter is handed the content's rectangle.
void RecyclingListView::EnsureParts() {
    if (_content && _pool && _scroll) return;
    Transform* self = GetTransform();
    const bool vertical = _orientation == Orientation::Vertical;
    if (!_content) {
        // An existing "Content" child is reused if it has a rectangle; otherwise a new one is
        // made.
        Transform* found = self->Find("Content");
        GameObject* content = found && found->GetGameObject()->GetRectTransform()
                                  ? found->GetGameObject()
                                  : GameObject::CreateWithRect("Content", self);
        RectTransform* rt = content->GetRectTransform();
        // Pinned to the list's start edge, spanning it across.
        rt->SetAnchorMin(vertical ? Vector2{0, 1} : Vector2{0, 0});
        rt->SetAnchorMax(vertical ? Vector2{1, 1} : Vector2{0, 1});
        // With the pivot on the start edge, the content grows away from that edge when its length
        // changes, and its anchored position is the scroll distance itself, apart from the sign.
        rt->SetPivot(vertical ? Vector2{0.5f, 1} : Vector2{0, 0.5f});
        rt->SetAnchoredPosition({0, 0});
        rt->SetSizeDelta({0, 0});
        _content = Tracked<GameObject>(content);
    }
    if (!_pool) {
        GameObject* pool = GameObject::CreateWithRect("Recycled Cells", self);
        // Pooled cells are hidden by hanging under this inactive object; Recycle leaves their own
        // active flag alone.
        pool->SetActive(false);
        _pool = Tracked<GameObject>(pool);
    }
    if (!_scroll) {
        ScrollRect* scroll = GetGameObject()->GetComponent<ScrollRect>();
        if (!scroll) scroll = GetGameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(_content->GetRectTransform());
        scroll->SetVertical(vertical);
        scroll->SetHorizontal(!vertical);
        _scroll = Tracked<ScrollRect>(scroll);
        // Drags arrive here, because the ScrollRect moves the content without passing through
        // ApplyScroll. Listeners are told even when the change comes in the middle of a refresh.
        _scrollHandle = scroll->OnValueChanged().Subscribe([this](Vector2) {
            if (!_refreshing) RefreshVisible();
            _scrolled.Invoke(GetScrollPosition());
        });
    }
}

RectTransform* RecyclingListView::Content() const { return _content ? _content->GetRectTransform() : nullptr; }

void RecyclingListView::SetDataSource(RecyclingListDataSource* source) {
    _source = source;
    // The source interface is not derived from Object, so the cast finds out at run time whether
    // this source is an engine object whose destruction can be noticed.
    auto* asObject = dynamic_cast<Object*>(source);
    _sourceIsObject = asObject != nullptr;
    _sourceObject = Tracked<Object>(asObject);
}

RecyclingListDataSource* RecyclingListView::Source() const {
    // An empty tracker alone is ambiguous: it means either a plain C++ source or a destroyed
    // engine object. The flag tells them apart, and a plain source has to outlive its use here.
    if (_sourceIsObject && !_sourceObject) return nullptr;
    return _source;
}

// ---------------------------------------------------------------------------
// Geometry

float RecyclingListView::ViewportSize() const {
    const RectTransform* rt = GetGameObject()->GetRectTransform();
    if (!rt) return 0;
    const Vector2 size = rt->GetSize();
    return _orientation == Orientation::Vertical ? size.y : size.x;
}

// Zero when the rows fit: a total of 800 in a viewport of 1000 leaves nothing to scroll.
float RecyclingListView::ScrollSize() const { return std::max(0.0f, _total - ViewportSize()); }

float RecyclingListView::GetCellPosition(int i) const {
    return (i >= 0 && i < NumberOfCells()) ? _positions[static_cast<size_t>(i)] : 0;
}
float RecyclingListView::GetCellSize(int i) const {
    return (i >= 0 && i < NumberOfCells()) ? _sizes[static_cast<size_t>(i)] : 0;
}

float RecyclingListView::GetScrollPosition() const {
    const RectTransform* c = Content();
    if (!c) return 0;
    const Vector2 p = c->GetAnchoredPosition();
    // A vertical list scrolls forward by moving its content up (+y), a horizontal one by moving it
    // left (-x). An anchored x of -250 is thus a scroll position of 250.
    return _orientation == Orientation::Vertical ? p.y : -p.x;
}

// Moves the content along the list's axis only and keeps the other coordinate. Cells are refreshed
// before the event goes out, so listeners find the cells of the new position.
void RecyclingListView::ApplyScroll(float position) {
    RectTransform* c = Content();
    if (!c) return;
    position = std::clamp(position, 0.0f, ScrollSize());
    c->SetAnchoredPosition(_orientation == Orientation::Vertical ? Vector2{c->GetAnchoredPosition().x, position}
                                                                 : Vector2{-position, c->GetAnchoredPosition().y});
    RefreshVisible();
    _scrolled.Invoke(position);
}

void RecyclingListView::SetScrollPosition(float position) {
    EnsureParts();
    if (ScrollRect* s = _scroll.Get()) s->StopMovement();
    ApplyScroll(position);
}

void RecyclingListView::LayOutContent() {
    RectTransform* c = Content();
    if (!c) return;
    if (_orientation == Orientation::Vertical)
        c->SetSizeDelta({0, _total});
    else
        c->SetSizeDelta({_total, 0});
}

// ---------------------------------------------------------------------------
// Cells

RecyclingCellView* RecyclingListView::GetCellView(const RecyclingCellView& cellTemplate) {
    EnsureParts();
    const std::string kind =
        cellTemplate.GetCellKind().empty() ? cellTemplate.GetGameObject()->GetName() : cellTemplate.GetCellKind();
    // Handed out active under the content, so that a new copy is awake and
    // a reused one enabled again before the data source fills it.
    auto& pool = _pooled[kind];
    // Entries whose cell was destroyed while pooled are dropped here on the way to a usable one.
    while (!pool.empty()) {
        RecyclingCellView* cell = pool.back().Get();
        pool.pop_back();
        if (!cell || cell->IsBeingDestroyed()) continue;
        cell->GetTransform()->SetParent(Content(), false);
        cell->GetGameObject()->SetActive(true);
        return cell;
    }
    GameObject* copy = Templates::Clone(*cellTemplate.GetGameObject(), Content());
    copy->SetActive(true);
    auto* cell = copy->GetComponent<RecyclingCellView>();
    if (!cell) {
        Log::Error("RecyclingListView: the cell template \"" + cellTemplate.GetGameObject()->GetName() +
                   "\" lost its cell component when copied (is its type registered?)");
        cell = copy->AddComponent<RecyclingCellView>();
    }
    // Stamps the key on the copy, so that Recycle files it under the same key the next lookup
    // uses, even when the template has no kind and its object name served instead.
    cell->SetCellKind(kind);
    return cell;
}

// Does not take the cell out of _active; the callers do that, RefreshVisible by swapping in the
// kept list and ReloadData by clearing it.
void RecyclingListView::Recycle(RecyclingCellView* cell) {
    if (!cell || cell->IsBeingDestroyed()) return;
    cell->_dataIndex = -1;
    cell->_cellIndex = -1;
    if (_pool) cell->GetTransform()->SetParent(_pool->GetTransform(), false);
    const std::string kind = cell->GetCellKind().empty() ? cell->GetGameObject()->GetName() : cell->GetCellKind();
    _pooled[kind].emplace_back(cell);
}

// The index must be a valid row, as the arrays are read unchecked. Parent and active state are set
// again because a data source may return a cell that did not come from GetCellView.
void RecyclingListView::PlaceCell(RecyclingCellView* cell, int i) {
    RectTransform* rt = cell->GetGameObject()->GetRectTransform();
    cell->_dataIndex = i;
    cell->_cellIndex = i;
    cell->GetTransform()->SetParent(Content()->GetTransform(), false);
    cell->GetGameObject()->SetActive(true);
    if (!rt) return;
    const float pos = _positions[static_cast<size_t>(i)], size = _sizes[static_cast<size_t>(i)];
    if (_orientation == Orientation::Vertical) {
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({1, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({0, size});
        // The y axis points up, so a row that starts 240 from the top sits at y = -240.
        rt->SetAnchoredPosition({0, -pos});
    } else {
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 1});
        rt->SetPivot({0, 0.5f});
        rt->SetSizeDelta({size, 0});
        rt->SetAnchoredPosition({pos, 0});
    }
}

void RecyclingListView::RefreshVisible() {
    // Fetching and placing cells can run code that scrolls the list; a nested call would change
    // _active while it is being rebuilt.
    if (_refreshing) return;
    _refreshing = true;
    const float from = GetScrollPosition(), to = from + ViewportSize();
    // Which rows are in view.
    int first = -1, last = -1;
    for (int i = 0; i < NumberOfCells(); ++i) {
        const float start = _positions[static_cast<size_t>(i)], end = start + _sizes[static_cast<size_t>(i)];
        // Strict comparisons leave out rows that merely touch an edge. With rows 100 long, no
        // spacing, a position of 250 and a viewport of 300, the range 250 to 550 takes in rows 2
        // (200 to 300) to 5 (500 to 600).
        if (end > from && start < to) {
            if (first < 0) first = i;
            last = i;
        }
    }
    // Cells of rows that left go to the pool.
    std::vector<Tracked<RecyclingCellView>> keep;
    for (auto& t : _active) {
        RecyclingCellView* cell = t.Get();
        if (!cell) continue;
        // The test on first matters when no row is in view: first and last are then both -1, and a
        // cell whose index is -1 would otherwise count as visible.
        if (cell->_dataIndex >= first && cell->_dataIndex <= last && first >= 0)
            keep.push_back(t);
        else
            Recycle(cell);
    }
    _active = std::move(keep);
    // Fetching comes after recycling, so incoming rows can reuse the cells just released.
    RecyclingListDataSource* source = Source();
    if (first >= 0 && source) {
        for (int i = first; i <= last; ++i) {
            const bool has = std::any_of(_active.begin(), _active.end(),
                                         [i](const Tracked<RecyclingCellView>& t) { return t && t->_dataIndex == i; });
            // Kept cells are not filled again; changed data needs RefreshActiveCellViews or
            // ReloadData.
            if (has) continue;
            RecyclingCellView* cell = source->GetCellView(*this, i, i);
            if (!cell) {
                Log::Error("RecyclingListView: the data source gave no cell for row " + std::to_string(i));
                // The row stays blank and is asked for again at the next refresh, since no active
                // cell carries its index.
                continue;
            }
            PlaceCell(cell, i);
            _active.emplace_back(cell);
        }
    }
    // New cells were appended after the kept ones, so scrolling back may leave row 3 behind rows 4
    // to 6. StartDataIndex and EndDataIndex rely on the sorted order.
    std::sort(_active.begin(), _active.end(),
              [](const auto& a, const auto& b) { return (a ? a->_dataIndex : -1) < (b ? b->_dataIndex : -1); });
    _refreshing = false;
}

void RecyclingListView::ReloadData(float scrollPositionFactor) {
    EnsureParts();
    // A running jump has a target worked out from the old sizes, so it ends before they are
    // discarded.
    FinishJump();
    // All cells go back to the pool, which makes the data source fill each visible row afresh.
    for (auto& t : _active) Recycle(t.Get());
    _active.clear();
    _sizes.clear();
    _positions.clear();
    RecyclingListDataSource* source = Source();
    int count = source ? source->GetNumberOfCells(*this) : 0;
    if (count < 0) {
        Log::Error("RecyclingListView: the data source reported " + std::to_string(count) + " rows");
        count = 0;
    }
    float at = _paddingStart;
    for (int i = 0; i < count; ++i) {
        float size = source->GetCellViewSize(*this, i);
        // Written as a negation so that NaN is caught along with negative sizes; either would
        // spoil the positions of all later rows.
        if (!(size >= 0)) {
            Log::Error("RecyclingListView: row " + std::to_string(i) + " has no valid size");
            size = 0;
        }
        _positions.push_back(at);
        _sizes.push_back(size);
        // Spacing goes between rows, not after the last. Start padding 10, sizes 100, 50 and 80,
        // spacing 5 and end padding 20 give positions 10, 115 and 170 and a total of 270.
        at += size + (i + 1 < count ? _spacing : 0);
    }
    _total = at + _paddingEnd;
    LayOutContent();
    if (ScrollRect* s = _scroll.Get()) s->StopMovement();
    // Comes last, because ScrollSize needs the new total and the refresh inside needs the new
    // positions.
    ApplyScroll(std::clamp(scrollPositionFactor, 0.0f, 1.0f) * ScrollSize());
}

void RecyclingListView::RefreshActiveCellViews() {
    for (auto& t : _active)
        if (RecyclingCellView* c = t.Get()) c->RefreshCellView();
}

std::vector<RecyclingCellView*> RecyclingListView::ActiveCellViews() const {
    std::vector<RecyclingCellView*> out;
    for (const auto& t : _active)
        if (RecyclingCellView* c = t.Get()) out.push_back(c);
    return out;
}

RecyclingCellView* RecyclingListView::GetCellViewAtDataIndex(int dataIndex) const {
    for (const auto& t : _active)
        if (RecyclingCellView* c = t.Get(); c && c->_dataIndex == dataIndex) return c;
    return nullptr;
}

int RecyclingListView::StartDataIndex() const {
    auto cells = ActiveCellViews();
    return cells.empty() ? -1 : cells.front()->_dataIndex;
}
int RecyclingListView::EndDataIndex() const {
    auto cells = ActiveCellViews();
    return cells.empty() ? -1 : cells.back()->_dataIndex;
}

// Cells destroyed while pooled are not counted, though their empty entries may still be in the
// vectors.
size_t RecyclingListView::PooledCount() const {
    size_t n = 0;
    for (const auto& [kind, cells] : _pooled)
        for (const auto& c : cells) n += c ? 1 : 0;
    return n;
}

// ---------------------------------------------------------------------------
// Jumps

void RecyclingListView::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing,
                                        const std::string& easeName, float duration, Completion onComplete) {
    JumpToDataIndex(dataIndex, scrollerOffset, cellOffset, useSpacing, Eases::FromNameOr(easeName, Ease::Linear),
                    duration, std::move(onComplete));
}

void RecyclingListView::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing,
                                        Ease ease, float duration, Completion onComplete) {
    EnsureParts();
    // The previous jump's completion runs before the new jump is recorded.
    FinishJump();
    float target = 0;
    if (NumberOfCells() > 0) {
        if (dataIndex < 0 || dataIndex >= NumberOfCells()) {
            Log::Warning("RecyclingListView: row " + std::to_string(dataIndex) + " is outside the " +
                         std::to_string(NumberOfCells()) + " rows; jumping to the nearest");
            dataIndex = std::clamp(dataIndex, 0, NumberOfCells() - 1);
        }
        float cellStart = GetCellPosition(dataIndex);
        if (useSpacing && dataIndex > 0) cellStart -= _spacing;
        const float cellLength = GetCellSize(dataIndex) + ((useSpacing && dataIndex > 0) ? _spacing : 0);
        // For a row at 1000, 100 long, with spacing 10 counted in, the start is 990 and the length
        // 110. Centring it (both offsets 0.5) in a viewport of 600 gives 990 + 55 - 300 = 745.
        target = cellStart + cellOffset * cellLength - scrollerOffset * ViewportSize();
    }
    target = std::clamp(target, 0.0f, ScrollSize());
    if (ScrollRect* s = _scroll.Get()) s->StopMovement();
    // Recorded even for an immediate jump, because FinishJump takes the completion from here.
    _jump = {true, GetScrollPosition(), target, 0, duration, ease, std::move(onComplete)};
    // A list that is not active and enabled gets no updates to advance the jump, so it goes
    // straight to the target.
    if (!(duration > 0) || !IsActiveAndEnabled()) {
        ApplyScroll(target);
        FinishJump();
    }
}

// Only ends the jump and runs its completion; it does not scroll, so a jump cut short stays where
// it got to. The state is cleared and the callback moved out before the call, which lets the
// callback start another jump.
void RecyclingListView::FinishJump() {
    if (!_jump.active) return;
    _jump.active = false;
    Completion done = std::move(_jump.done);
    _jump.done = nullptr;
    if (done) done();
}

void RecyclingListView::Update() {
    if (!_jump.active) return;
    _jump.elapsed += Clock::UnscaledDeltaTime();
    // The duration is above zero here, since other jumps finish within JumpToDataIndex.
    const float t = std::min(1.0f, _jump.elapsed / _jump.duration);
    ApplyScroll(_jump.from + (_jump.to - _jump.from) * Eases::Evaluate(_jump.ease, t));
    if (t >= 1) {
        // Lands on the exact target whatever the ease curve and rounding gave for the last step.
        ApplyScroll(_jump.to);
        FinishJump();
    }
}

// Updates stop while disabled, so a waiting completion is run now. If OnDestroy follows, it finds
// no active jump and does nothing.
void RecyclingListView::OnDisable() { FinishJump(); }
void RecyclingListView::OnDestroy() { FinishJump(); }

// ---------------------------------------------------------------------------
// Fields

void RecyclingListView::Deserialize(const nlohmann::json& data) {
    // Loading only sets the fields; rows already laid out keep their positions until ReloadData.
    _orientation = TemplateFields::Enum(data, "orientation", _orientation, kOrientations, "RecyclingListView");
    _spacing = TemplateFields::Float(data, "spacing", _spacing, "RecyclingListView");
    _paddingStart = TemplateFields::Float(data, "paddingStart", _paddingStart, "RecyclingListView");
    _paddingEnd = TemplateFields::Float(data, "paddingEnd", _paddingEnd, "RecyclingListView");
}

void RecyclingListView::Serialize(nlohmann::json& out) const {
    out["orientation"] = TemplateFields::EnumName(_orientation, kOrientations);
    out["spacing"] = _spacing;
    out["paddingStart"] = _paddingStart;
    out["paddingEnd"] = _paddingEnd;
}

std::string RecyclingListView::Describe() const {
    return fmt::format("list {} rows, at {:.1f} of {:.1f}, rows {}..{}", NumberOfCells(), GetScrollPosition(),
                       ScrollSize(), StartDataIndex(), EndDataIndex());
}

}  // namespace engine
