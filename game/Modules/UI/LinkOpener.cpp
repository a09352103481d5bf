/*
 * Opens the web link under a click on a text label. OnPointerClick turns the click into a fraction
 * of the label's width, FindLinkAt maps that fraction to a visible character and the link span
 * around it, and IsOpenableLink decides by scheme whether the address goes to the device.
 */
#include "game/Modules/UI/LinkOpener.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Vector3.h"

namespace quorlin {
namespace {
struct LinkSpan {
    size_t begin = 0;  // visible characters, end excluded
    size_t end = 0;
    std::string id;
};

// The visible characters (tags removed) and the spans of the links among them.
std::vector<LinkSpan> ParseLinks(const std::string& text, size_t& visible) {
    std::vector<LinkSpan> links;
    visible = 0;
    // A second link tag before the closing one replaces the open span, and a link still open at
    // the end of the text yields no span.
    std::optional<LinkSpan> open;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            // A '<' without a later '>' is not a tag; it falls through and counts as a visible
            // character.
            if (close != std::string::npos) {
                const std::string tag = text.substr(i + 1, close - i - 1);
                if (tag.rfind("link=", 0) == 0) {
                    std::string id = tag.substr(5);
                    if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'') && id.back() == id.front())
                        id = id.substr(1, id.size() - 2);
                    // The span starts at the count of characters seen so far: in a text showing
                    // "Hi you" with the link on "you", it runs from 3 up to 6.
                    open = LinkSpan{visible, visible, id};
                } else if (tag == "/link" && open) {
                    open->end = visible;
                    links.push_back(*open);
                    open.reset();
                }
                i = close + 1;
                continue;
            }
        }
        // A UTF-8 continuation byte is part of the character before it.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++visible;
        ++i;
    }
    return links;
}
}  // namespace

std::optional<std::string> LinkOpener::FindLinkAt(const std::string& text, float fraction) {
    if (fraction < 0 || fraction > 1) return std::nullopt;
    size_t visible = 0;
    const auto links = ParseLinks(text, visible);
    if (visible == 0) return std::nullopt;
    // The characters share the width evenly: of 6, fraction 0.6 gives index 3, and fraction 1
    // would give 6, so it is capped at 5.
    const size_t index = std::min(visible - 1, static_cast<size_t>(fraction * static_cast<float>(visible)));
    for (const auto& link : links)
        if (index >= link.begin && index < link.end) return link.id;
    return std::nullopt;
}

bool LinkOpener::IsOpenableLink(const std::string& url) {
    auto startsWith = [&](const char* scheme) {
        const std::string s(scheme);
        if (url.size() <= s.size()) return false;
        return std::equal(s.begin(), s.end(), url.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    return startsWith("http://") || startsWith("https://");
}

void LinkOpener::OnPointerClick(const engine::PointerEventData& data) {
    if (data.button != engine::PointerButton::Primary) return;
    auto* label = GetComponent<engine::Text>();
    auto* rect = GetGameObject()->GetRectTransform();
    engine::Canvas* canvas = label ? engine::Canvas::FindFor(*label) : nullptr;
    if (!label || !rect || !canvas) return;
    engine::Vector3 world;
    if (!canvas->ScreenToWorldOnPlane(data.position, *rect, world)) return;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);  // bottom-left, top-left, top-right, bottom-right
    const float width = corners[3].x - corners[0].x;
    // The width is the divisor below, so a label without any width stops here.
    if (width <= 0 || !rect->ContainsWorldPoint(world)) return;
    const auto link = FindLinkAt(label->GetText(), (world.x - corners[0].x) / width);
    if (!link) return;
    if (!IsOpenableLink(*link)) {
        engine::Log::Error("LinkOpener: only http and https links are opened, not " + *link);
        return;
    }
    engine::Device::OpenURL(*link);
}

}  // namespace quorlin
