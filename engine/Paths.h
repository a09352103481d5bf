#pragma once
#include <filesystem>

namespace engine {

// Where the program keeps and finds its files.
namespace Paths {
// The player's data folder: $QUORLIN_DATA_DIR, else $XDG_DATA_HOME/quorlin,
// else ~/.local/share/quorlin. An override (tests, --data-dir) wins over all.
std::filesystem::path DataDir();
void SetDataDirOverride(const std::filesystem::path& dir);  // empty clears it
// The engine's "persistent data folder" and the platform's "internal files folder".
std::filesystem::path PersistentDataPath();
std::filesystem::path InternalFilesPath();
// The folder of the running program.
std::filesystem::path ExecutableDir();
// Finds a folder shipped with the program (resources, content, scripts):
// beside the program, then in the source folder the build was configured
// from, then in the folders above the program.
std::filesystem::path FindShippedFolder(const std::string& name);
}  // namespace Paths

}  // namespace engine
