#pragma once
#include <functional>
#include <string>

namespace engine {

// The system clipboard. The host hands it the window system's clipboard when
// it has a window; without one (headless runs, tests) the text is kept in
// memory, so copying and reading back behave the same.
class Clipboard {
public:
    using Reader = std::function<std::string()>;
    using Writer = std::function<void(const std::string&)>;

    static void SetText(const std::string& text);
    static std::string GetText();

    // Both or neither: an empty pair goes back to the in-memory clipboard.
    static void SetSystemClipboard(Reader reader, Writer writer);
};

}  // namespace engine
