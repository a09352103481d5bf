/*
 * Opens the timed booster panel of the shared bubble by the steps check, find, prepare, place and
 * show. The panel's content is fixed, so preparing it only switches its container on.
 */
#include "game/Modules/UI/Tooltip/TimeLimitedBoosterTooltip.h"

#include "game/Modules/UI/Tooltip/TooltipHelper.h"

namespace quorlin {

void TimeLimitedBoosterTooltip::Prepare(const std::vector<std::any>&) { ShowContainer(); }

void TimeLimitedBoosterTooltip::ShowTooltip(engine::Transform* caller, engine::Transform* parent,
                                            engine::Vector3 position, engine::Vector3 centre, float verticalOffset,
                                            HorizontalViewType horizontal, VerticalViewType vertical) {
    if (!TooltipHelper::CanShowTooltip(caller)) return;
    TooltipObject* panel = TooltipHelper::GetTooltipObject(TooltipType::TimedBooster);
    if (!panel) return;
    // Must come before placement: HideScreen switches the container off, and
    // CreateAndHandlePositions rebuilds its layout.
    panel->Prepare({});
    TooltipHelper::CreateAndHandlePositions(position, centre, parent, verticalOffset, horizontal, vertical,
                                            TooltipType::TimedBooster);
    TooltipHelper::ShowTooltip(caller, std::nullopt);
}

}  // namespace quorlin
