#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Event.h"
#include "engine/RecyclingCellView.h"
#include "engine/RecyclingListDataSource.h"
#include "engine/Vector2.h"

namespace engine {

class RectTransform;
class ScrollRect;

// A scrolling list that keeps cells only for the rows in view. Its own
// rectangle is the viewport; it makes a "Content" child (the whole list's
// length) and a pooled-cell holder, and uses a ScrollRect on its object
// (added when missing) for dragging.
//
// Scroll positions are distances from the list's start in layout units,
// from 0 to ScrollSize().
class RecyclingListView : public Component {
public:
    enum class Orientation { Vertical, Horizontal };
    using Completion = std::function<void()>;

    // Not owned. A data source that is an engine object is forgotten once
    // it is destroyed.
    void SetDataSource(RecyclingListDataSource* source);
    Orientation GetOrientation() const { return _orientation; }
    void SetOrientation(Orientation o) { _orientation = o; }
    float GetSpacing() const { return _spacing; }
    void SetSpacing(float s) { _spacing = s; }
    float GetPaddingStart() const { return _paddingStart; }
    void SetPaddingStart(float p) { _paddingStart = p; }
    float GetPaddingEnd() const { return _paddingEnd; }
    void SetPaddingEnd(float p) { _paddingEnd = p; }

    // A pooled cell of the template's kind, or a new copy of the template.
    RecyclingCellView* GetCellView(const RecyclingCellView& cellTemplate);

    // Asks the data source again for the count and sizes and rebuilds the
    // visible cells, then scrolls to factor x ScrollSize() (0 the start, 1
    // the end). A running jump completes first.
    void ReloadData(float scrollPositionFactor = 0);
    int NumberOfCells() const { return static_cast<int>(_sizes.size()); }
    // Redraws the visible cells without asking for new ones.
    void RefreshActiveCellViews();

    float GetScrollPosition() const;
    void SetScrollPosition(float position);  // clamped to 0..ScrollSize()
    float ScrollSize() const;
    float ViewportSize() const;
    // Where a row starts, from the list's start.
    float GetCellPosition(int dataIndex) const;
    float GetCellSize(int dataIndex) const;

    // Scrolls so that the row's point at cellOffset (0 its start, 1 its end)
    // lies at scrollerOffset of the view (0 its start, 1 its end), with the
    // spacing before the row counted in when useSpacing. Over `duration`
    // seconds of unscaled time along the ease, or at once for 0. onComplete
    // runs exactly once: at the end, or when another jump, a reload or the
    // list's end cuts the jump short.
    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0, bool useSpacing = true,
                         Ease ease = Ease::Linear, float duration = 0, Completion onComplete = {});
    // The same with the ease by name ("OutQuad"); an unknown name is logged and eases linearly.
    void JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing,
                         const std::string& easeName, float duration, Completion onComplete);
    bool IsJumping() const { return _jump.active; }

    std::vector<RecyclingCellView*> ActiveCellViews() const;
    RecyclingCellView* GetCellViewAtDataIndex(int dataIndex) const;
    // The rows with cells: first and last data index (-1 when none).
    int StartDataIndex() const;
    int EndDataIndex() const;
    size_t PooledCount() const;

    Event<float>& ScrollPositionChanged() { return _scrolled; }

    // {"orientation", "spacing", "paddingStart", "paddingEnd"}
    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;
    std::string Describe() const override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RecyclingListDataSource* Source() const;
    RectTransform* Content() const;
    void EnsureParts();
    void LayOutContent();
    void RefreshVisible();
    void Recycle(RecyclingCellView* cell);
    void PlaceCell(RecyclingCellView* cell, int dataIndex);
    void FinishJump();
    void ApplyScroll(float position);

    Orientation _orientation = Orientation::Vertical;
    float _spacing = 0;
    float _paddingStart = 0;
    float _paddingEnd = 0;
    RecyclingListDataSource* _source = nullptr;
    Tracked<Object> _sourceObject;
    bool _sourceIsObject = false;
    std::vector<float> _sizes;
    std::vector<float> _positions;
    float _total = 0;
    Tracked<GameObject> _content, _pool;
    Tracked<ScrollRect> _scroll;
    std::vector<Tracked<RecyclingCellView>> _active;  // in data order
    std::unordered_map<std::string, std::vector<Tracked<RecyclingCellView>>> _pooled;
    bool _refreshing = false;
    struct Jump {
        bool active = false;
        float from = 0, to = 0, elapsed = 0, duration = 0;
        Ease ease = Ease::Linear;
        Completion done;
    } _jump;
    Event<float> _scrolled;
    Event<Vector2>::Handle _scrollHandle;
};

}  // namespace engine
