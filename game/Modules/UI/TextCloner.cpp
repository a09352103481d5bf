/*
 * Copies a source label's text onto the label beside it, on enabling, on a new source and at each
 * change event, subscribed only while enabled.
 */
#include "game/Modules/UI/TextCloner.h"

#include "engine/Text.h"

namespace quorlin {

void TextCloner::Awake() { text = GetComponent<engine::Text>(); }

void TextCloner::SetTextSource(engine::Text* source) {
    _source = source;
    if (IsActiveAndEnabled()) {
        Listen();
        UpdateText();
    }
}

void TextCloner::Listen() {
    // The old subscription goes first, so it ends even if the new source is null.
    _changed = {};
    if (engine::Text* source = _source.Get())
        _changed = source->TextChanged().Subscribe([this](const std::string&) { UpdateText(); });
}

void TextCloner::OnEnable() {
    Listen();
    if (_source) UpdateText();
}

void TextCloner::OnDisable() { _changed = {}; }

void TextCloner::UpdateText() {
    engine::Text* source = _source.Get();
    if (!source || !text) return;
    text->SetText(source->GetText());
}

}  // namespace quorlin
