#pragma once
#include <filesystem>

namespace quorlin::test {

// A folder that this process cannot write while the object lives, as a data
// folder on a read-only or foreign medium: its permission bits lose every
// write bit, and a privileged process also gives up its right to write past
// them. Everything is given back at the end.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path dir);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::filesystem::path _dir;
};

}  // namespace quorlin::test
