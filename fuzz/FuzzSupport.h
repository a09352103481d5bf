#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace quorlin::fuzz {

// What every target does once before its first input (this library's
// LLVMFuzzerInitialize calls it): the program's log stays quiet (a refusal is
// the expected answer to most inputs, and printing each one would slow a run
// down many times), and the data folder is a fresh temporary one, so that a
// target never writes into a player's folder.
void Start();

// The data folder that Start made.
const std::filesystem::path& DataDir();

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace quorlin::fuzz
