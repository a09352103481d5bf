/*
 * Writes the stored level name into the Text on the same object and tints it by level type. Show
 * runs on every enable and again when the game starts, since the board may not be loaded at the
 * earlier moment; until it is, the text stays untouched.
 */
#include "game/Game/LevelText.h"

#include "engine/Text.h"
#include "game/Game/EventManager.h"
#include "game/Game/EventName.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameplayMaterialHelper.h"
#include "game/Game/LevelBoard.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {

void LevelText::Awake() { EventManager::AddListener(EventName::GameStarted, this, &LevelText::OnGameStarted); }

void LevelText::OnDestroy() { EventManager::RemoveListener(EventName::GameStarted, this, &LevelText::OnGameStarted); }

void LevelText::OnEnable() { Show(); }

void LevelText::OnGameStarted() { Show(); }

void LevelText::Show() {
    GameManager* gm = GameManager::instance();
    LevelBoard* board = gm ? gm->Board() : nullptr;
    if (!board || !board->IsLoaded()) return;
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    text->SetText(PersistenceManager::Get(PersistedItem<std::string>("LevelName", "")));
    // Without a material for this level type the text keeps its current colour.
    if (const auto& material = GameplayMaterialHelper::Get(board->curLevel().levelType).LevelTextMat)
        text->SetColor(material->GetColor());
}

}  // namespace quorlin
