/*
 * Turns extensionless resource paths into files under two root folders and reads them whole. Loads
 * and existence checks go through Locate, which vets the path and tries the shipped root before
 * the built one, while List merges both. The roots are found on first use and kept in globals
 * under one mutex; Root and BuiltRoot take that lock themselves, so they must not be called with
 * it held.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
std::mutex g_mutex;
fs::path g_root;
fs::path g_builtRoot;
// Tells "searched, nothing there" from "not searched yet", which an empty g_builtRoot alone
// cannot.
bool g_builtRootFound = false;

// Resource paths are names inside the folder: no absolute paths, no "..".
bool SafeRelative(const std::string& path) {
    if (path.empty()) return false;
    fs::path p(path);
    if (p.is_absolute()) return false;
    // Compares whole path components: "a/../b" is refused, while a name such as "a..b" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> LocateIn(const fs::path& root, const std::string& path) {
    if (root.empty()) return std::nullopt;
    std::error_code ec;
    const fs::path base = root / path;
    // An exact file name wins, so a path that already carries its extension also works.
    if (fs::is_regular_file(base, ec)) return base;
    const fs::path dir = base.parent_path();
    const std::string stem = base.filename().string();
    if (!fs::is_directory(dir, ec)) return std::nullopt;
    // Extensions in a fixed order so the same path always means the same file.
    for (const char* ext : {".json", ".txt", ".bytes", ".png"}) {
        // The extension is appended, not substituted: "v1.2" is tried as "v1.2.json", then
        // "v1.2.txt" and so on.
        fs::path candidate = dir / (stem + ext);
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<fs::path> Locate(const std::string& path) {
    if (!SafeRelative(path)) {
        Log::Error("Resources: refused path \"" + path + "\"");
        return std::nullopt;
    }
    if (auto shipped = LocateIn(Resources::Root(), path)) return shipped;
    return LocateIn(Resources::BuiltRoot(), path);
}
}  // namespace

fs::path Resources::Root() {
    std::lock_guard lock(g_mutex);
    // An empty root counts as not found yet, so a failed search is repeated on the next call. A
    // variable that is set but empty is treated as unset.
    if (g_root.empty()) {
        if (const char* env = std::getenv("QUORLIN_RESOURCES_DIR"); env && *env) {
            g_root = env;
        } else {
            g_root = Paths::FindShippedFolder("resources");
        }
    }
    return g_root;
}

void Resources::SetRoot(const fs::path& root) {
    std::lock_guard lock(g_mutex);
    g_root = root;
}

fs::path Resources::BuiltRoot() {
    std::lock_guard lock(g_mutex);
    // Absent in a build that made nothing: looked for once, not at every load.
    if (!g_builtRootFound) {
        g_builtRoot = Paths::FindShippedFolder("resources-built");
        g_builtRootFound = true;
    }
    return g_builtRoot;
}

void Resources::SetBuiltRoot(const fs::path& root) {
    std::lock_guard lock(g_mutex);
    g_builtRoot = root;
    // An empty path clears the flag, which makes the next BuiltRoot call search again.
    g_builtRootFound = !root.empty();
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = Locate(path);
    if (!file) return std::nullopt;
    // Binary mode keeps the bytes unchanged, which LoadBytes relies on.
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::vector<unsigned char>> Resources::LoadBytes(const std::string& path) {
    auto text = LoadText(path);
    if (!text) return std::nullopt;
    return std::vector<unsigned char>(text->begin(), text->end());
}

bool Resources::Exists(const std::string& path) { return Locate(path).has_value(); }

std::vector<std::string> Resources::List(const std::string& folder) {
    std::vector<std::string> out;
    // Here an empty folder is allowed and means the root itself, unlike an empty path in Locate.
    if (!folder.empty() && !SafeRelative(folder)) return out;
    for (const fs::path& root : {Root(), BuiltRoot()}) {
        std::error_code ec;
        if (root.empty()) continue;
        const fs::path dir = root / folder;
        if (!fs::is_directory(dir, ec)) continue;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file()) continue;
            fs::path rel = fs::path(folder) / entry.path().stem();
            out.push_back(rel.generic_string());
        }
    }
    std::sort(out.begin(), out.end());
    // The same name can come from both roots or from two extensions, such as "Shop.json" and
    // "Shop.txt". unique drops only neighbours, hence the sort before it.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace engine
