/*
 * Shows the number that arrives with MovesUpdated in the Text on this object and plays the
 * count-down clip on an Animation found from its parent chain; Awake and OnDestroy pair the
 * listener with the component's life.
 */
#include "game/Game/MovesText.h"

#include <string>

#include "engine/Animation.h"
#include "engine/Text.h"
#include "game/Game/EventName.h"

namespace quorlin {

void MovesText::Awake() { EventManager::AddListener(EventName::MovesUpdated, this, &MovesText::OnMovesUpdated); }

void MovesText::OnDestroy() { EventManager::RemoveListener(EventName::MovesUpdated, this, &MovesText::OnMovesUpdated); }

void MovesText::Start() { Play("Moves_Idle"); }

void MovesText::Play(const char* clip) {
    if (auto* anim = GetComponentInParent<engine::Animation>()) anim->Play(clip);
}

void MovesText::OnMovesUpdated(int moves) {
    if (auto* text = GetComponent<engine::Text>()) text->SetText(std::to_string(moves));
    Play("Moves_Down");
}

}  // namespace quorlin
