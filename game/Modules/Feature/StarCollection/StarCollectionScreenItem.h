#pragma once
#include "engine/RecyclingCellView.h"
#include "game/Modules/Feature/StarCollection/StarCollectionHelper.h"

namespace quorlin {

class StarCollectionScreen;

enum class StarCollectionScreenItemStatus : int { Lock = 0, Current = 1, Collected = 2 };

// One step in the collection screen's list: its number, reward and state
// (collected, current or locked); a press shows what it gives. Parts by path:
// "Index", "Amount" (texts), "Image", "LineTop", "LineBottom", and the
// state marks "LockMark", "CurrentMark", "CollectedMark"; an Animator on the
// row plays "CE_Collected", "CE_Normal" or "CE_Lock" when it has them.
class StarCollectionScreenItem : public engine::RecyclingCellView {
public:
    void Prepare(const StarCollectionHelper::StepData& step, int index, int count, int listPosition,
                 StarCollectionScreen* screen, int sortingOrder);
    void ShowTooltip();
    void OnClicked();

    StarCollectionScreenItemStatus Status() const { return status; }
    bool IsLocked() const { return _isLocked; }
    int MultiplierLength() const { return multiplierLength; }

protected:
    void Awake() override;

private:
    bool _isChest = false;
    int multiplierLength = 0;
    bool _isLocked = false;
    StarCollectionHelper::StepData _stepData;
    StarCollectionScreenItemStatus status = StarCollectionScreenItemStatus::Lock;
    int _sortingOrder = 0;
};

}  // namespace quorlin
