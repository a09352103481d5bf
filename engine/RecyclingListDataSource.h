#pragma once

namespace engine {

class RecyclingCellView;
class RecyclingListView;

// What a RecyclingListView asks of its owner.
class RecyclingListDataSource {
public:
    virtual ~RecyclingListDataSource() = default;
    virtual int GetNumberOfCells(RecyclingListView& list) = 0;
    // The row's length along the list (height for a vertical list).
    virtual float GetCellViewSize(RecyclingListView& list, int dataIndex) = 0;
    // A filled cell for the row, usually list.GetCellView(template) followed
    // by filling it in.
    virtual RecyclingCellView* GetCellView(RecyclingListView& list, int dataIndex, int cellIndex) = 0;
};

}  // namespace engine
