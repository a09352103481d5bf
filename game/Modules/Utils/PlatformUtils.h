#pragma once

namespace quorlin {

// The platform the program is built for: an Android phone, never the editor.
class PlatformUtils {
public:
    static constexpr bool IsAndroid() { return true; }
    static constexpr bool IsIOS() { return false; }
    static constexpr bool IsEditor() { return false; }
};

}  // namespace quorlin
