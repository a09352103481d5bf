/*
 * Works out the folders the program reads and writes. DataDir settles the root from the override,
 * then the environment, and the persistent and internal folders sit under it, created on request.
 * Shipped folders are looked up by name from the running executable and are not created.
 */
#include "engine/Paths.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {
std::mutex g_mutex;
fs::path g_override;

// A creation error is dropped and the path returned all the same, so callers learn of it only when
// they use the folder.
fs::path Ensure(const fs::path& p) {
    std::error_code ec;
    fs::create_directories(p, ec);
    return p;
}
}  // namespace

fs::path Paths::DataDir() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_override.empty()) return Ensure(g_override);
    }
    // A variable set to an empty string counts as unset.
    if (const char* dir = std::getenv("QUORLIN_DATA_DIR"); dir && *dir) return Ensure(dir);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return Ensure(fs::path(xdg) / "quorlin");
    const char* home = std::getenv("HOME");
    return Ensure(fs::path(home && *home ? home : ".") / ".local" / "share" / "quorlin");
}

void Paths::SetDataDirOverride(const fs::path& dir) {
    std::lock_guard lock(g_mutex);
    g_override = dir;
}

fs::path Paths::PersistentDataPath() { return Ensure(DataDir() / "persistent"); }
fs::path Paths::InternalFilesPath() { return Ensure(DataDir() / "files"); }

fs::path Paths::ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

fs::path Paths::FindShippedFolder(const std::string& name) {
    std::error_code ec;
    const fs::path beside = ExecutableDir() / name;
    if (fs::is_directory(beside, ec)) return beside;
#ifdef QUORLIN_SOURCE_DIR
    // A build of this checkout, in whatever folder it was configured.
    const fs::path source = fs::path(QUORLIN_SOURCE_DIR) / name;
    if (fs::is_directory(source, ec)) return source;
#endif
    // For /a/b/prog this tries /a, then /.
    for (fs::path dir = ExecutableDir().parent_path(); !dir.empty(); dir = dir.parent_path()) {
        fs::path candidate = dir / name;
        if (fs::is_directory(candidate, ec)) return candidate;
        // The root is its own parent, so without this the walk would not end.
        if (dir == dir.parent_path()) break;
    }
    return {};
}

}  // namespace engine
