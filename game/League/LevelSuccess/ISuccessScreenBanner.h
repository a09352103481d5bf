#pragma once

namespace quorlin {

// The component of a banner template that a feature offers to the
// level-complete screen. A feature offers one by putting, in its gather step
// of LevelSuccess, an entry whose key begins with "banner_" and whose value is
// the JSON pair [priority, "template path"]; the screen shows the banner of
// lowest priority (earlier entries win ties).
class ISuccessScreenBanner {
public:
    virtual ~ISuccessScreenBanner() = default;
    virtual void Prepare() = 0;
};

}  // namespace quorlin
