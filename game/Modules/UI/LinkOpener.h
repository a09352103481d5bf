#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/PointerHandlers.h"

namespace engine {
class Text;
}

namespace quorlin {

// Opens the link of its label under a primary click. Links are marked in
// the label's text as <link="https://...">shown words</link>; only http and
// https links are opened, any other scheme is refused and logged.
class LinkOpener : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(const engine::PointerEventData& data) override;

    // The link id under a point given as the fraction 0..1 of the label's
    // width, the label's text laid out on one line of even characters.
    static std::optional<std::string> FindLinkAt(const std::string& text, float fraction);
    static bool IsOpenableLink(const std::string& url);
};

}  // namespace quorlin
