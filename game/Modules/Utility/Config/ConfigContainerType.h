#pragma once

namespace quorlin {

// The built-in configuration files, in the order they are asked.
enum class ConfigContainerType : int {
    Framework = 0,  // the resource "Configs"
    Local = 1,      // the resource "LocalConfigs"
};

}  // namespace quorlin
