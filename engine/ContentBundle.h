#pragma once
#include <map>
#include <optional>
#include <string>

namespace engine {

// One content bundle file: named text assets.
//   {"format": "QuorlinBundle", "version": 1, "assets": {"MainLevels1/level1.txt": "..."}}
class ContentBundle {
public:
    static std::optional<ContentBundle> Parse(const std::string& text, std::string& error);
    std::string Serialize() const;

    std::optional<std::string> Text(const std::string& name) const;

    std::map<std::string, std::string> Assets;
};

}  // namespace engine
