#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Built-in resources, loaded by path without extension: "Configs" is
// resources/Configs.json, "Screens/Shop" is resources/Screens/Shop.json.
// The folder is found beside the program (or above it), or set explicitly.
// What the build makes (the build number "version", synthesised sound clips)
// lies in a second folder, "resources-built" beside the program; a path is
// looked up in the shipped folder first, then there.
class Resources {
public:
    static std::optional<std::string> LoadText(const std::string& path);
    static std::optional<std::vector<unsigned char>> LoadBytes(const std::string& path);
    static bool Exists(const std::string& path);
    // Resource paths (without extension) directly inside a folder, sorted.
    static std::vector<std::string> List(const std::string& folder);

    static std::filesystem::path Root();
    static void SetRoot(const std::filesystem::path& root);  // empty: find it again
    static std::filesystem::path BuiltRoot();
    static void SetBuiltRoot(const std::filesystem::path& root);  // empty: find it again
};

}  // namespace engine
