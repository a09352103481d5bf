#pragma once
#include "engine/Component.h"
#include "engine/PointerHandlers.h"

namespace quorlin {

// Press feedback of a locked row of the star collection's list.
class StarCollectionScreenItemTrigger : public engine::Component,
                                        public engine::IPointerDownHandler,
                                        public engine::IPointerUpHandler {
public:
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
};

}  // namespace quorlin
