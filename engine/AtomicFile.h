#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces a file's whole content so that a process killed at any moment
// leaves either the old content or the new one, never a torn mix: the text
// goes to a temporary file beside it ("<name>.tmp"), is flushed to the disk,
// and the temporary file is renamed over the old one. A temporary file left
// by a killed writer is simply overwritten by the next write.
namespace AtomicFile {
// False, with the reason in `error` when given, when the file could not be
// replaced; the old content is then untouched.
bool Write(const std::filesystem::path& file, std::string_view text, std::string* error = nullptr);
}  // namespace AtomicFile

}  // namespace engine
