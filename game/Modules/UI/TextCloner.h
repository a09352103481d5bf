/*
 * Declares a label follower that holds its source as a tracked reference and the subscription as a
 * handle.
 */
#pragma once
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Text;
}

namespace quorlin {

// Mirrors another label's text while active.
class TextCloner : public engine::Component {
public:
    void SetTextSource(engine::Text* source);
    void UpdateText();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen();

    // Looked up in Awake; while null, UpdateText does nothing.
    engine::Text* text = nullptr;
    engine::Tracked<engine::Text> _source;
    engine::Event<const std::string&>::Handle _changed;
};

}  // namespace quorlin
